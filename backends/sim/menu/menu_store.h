// The stand-in's menu objects, for the other parts of the stand-in (above all the menu loop,
// which lays entries out, asks the owner to measure and draw them and reports choices): the
// library reaches menus only through platform/win_menu.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qelvra10/platform/win_menu.h"

namespace sim {

// Type bits an entry keeps (fType of MENUITEMINFO; MF_POPUP is not one of them, a submenu is).
constexpr UINT kMenuTypeBits = MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW |
                               MF_SEPARATOR | MF_RIGHTJUSTIFY | 0x0200 /* MFT_RADIOCHECK */ |
                               0x2000 /* MFT_RIGHTORDER */;
// State bits an entry keeps (fState of MENUITEMINFO).
constexpr UINT kMenuStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

struct MenuEntry {
  UINT type = MF_STRING;  // kMenuTypeBits
  UINT state = 0;         // kMenuStateBits
  // The ID reported for the entry; AppendMenu, InsertMenu and ModifyMenu with MF_POPUP make it
  // the submenu's handle.
  Long id = 0;
  HMENU subMenu = 0;  // 0 unless the entry opens a submenu
  ULONG_PTR itemData = 0;
  // String entries; others have none, unless a type change by MIIM_FTYPE alone kept it.
  std::u16string text;
  HBITMAP bitmap = 0;  // MF_BITMAP entries (and hbmpItem)
  HBITMAP checkedBitmap = 0;
  HBITMAP uncheckedBitmap = 0;
  // Set whenever the entry is created or rewritten (ModifyMenu, SetMenuItemInfo with a type,
  // text or bitmap): an owner-drawn entry is measured again before it is next shown. The menu
  // loop clears it once it has the new size.
  bool modified = true;
  UINT measuredWidth = 0;
  UINT measuredHeight = 0;

  bool IsPopup() const { return subMenu != 0; }
  // The flags as GetMenuState reports them, without the submenu's entry count.
  UINT Flags() const { return type | state | (IsPopup() ? MF_POPUP : 0); }
};

struct Menu {
  bool popup = false;     // CreatePopupMenu rather than CreateMenu
  HWND systemMenuOf = 0;  // the window whose system menu this is, else 0
  std::vector<MenuEntry> entries;

  // A search by command descends into every submenu before it, so a menu that cannot hold the
  // ID is passed over without a look at its entries: one that never had an entry opening a
  // submenu, and none of whose entries' IDs or submenu handles ever set the ID's mark. Marks
  // are only ever added, so they may claim too much but never too little. Whatever writes an
  // entry's ID or submenu calls Note with it.
  void Note(const MenuEntry& entry) {
    SetMark(entry.id);
    SetMark(entry.subMenu);
    if (entry.IsPopup()) hadPopup = true;
  }
  bool MayHold(Long id) const {
    const unsigned bit = MarkBit(id);
    return hadPopup || (idMarks[bit / 64] & (std::uint64_t{1} << (bit % 64))) != 0;
  }

 private:
  // One of 256 marks, so a popup of a few dozen entries seldom claims an ID it lacks.
  static unsigned MarkBit(Long value) {
    return (static_cast<std::uint32_t>(value) * 0x9E3779B1u) >> 24;
  }
  void SetMark(Long value) {
    const unsigned bit = MarkBit(value);
    idMarks[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  std::uint64_t idMarks[4] = {};
  bool hadPopup = false;
};

// The menu of the handle, or nullptr when the handle names no live menu.
Menu* FindMenu(HMENU hMenu);

// Where an entry was found: the menu that holds it (a submenu when found by command) and its
// 0-based position there.
struct MenuEntryRef {
  HMENU menu = 0;
  Menu* owner = nullptr;
  int position = -1;
  explicit operator bool() const { return owner != nullptr; }
  MenuEntry& entry() const { return owner->entries[static_cast<std::size_t>(position)]; }
};

// Finds an entry by 0-based position (MF_BYPOSITION in uFlags) or by ID, searching submenus
// depth-first; within one menu an entry with that ID that opens no submenu wins over a popup
// entry whose ID or submenu handle equals it.
MenuEntryRef FindMenuEntry(HMENU hMenu, Long uItem, UINT uFlags);

// True when hSub is hMenu or one of its submenus at any depth, so attaching hMenu below hSub
// would make a cycle.
bool MenuContains(HMENU hSub, HMENU hMenu);

// Creates a menu (popup or bar) and returns its handle.
HMENU NewMenu(bool popup);

}  // namespace sim
