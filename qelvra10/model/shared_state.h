// Members of the control object that several subsystems read. The facade owns one instance and
// hands a reference to every subsystem object, so the owner window set by the lifecycle (or by
// FormHandle) is the one the item model mirrors into and the renderer and hook serve.
#pragma once

#include <memory>
#include <utility>

#include "qelvra10/model/entry_records.h"
#include "qelvra10/platform/types.h"

namespace qelvra {

// A hold on the control's lifetime flag that outlives the control. A host may drop the control
// from inside any of its events, and the control's code is then still on the stack above the
// event: the menu message handler (kept alive by the hook's dispatch), a modal popup, a rescan.
// Every path that goes on after raising an event, or after calling something that can raise
// one, takes a ControlLifetime before and asks Alive() after; once it reads false nothing of
// the control may be read or written.
class ControlLifetime {
 public:
  explicit ControlLifetime(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
  bool Alive() const noexcept { return *alive_; }

 private:
  std::shared_ptr<const bool> alive_;
};

struct ControlState {
  ControlState() = default;
  ControlState(const ControlState&) = delete;
  ControlState& operator=(const ControlState&) = delete;
  ~ControlState() { *m_alive = false; }

  // True while the control lives; read only through a ControlLifetime.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  ControlLifetime Lifetime() const { return ControlLifetime(m_alive); }

  // The value FormHandle returns; set at run-time load and by FormHandle.
  Long m_lFormHandle = 0;
  // The owner window whose menu bar holds the top-level items and whose messages the control
  // serves; 0 while the control has none.
  HWND m_hWndOwner = 0;
  // The MDI frame menu the current item table belongs to; 0 outside MDI use. Popups the item
  // model creates record it so that unhooking one frame menu destroys only its own popups.
  HMENU m_hCurrentMDIMenu = 0;

  // ---- menu messages (forms/menu_messages) ---------------------------------------------------
  // The MDI client of an MDI owner, whose WM_MDISETMENU the control also receives; 0 otherwise.
  HWND m_hWndMDIClient = 0;
  // The next command ID for a system-menu entry the host appends. IDs from 8192 up to the one
  // before it are the host's own system commands, which the system-menu events recognise.
  Long m_lNextSysMenuId = 8192;

  // ---- entry records (model/entry_records) ---------------------------------------------------
  // What the item data of every entry the control made or took over points to, wherever the
  // entry is (the current table's menus, another MDI frame menu's, the window menu). Declared
  // last, so it goes after everything that may still take an entry out.
  EntryRecords m_tEntryRecords;
};

}  // namespace qelvra
