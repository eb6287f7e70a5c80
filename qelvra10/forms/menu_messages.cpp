#include "qelvra10/forms/menu_messages.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "qelvra10/model/menu_entry.h"
#include "qelvra10/model/menu_flags.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/subclass/subclass_registry.h"

namespace qelvra {

namespace {

// The high word as the messages are read here: the 32-bit value divided by 65536 with its
// sign kept, so a negative value never reads as the window menu's flag.
Long HighWord(Long value) {
  return value / 65536;
}

Long AsLong(std::uintptr_t value) {
  return static_cast<Long>(static_cast<std::uint32_t>(value));
}

Long AsLong(std::intptr_t value) {
  return static_cast<Long>(static_cast<std::uint32_t>(value));
}

}  // namespace

struct MenuMessageHandler::HighlightScope {
  explicit HighlightScope(MenuMessageHandler& handler) : handler_(handler) {
    if (handler_.highlightDepth_++ == 0) handler_.tableLock_.emplace(handler_.model_);
  }
  ~HighlightScope() {
    if (--handler_.highlightDepth_ > 0) return;
    handler_.tableLock_.reset();
    handler_.heldRows_.clear();
  }
  HighlightScope(const HighlightScope&) = delete;
  HighlightScope& operator=(const HighlightScope&) = delete;

  MenuMessageHandler& handler_;
};

MenuMessageHandler::~MenuMessageHandler() {
  DetachAllMessages();
}

LRESULT MenuMessageHandler::WindowProc(HWND /*hwnd*/, Long iMsg, WPARAM wParam, LPARAM lParam) {
  // The outer message of a menu loop in which a handler dropped the control (or terminated
  // it: the handler then holds no message any more and raises nothing).
  if (!lifetime_.Alive() || Attachments().empty()) return 0;
  switch (static_cast<UINT>(iMsg)) {
    case WM_SYSCOMMAND: {
      // The whole wParam: a move or size command with the platform's low bits set is a
      // different value and is not recognised.
      const Long command = AsLong(wParam);
      if (IsSystemMenuCommand(command)) events_.RaiseSystemMenuClick(command);
      return 0;
    }
    case WM_SETTINGCHANGE:
      OnSettingChange();
      return 0;
    case WM_DRAWITEM:
      CatchUpWithScale();
      if (lParam != 0) {
        const auto& dis = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (dis.CtlType == ODT_MENU && ForeignEntry(dis.itemData, dis.itemID)) return 0;
        services_.DrawItem(dis, wParam);
      }
      return 0;
    case WM_MEASUREITEM:
      CatchUpWithScale();
      return OnMeasureItem(lParam);
    case WM_COMMAND:
      // A non-zero lParam is a child control's notification, whatever its ID.
      if (lParam == 0) HandleMenuCommand(LOWORD(wParam));
      return 0;
    case WM_INITMENUPOPUP:
      CatchUpWithScale();
      // The high word is set for the window menu, which holds no items of ours.
      if (HighWord(AsLong(lParam)) <= 0) HandleInitMenuPopup(AsLong(wParam));
      return 0;
    case WM_MENUSELECT:
      OnMenuSelect(wParam, lParam);
      return 0;
    case WM_MENUCHAR:
      if ((HighWord(AsLong(wParam)) & static_cast<Long>(MF_SYSMENU)) != 0) return 0;
      return FindMenuChar(AsLong(lParam), LOWORD(wParam));
    case WM_MDISETMENU:
      // wParam is the new frame menu; lParam (the new window menu) is not used.
      mdiMenus_.HandleMDISetMenu(static_cast<HMENU>(static_cast<std::uint32_t>(wParam)));
      return 0;
    default:
      return 0;
  }
}

LRESULT MenuMessageHandler::OnMeasureItem(LPARAM lParam) {
  if (lParam == 0) return 0;
  auto& record = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (record.CtlType != ODT_MENU || ForeignEntry(record.itemData, record.itemID)) return 0;
  Long itemWidth = static_cast<Long>(record.itemWidth);
  Long itemHeight = static_cast<Long>(record.itemHeight);
  services_.MeasureItem(static_cast<Long>(record.itemID), itemWidth, itemHeight);
  record.itemWidth = static_cast<UINT>(itemWidth);
  record.itemHeight = static_cast<UINT>(itemHeight);
  // Answered even for an ID no row has: the platform then keeps the sizes it sent.
  return 1;
}

bool MenuMessageHandler::ForeignEntry(ULONG_PTR itemData, UINT itemID) const {
  // Item data that is the entry's ID (or none) is how a host that sends the messages itself
  // may fill the record in; the row is then found by the ID, as for every entry.
  if (itemData == 0 || itemData == static_cast<ULONG_PTR>(itemID)) return false;
  return !model_.State().m_tEntryRecords.Owns(itemData);
}

void MenuMessageHandler::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  const Long item = LOWORD(wParam);
  const UINT flags = HIWORD(wParam);
  const HMENU hMenu = AsLong(lParam);
  // When the menu closes there is no menu (count -1), and the flags read 0xFFFF.
  const int count = GetMenuItemCount(hMenu);
  if (count < 0) {
    events_.RaiseMenuExit();
    return;
  }
  if ((flags & MF_POPUP) != 0) {
    // An entry that opens a submenu reports its position, not an ID: the row is the one whose
    // entry stands there. Read as an ID it would name whatever row happens to carry that
    // number, and another item's help text would show.
    const Long index = model_.ItemAtMenuPosition(hMenu, item + 1);
    if (index >= 1) {
      HighlightRow(index);
    } else {
      events_.RaiseMenuExit();
    }
    return;
  }
  for (int position = 0; position < count; ++position) {
    if (GetMenuItemID(hMenu, position) == item) {
      HandleMenuSelect(item);
      return;
    }
  }
  events_.RaiseMenuExit();
}

void MenuMessageHandler::OnSettingChange() {
  services_.RefreshMenuMetrics();
  // Rebuilding an entry makes the platform measure it again with the new metrics.
  const Long count = model_.m_tItems.Count();
  for (Long index = 1; index <= count; ++index) model_.ReplaceItem(ole::Variant(index));
  events_.RaiseWinIniChange();
}

void MenuMessageHandler::CatchUpWithScale() {
  if (!services_.MenuScaleChanged()) return;
  services_.RefreshMenuMetrics();
  TouchEntries();
  DrawMenuBar(state_.m_hWndOwner);
}

void MenuMessageHandler::TouchEntries() {
  // The platform keeps the size it was told for an owner-drawn entry until the entry changes.
  // Setting its type again (and its item bitmap, none) changes nothing of the entry but makes
  // the platform ask for its size before it next shows it. Every menu a row lives in is
  // touched once, entry by entry, by position.
  std::vector<HMENU> done;
  const Long count = model_.m_tItems.Count();
  for (Long index = 1; index <= count; ++index) {
    const HMENU menu = std::as_const(model_.m_tItems)(index).hOwnerMenu;
    if (menu == 0 || std::ranges::find(done, menu) != done.end()) continue;
    done.push_back(menu);
    const int entries = GetMenuItemCount(menu);
    for (int position = 0; position < entries; ++position) {
      MENUITEMINFO info;
      info.cbSize = MENUITEMINFO_SIZE;
      info.fMask = MIIM_FTYPE;
      if (!GetMenuItemInfo(menu, position, TRUE, &info)) continue;
      if ((info.fType & MFT_OWNERDRAW) == 0) continue;
      info.fMask = MIIM_FTYPE | MIIM_BITMAP;
      info.hbmpItem = 0;
      SetMenuItemInfo(menu, position, TRUE, &info);
    }
  }
}

void MenuMessageHandler::AttachOwnerMessages(HWND hwnd) {
  // Recorded first, so that a failure part-way leaves the earlier messages detachable.
  attachedWindow_ = hwnd;
  for (UINT msg : kOwnerMessages) AttachMessage(*this, hwnd, static_cast<Long>(msg));
}

void MenuMessageHandler::DetachOwnerMessages() {
  if (attachedWindow_ != 0) {
    for (UINT msg : kOwnerMessages) DetachMessage(*this, attachedWindow_, static_cast<Long>(msg));
    attachedWindow_ = 0;
  }
  if (state_.m_hWndMDIClient != 0) {
    DetachMessage(*this, state_.m_hWndMDIClient, static_cast<Long>(WM_MDISETMENU));
  }
  // Whatever else this control still holds (an attach to a window that has since been
  // forgotten) goes too: after this no window carries the control's address.
  DetachAllMessages();
  state_.m_hWndOwner = 0;
}

void MenuMessageHandler::ReleaseTableLock(std::vector<std::vector<tMenuItem>> setAside) {
  if (highlightDepth_ == 0) return;
  tableLock_.reset();
  // Moving a vector keeps its elements where they are.
  heldRows_.push_back(std::move(model_.m_tItems.Rows()));
  model_.m_tItems.Rows().clear();
  for (auto& rows : setAside) heldRows_.push_back(std::move(rows));
}

void MenuMessageHandler::HandleMenuCommand(Long id) {
  if (std::ranges::find(kStandardSystemCommands, id) != kStandardSystemCommands.end()) return;
  const Long row = model_.FindItemById(id);
  if (row >= 1) events_.RaiseClick(row);
}

bool MenuMessageHandler::IsSystemMenuCommand(Long id) const {
  if (std::ranges::find(kStandardSystemCommands, id) != kStandardSystemCommands.end()) {
    return true;
  }
  return id >= kFirstSysMenuId && id <= state_.m_lNextSysMenuId - 1;
}

void MenuMessageHandler::HighlightRow(Long index) {
  tMenuItem& row = model_.m_tItems(index);
  const bool bSeparator = row.sCaption == u"-";
  // The handler is given the row's own bEnabled; no row may come or go while it holds it.
  HighlightScope locked(*this);
  events_.RaiseItemHighlight(index, row.bEnabled, bSeparator);
}

void MenuMessageHandler::HandleMenuSelect(Long id) {
  const Long index = model_.FindItemById(id);
  if (index >= 1) {
    HighlightRow(index);
    return;
  }
  if (!IsSystemMenuCommand(id)) return;
  // A window without a system menu (or an entry that is not there) counts as enabled.
  const HMENU hSys = GetSystemMenu(state_.m_hWndOwner, FALSE);
  const UINT fState = hSys != 0 ? QueryEntryState(hSys, id) : 0;
  const bool bEnabled = !EntryStateDisabled(fState);
  events_.RaiseSystemMenuItemHighlight(id, bEnabled, false);
}

void MenuMessageHandler::HandleInitMenuPopup(HMENU hPopup) {
  Long parentId = 0;
  bool found = false;
  for (Long index = model_.m_tItems.Count(); index >= 1; --index) {
    const tMenuItem& row = model_.m_tItems(index);
    if (row.hOwnerMenu == hPopup) {
      parentId = row.lParentMenuId;
      found = true;
    } else if (!found) {
      continue;
    }
    if (row.lMenuId == parentId) {
      events_.RaiseInitPopupMenu(index);
      return;
    }
  }
}

LRESULT MenuMessageHandler::FindMenuChar(HMENU hMenu, Long code) {
  // The message carries a UTF-16 code unit; mnemonics are kept upper-cased one character for
  // one, and the typed character is upper-cased the same way.
  const std::u16string ch = ole::UCaseSimple(std::u16string(1, static_cast<char16_t>(code)));
  const auto& rows = model_.m_tItems.Rows();
  Long firstDisabled = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].hOwnerMenu != hMenu || rows[i].sAccelerator != ch) continue;
    // The row's own place in the menu is the last step of its position path; reading it
    // directly does not depend on the links above the row being sound. A row whose entry is
    // no longer in the menu has no place to go to.
    const Long position = model_.ItemPositionInMenu(hMenu, static_cast<Long>(i + 1));
    if (position < 1) continue;
    // An entry that cannot be chosen must not hide an enabled one with the same mnemonic.
    if (!EntryStateDisabled(GetMenuState(hMenu, position - 1, MF_BYPOSITION))) {
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position - 1), MNC_EXECUTE));
    }
    if (firstDisabled == 0) firstDisabled = position;
  }
  // Only disabled entries have it: the first is highlighted and nothing is carried out.
  if (firstDisabled != 0) {
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(firstDisabled - 1), MNC_SELECT));
  }
  return 0;
}

}  // namespace qelvra
