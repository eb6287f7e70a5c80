// The control's outgoing events, and the one place that raises them.
//
// The host implements VurIdavEvents (published as the dispatch interface "__VurIdav"; C++
// reserves names with two underscores, so the class carries another name) and hands the
// control a pointer to it. Every argument arrives by reference, as the host's event handlers
// declare them, but the control passes copies wherever a handler's change must not reach the
// control: the one argument that refers to stored data is bEnabled of ItemHighlight, which is
// the highlighted row's own field (the platform entry is not changed with it).
//
// Events are raised synchronously inside the window message (or call) that causes them; an
// error a handler raises is not caught here.
#pragma once

#include <string>
#include <string_view>

#include "qelvra10/platform/types.h"

namespace qelvra {

inline constexpr std::u16string_view kEventInterfaceName = u"__VurIdav";

// Dispatch identifiers of the events, in the interface's order.
enum EVurIdavEventDispId : Long {
  dispidClick = 1,
  dispidSystemMenuClick = 2,
  dispidItemHighlight = 3,
  dispidSystemMenuItemHighlight = 4,
  dispidMenuExit = 5,
  dispidInitPopupMenu = 6,
  dispidWinIniChange = 7,
  dispidNewMDIMenu = 8,
  dispidRequestNewMenuDetails = 9,
};

// What a host implements to receive the control's events. Every handler does nothing until
// overridden, so a host writes only the ones it wants. Item numbers are 1-based rows of the
// item table; for the system-menu events ItemNumber is the platform command value.
class VurIdavEvents {
 public:
  // A menu command, an accelerator or a popup shown by ShowPopupMenu chose the item.
  virtual void Click(Long& ItemNumber);
  // WM_SYSCOMMAND carried a recognised system command; the window has already carried it out.
  virtual void SystemMenuClick(Long& ItemNumber);
  // The item's entry was highlighted. bEnabled is the row's own field: what the handler
  // assigns stays in the row. While this handler runs no row may be added or removed: AddItem,
  // InsertItem, RemoveItem, ClearSubMenusOfItem, Clear, SubClassMenu and CheckForNewItems
  // raise error 10 (ItemModel::CheckResizable says how) and change nothing; changing a row in
  // place is allowed.
  virtual void ItemHighlight(Long& ItemNumber, bool& bEnabled, bool& bSeparator);
  // A recognised entry of the window menu was highlighted.
  virtual void SystemMenuItemHighlight(Long& ItemNumber, bool& bEnabled, bool& bSeparator);
  // The highlight left the entries of the menu, or the menu closed.
  virtual void MenuExit();
  // A popup holding items is about to open; the row of the item that owns it.
  virtual void InitPopupMenu(Long& ParentItemNumber);
  // The system settings changed and every entry was rebuilt.
  virtual void WinIniChange();
  // The MDI frame menu changed to one with no saved items.
  virtual void NewMDIMenu();
  // A platform entry that no row stands for was found; the values the handler leaves define
  // the new row.
  virtual void RequestNewMenuDetails(std::u16string& sCaption, std::u16string& sKey, Long& iIcon,
                                     Long& lItemData, std::u16string& sHelptext,
                                     std::u16string& sTag);

 protected:
  VurIdavEvents() = default;
  VurIdavEvents(const VurIdavEvents&) = default;
  VurIdavEvents& operator=(const VurIdavEvents&) = default;
  ~VurIdavEvents() = default;
};

// The control's connection to its host's handlers. Holds the host's sink without owning it:
// the host keeps it alive while it is set and clears it (SetSink(nullptr)) before it goes.
class ControlEvents {
 public:
  ControlEvents() = default;
  ControlEvents(const ControlEvents&) = delete;
  ControlEvents& operator=(const ControlEvents&) = delete;

  void SetSink(VurIdavEvents* sink) noexcept { sink_ = sink; }
  VurIdavEvents* Sink() const noexcept { return sink_; }

  // Each passes the handler a copy of what it is given, except where noted.
  void RaiseClick(Long itemNumber) const;
  void RaiseSystemMenuClick(Long itemNumber) const;
  // bEnabled is passed through: the caller gives the row's own field.
  void RaiseItemHighlight(Long itemNumber, bool& bEnabled, bool bSeparator) const;
  void RaiseSystemMenuItemHighlight(Long itemNumber, bool bEnabled, bool bSeparator) const;
  void RaiseMenuExit() const;
  void RaiseInitPopupMenu(Long parentItemNumber) const;
  void RaiseWinIniChange() const;
  void RaiseNewMDIMenu() const;
  // All six are passed through: the values after the handler are the new row's details.
  void RaiseRequestNewMenuDetails(std::u16string& sCaption, std::u16string& sKey, Long& iIcon,
                                  Long& lItemData, std::u16string& sHelptext,
                                  std::u16string& sTag) const;

 private:
  VurIdavEvents* sink_ = nullptr;
};

}  // namespace qelvra
