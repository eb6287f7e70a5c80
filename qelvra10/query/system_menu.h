// The owner window's system menu (Restore, Move, Size, Minimize, Maximize, Close): the host
// reads it, takes entries out, appends text entries and separators of its own and puts the
// platform's default back. The control does not draw these entries and keeps no row for them.
//
// Entries the host appends get command IDs from m_lNextSysMenuId, which starts at 8192 and
// grows with every append, separators and failed appends included. The menu message handler
// recognises the IDs from 8192 to the one before m_lNextSysMenuId as the host's own system
// commands and raises SystemMenuClick and SystemMenuItemHighlight for them.
//
// Positions are 1-based, as the host counts. A window without a system menu (or no owner
// window at all) reads as an empty menu, and nothing is raised for a position outside it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "qelvra10/model/shared_state.h"
#include "qelvra10/model/typeinfo_records.h"
#include "qelvra10/platform/container.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

// The standard system commands, for the host to compare with the ItemNumber of the
// system-menu events. No member takes or returns it; the type library publishes it in this
// order. The SC_MANAGER_ members are no system commands (they are access rights of the
// service manager) but belong to the published enumeration all the same.
enum class CSPPMENUSysCommandConstants : Long {
  SC_RESTORE = ::SC_RESTORE,
  SC_MOVE = ::SC_MOVE,
  SC_SIZE = ::SC_SIZE,
  SC_MAXIMIZE = ::SC_MAXIMIZE,
  SC_MINIMIZE = ::SC_MINIMIZE,
  SC_CLOSE = ::SC_CLOSE,
  SC_ARRANGE = ::SC_ARRANGE,
  SC_HOTKEY = ::SC_HOTKEY,
  SC_HSCROLL = ::SC_HSCROLL,
  SC_KEYMENU = ::SC_KEYMENU,
  SC_MANAGER_CONNECT = 1,
  SC_MANAGER_CREATE_SERVICE = 2,
  SC_MANAGER_ENUMERATE_SERVICE = 4,
  SC_MANAGER_LOCK = 8,
  SC_MANAGER_MODIFY_BOOT_CONFIG = 32,
  SC_MANAGER_QUERY_LOCK_STATUS = 16,
  SC_MOUSEMENU = ::SC_MOUSEMENU,
  SC_NEXTWINDOW = ::SC_NEXTWINDOW,
  SC_PREVWINDOW = ::SC_PREVWINDOW,
  SC_SCREENSAVE = ::SC_SCREENSAVE,
  SC_TASKLIST = ::SC_TASKLIST,
  SC_VSCROLL = ::SC_VSCROLL,
  SC_ZOOM = ::SC_ZOOM,
  SC_ICON = ::SC_ICON,
};

// The enumeration as the type library lists it: names and values in the published order.
inline constexpr std::array<typeinfo::EnumMemberInfo, 24> kCSPPMENUSysCommandMembers = {{
    {u"SC_RESTORE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_RESTORE)},
    {u"SC_MOVE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_MOVE)},
    {u"SC_SIZE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_SIZE)},
    {u"SC_MAXIMIZE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_MAXIMIZE)},
    {u"SC_MINIMIZE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_MINIMIZE)},
    {u"SC_CLOSE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_CLOSE)},
    {u"SC_ARRANGE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_ARRANGE)},
    {u"SC_HOTKEY", static_cast<Long>(CSPPMENUSysCommandConstants::SC_HOTKEY)},
    {u"SC_HSCROLL", static_cast<Long>(CSPPMENUSysCommandConstants::SC_HSCROLL)},
    {u"SC_KEYMENU", static_cast<Long>(CSPPMENUSysCommandConstants::SC_KEYMENU)},
    {u"SC_MANAGER_CONNECT", static_cast<Long>(CSPPMENUSysCommandConstants::SC_MANAGER_CONNECT)},
    {u"SC_MANAGER_CREATE_SERVICE",
     static_cast<Long>(CSPPMENUSysCommandConstants::SC_MANAGER_CREATE_SERVICE)},
    {u"SC_MANAGER_ENUMERATE_SERVICE",
     static_cast<Long>(CSPPMENUSysCommandConstants::SC_MANAGER_ENUMERATE_SERVICE)},
    {u"SC_MANAGER_LOCK", static_cast<Long>(CSPPMENUSysCommandConstants::SC_MANAGER_LOCK)},
    {u"SC_MANAGER_MODIFY_BOOT_CONFIG",
     static_cast<Long>(CSPPMENUSysCommandConstants::SC_MANAGER_MODIFY_BOOT_CONFIG)},
    {u"SC_MANAGER_QUERY_LOCK_STATUS",
     static_cast<Long>(CSPPMENUSysCommandConstants::SC_MANAGER_QUERY_LOCK_STATUS)},
    {u"SC_MOUSEMENU", static_cast<Long>(CSPPMENUSysCommandConstants::SC_MOUSEMENU)},
    {u"SC_NEXTWINDOW", static_cast<Long>(CSPPMENUSysCommandConstants::SC_NEXTWINDOW)},
    {u"SC_PREVWINDOW", static_cast<Long>(CSPPMENUSysCommandConstants::SC_PREVWINDOW)},
    {u"SC_SCREENSAVE", static_cast<Long>(CSPPMENUSysCommandConstants::SC_SCREENSAVE)},
    {u"SC_TASKLIST", static_cast<Long>(CSPPMENUSysCommandConstants::SC_TASKLIST)},
    {u"SC_VSCROLL", static_cast<Long>(CSPPMENUSysCommandConstants::SC_VSCROLL)},
    {u"SC_ZOOM", static_cast<Long>(CSPPMENUSysCommandConstants::SC_ZOOM)},
    {u"SC_ICON", static_cast<Long>(CSPPMENUSysCommandConstants::SC_ICON)},
}};

class SystemMenu {
 public:
  explicit SystemMenu(ControlState& state) : state_(state) {}
  SystemMenu(const SystemMenu&) = delete;
  SystemMenu& operator=(const SystemMenu&) = delete;

  // The entry's text as the platform holds it, mnemonic "&" and any TAB and accelerator text
  // included, cut to 127 characters; "" for a separator, a position outside the menu or a
  // window without one.
  std::u16string SystemMenuCaption(Long lPosition) const;
  // The number of entries; 0 without a system menu.
  Long SystemMenuCount() const;
  // Takes the entry at the position out of the menu; nothing happens for a position outside it.
  void SystemMenuRemoveItem(Long lPosition);
  // Appends a separator for exactly "-" (nothing trimmed), otherwise a text entry whose "&"
  // marks the mnemonic and whose TAB starts accelerator text. Returns the entry's command ID;
  // 0 when nothing was appended: when the platform refuses the entry (its ID is used up all
  // the same) and, with no ID used up, when the window has no system menu.
  Long SystemMenuAppendItem(std::u16string_view sCaption);
  // Puts the platform's default system menu back (entries taken out return, appended ones go)
  // and starts the IDs at 8192 again, with or without an owner window.
  void SystemMenuRestore();

  // The library's major, minor and revision numbers, as its version resource carries them.
  // All three are written.
  static void GetVersion(Long& lMajor, Long& lMinor, Long& lRevision);

 private:
  HMENU OwnerSystemMenu() const;

  ControlState& state_;
};

}  // namespace qelvra
