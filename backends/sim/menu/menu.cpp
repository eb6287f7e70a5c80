// Menus and their entries, with the documented meaning of the platform's menu functions.
#include <algorithm>
#include <memory>
#include <string>

#include "backends/sim/backend_state.h"
#include "backends/sim/core/handles.h"
#include "backends/sim/core/pressure.h"
#include "backends/sim/menu/menu_store.h"
#include "qelvra10/platform/win_menu.h"

using sim::FindMenu;
using sim::FindMenuEntry;
using sim::Menu;
using sim::MenuEntry;
using sim::MenuEntryRef;

namespace {

constexpr UINT kNotFound = 0xFFFFFFFF;
constexpr int kSubMenuCountShift = 8;

std::u16string TextAt(LONG_PTR address) {
  const auto* text = reinterpret_cast<const char16_t*>(address);
  return text != nullptr ? std::u16string(text) : std::u16string();
}

bool IsStringType(UINT type) {
  return (type & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP)) == 0;
}

// A submenu may go below hTarget when it is a menu and would not make hTarget its own
// descendant (a cycle would send every search by command round for ever).
bool CanAttach(HMENU hSub, HMENU hTarget) {
  return FindMenu(hSub) != nullptr && !sim::MenuContains(hSub, hTarget);
}

// Builds an entry from the flags and the two values of AppendMenu, InsertMenu and
// ModifyMenu. hTarget is the menu that will hold it.
bool MakeEntry(HMENU hTarget, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem, MenuEntry* out) {
  MenuEntry entry;
  entry.type = uFlags & sim::kMenuTypeBits;
  entry.state = uFlags & sim::kMenuStateBits;
  entry.id = uIDNewItem;
  if ((uFlags & MF_POPUP) != 0) {
    if (!CanAttach(uIDNewItem, hTarget)) return false;
    entry.subMenu = uIDNewItem;
  }
  if ((entry.type & MF_OWNERDRAW) != 0) {
    entry.itemData = static_cast<ULONG_PTR>(lpNewItem);
  } else if ((entry.type & MF_BITMAP) != 0) {
    entry.bitmap = static_cast<HBITMAP>(lpNewItem);
  } else if (IsStringType(entry.type)) {
    entry.text = TextAt(lpNewItem);
  }
  *out = std::move(entry);
  return true;
}

bool InsertAt(HMENU hMenu, Menu* menu, std::size_t position, UINT uFlags, Long uIDNewItem,
              LONG_PTR lpNewItem) {
  MenuEntry entry;
  if (!MakeEntry(hMenu, uFlags, uIDNewItem, lpNewItem, &entry)) return false;
  position = std::min(position, menu->entries.size());
  menu->Note(entry);
  menu->entries.insert(menu->entries.begin() + static_cast<std::ptrdiff_t>(position),
                       std::move(entry));
  return true;
}

// Copies the text as the platform does: at most cch - 1 characters and a NUL into the buffer.
// cch comes back as the text's length, or as the number of characters copied when the text
// had to be cut, so that "the first cch characters of the buffer" never reads past it. Without
// a buffer (or with cch 0) nothing is written and cch is the length, to size a buffer by.
void CopyText(const std::u16string& text, char16_t* buffer, UINT* cch) {
  if (buffer == nullptr || *cch == 0) {
    *cch = static_cast<UINT>(text.size());
    return;
  }
  const std::size_t n = std::min<std::size_t>(text.size(), *cch - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = u'\0';
  *cch = static_cast<UINT>(n);
}

bool ValidSize(UINT cbSize) {
  return cbSize == MENUITEMINFO_SIZE_WITHOUT_BMPITEM || cbSize == MENUITEMINFO_SIZE;
}

bool& AppendMenuFails() {
  static bool fails = false;
  return fails;
}

const bool kAppendResetRegistered = [] {
  sim::HandleTable::Instance().OnReset([] { AppendMenuFails() = false; });
  return true;
}();

}  // namespace

HMENU CreateMenu() {
  if (sim::CreationRefused(sim::Creation::Menu)) return 0;
  return sim::NewMenu(false);
}

HMENU CreatePopupMenu() {
  if (sim::CreationRefused(sim::Creation::Menu)) return 0;
  return sim::NewMenu(true);
}

BOOL DestroyMenu(HMENU hMenu) {
  sim::HandleTable& table = sim::HandleTable::Instance();
  std::shared_ptr<Menu> menu = table.Share<Menu>(hMenu, sim::Kind::Menu);
  if (menu == nullptr) return FALSE;
  // The handle goes first, so a submenu that is attached twice below this menu is destroyed
  // once and the walk below never comes back to this menu.
  table.Remove(hMenu);
  for (const MenuEntry& entry : menu->entries) {
    if (entry.IsPopup()) DestroyMenu(entry.subMenu);
  }
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) {
  return FindMenu(hMenu) != nullptr ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU hMenu) {
  const Menu* menu = FindMenu(hMenu);
  return menu != nullptr ? static_cast<int>(menu->entries.size()) : -1;
}

Long GetMenuItemID(HMENU hMenu, int nPos) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, nPos, MF_BYPOSITION);
  if (!ref || ref.entry().IsPopup()) return -1;
  return ref.entry().id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, nPos, MF_BYPOSITION);
  return ref ? ref.entry().subMenu : 0;
}

UINT GetMenuState(HMENU hMenu, Long uId, UINT uFlags) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, uId, uFlags);
  if (!ref) return kNotFound;
  const MenuEntry& entry = ref.entry();
  if (!entry.IsPopup()) return entry.Flags();
  // For an entry that opens a submenu the high byte carries the submenu's entry count.
  const Menu* sub = FindMenu(entry.subMenu);
  const UINT count = sub != nullptr ? static_cast<UINT>(sub->entries.size()) : 0;
  return (count << kSubMenuCountShift) | (entry.Flags() & 0xFF);
}

int GetMenuString(HMENU hMenu, Long uIDItem, char16_t* lpString, int nMaxCount, UINT uFlag) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, uIDItem, uFlag);
  if (!ref) return 0;
  const std::u16string& text = ref.entry().text;
  // Without a buffer, or with a count of 0, the answer is the text's length and nothing is copied.
  if (lpString == nullptr || nMaxCount == 0) return static_cast<int>(text.size());
  if (nMaxCount < 0) return 0;
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(nMaxCount) - 1);
  std::copy_n(text.data(), n, lpString);
  lpString[n] = u'\0';
  return static_cast<int>(n);
}

BOOL GetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, MENUITEMINFO* lpmii) {
  if (lpmii == nullptr || !ValidSize(lpmii->cbSize)) return FALSE;
  const MenuEntryRef ref = FindMenuEntry(hMenu, uItem, fByPosition ? MF_BYPOSITION : 0);
  if (!ref) return FALSE;
  const MenuEntry& entry = ref.entry();
  const UINT mask = lpmii->fMask;
  if ((mask & (MIIM_TYPE | MIIM_FTYPE)) != 0) lpmii->fType = entry.type;
  if ((mask & MIIM_STATE) != 0) lpmii->fState = entry.state;
  if ((mask & MIIM_ID) != 0) lpmii->wID = entry.id;
  if ((mask & MIIM_SUBMENU) != 0) lpmii->hSubMenu = entry.subMenu;
  if ((mask & MIIM_CHECKMARKS) != 0) {
    lpmii->hbmpChecked = entry.checkedBitmap;
    lpmii->hbmpUnchecked = entry.uncheckedBitmap;
  }
  if ((mask & MIIM_DATA) != 0) lpmii->dwItemData = entry.itemData;
  if ((mask & (MIIM_TYPE | MIIM_STRING)) != 0) CopyText(entry.text, lpmii->dwTypeData, &lpmii->cch);
  // The 44-byte structure ends before hbmpItem: writing it would run past the caller's record.
  if ((mask & MIIM_BITMAP) != 0 && lpmii->cbSize == MENUITEMINFO_SIZE) {
    lpmii->hbmpItem = entry.bitmap;
  }
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, const MENUITEMINFO* lpmii) {
  if (lpmii == nullptr || !ValidSize(lpmii->cbSize)) return FALSE;
  const MenuEntryRef ref = FindMenuEntry(hMenu, uItem, fByPosition ? MF_BYPOSITION : 0);
  if (!ref) return FALSE;
  const UINT mask = lpmii->fMask;
  if ((mask & MIIM_SUBMENU) != 0 && lpmii->hSubMenu != 0 && !CanAttach(lpmii->hSubMenu, ref.menu)) {
    return FALSE;
  }
  MenuEntry& entry = ref.entry();
  if ((mask & (MIIM_TYPE | MIIM_FTYPE)) != 0) {
    entry.type = lpmii->fType & sim::kMenuTypeBits;
    // MIIM_TYPE sets the type and its data together, so a type without text loses the text;
    // MIIM_FTYPE sets the type alone and the text stays (an entry made owner-drawn that way
    // still answers GetMenuString).
    if ((mask & MIIM_TYPE) != 0 && !IsStringType(entry.type)) entry.text.clear();
    entry.modified = true;
  }
  if ((mask & MIIM_TYPE) != 0 && IsStringType(entry.type)) {
    entry.text = TextAt(reinterpret_cast<LONG_PTR>(lpmii->dwTypeData));
  }
  if ((mask & MIIM_STRING) != 0) {
    entry.text = TextAt(reinterpret_cast<LONG_PTR>(lpmii->dwTypeData));
    entry.modified = true;
  }
  if ((mask & MIIM_STATE) != 0) entry.state = lpmii->fState & sim::kMenuStateBits;
  if ((mask & MIIM_ID) != 0) entry.id = lpmii->wID;
  if ((mask & MIIM_SUBMENU) != 0) entry.subMenu = lpmii->hSubMenu;
  ref.owner->Note(entry);
  if ((mask & MIIM_CHECKMARKS) != 0) {
    entry.checkedBitmap = lpmii->hbmpChecked;
    entry.uncheckedBitmap = lpmii->hbmpUnchecked;
  }
  if ((mask & MIIM_DATA) != 0) entry.itemData = lpmii->dwItemData;
  if ((mask & MIIM_BITMAP) != 0 && lpmii->cbSize == MENUITEMINFO_SIZE) {
    entry.bitmap = lpmii->hbmpItem;
    entry.modified = true;
  }
  return TRUE;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  Menu* menu = FindMenu(hMenu);
  if (menu == nullptr || AppendMenuFails()) return FALSE;
  if (sim::CreationRefused(sim::Creation::MenuEntry)) return FALSE;
  return InsertAt(hMenu, menu, menu->entries.size(), uFlags, uIDNewItem, lpNewItem) ? TRUE : FALSE;
}

BOOL InsertMenu(HMENU hMenu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  if (FindMenu(hMenu) == nullptr || sim::CreationRefused(sim::Creation::MenuEntry)) return FALSE;
  const UINT flags = uFlags & ~MF_BYPOSITION;
  if ((uFlags & MF_BYPOSITION) != 0) {
    Menu* menu = FindMenu(hMenu);
    if (menu == nullptr) return FALSE;
    // -1, like any position past the end, appends.
    const std::size_t position =
        uPosition < 0 ? menu->entries.size() : static_cast<std::size_t>(uPosition);
    return InsertAt(hMenu, menu, position, flags, uIDNewItem, lpNewItem) ? TRUE : FALSE;
  }
  // By command the new entry goes before the found one, in the (sub)menu that holds it.
  const MenuEntryRef ref = FindMenuEntry(hMenu, uPosition, MF_BYCOMMAND);
  if (!ref) return FALSE;
  return InsertAt(ref.menu, ref.owner, static_cast<std::size_t>(ref.position), flags, uIDNewItem,
                  lpNewItem)
             ? TRUE
             : FALSE;
}

BOOL ModifyMenu(HMENU hMnu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  const MenuEntryRef ref = FindMenuEntry(hMnu, uPosition, uFlags);
  if (!ref || sim::CreationRefused(sim::Creation::MenuEntry)) return FALSE;
  MenuEntry replacement;
  if (!MakeEntry(ref.menu, uFlags & ~MF_BYPOSITION, uIDNewItem, lpNewItem, &replacement)) {
    return FALSE;
  }
  MenuEntry& entry = ref.entry();
  const bool ownerDrawn = (replacement.type & MF_OWNERDRAW) != 0;
  // What the flags do not describe stays: item data of an entry that is not owner-drawn and
  // the check-mark bitmaps.
  if (!ownerDrawn) replacement.itemData = entry.itemData;
  replacement.checkedBitmap = entry.checkedBitmap;
  replacement.uncheckedBitmap = entry.uncheckedBitmap;
  const HMENU oldSubMenu = entry.subMenu;
  entry = std::move(replacement);
  ref.owner->Note(entry);
  // A submenu that the rewritten entry no longer opens is destroyed with the old entry.
  if (oldSubMenu != 0 && oldSubMenu != entry.subMenu) DestroyMenu(oldSubMenu);
  return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, Long uPosition, UINT uFlags) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, uPosition, uFlags);
  if (!ref) return FALSE;
  ref.owner->entries.erase(ref.owner->entries.begin() + ref.position);
  return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, Long uPosition, UINT uFlags) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, uPosition, uFlags);
  if (!ref) return FALSE;
  const HMENU subMenu = ref.entry().subMenu;
  ref.owner->entries.erase(ref.owner->entries.begin() + ref.position);
  if (subMenu != 0) DestroyMenu(subMenu);
  return TRUE;
}

UINT CheckMenuItem(HMENU hMenu, Long uIDCheckItem, UINT uCheck) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, uIDCheckItem, uCheck);
  if (!ref) return kNotFound;
  MenuEntry& entry = ref.entry();
  const UINT previous = entry.state & MF_CHECKED;
  entry.state = (entry.state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU hMenu, Long uIDEnableItem, UINT uEnable) {
  const MenuEntryRef ref = FindMenuEntry(hMenu, uIDEnableItem, uEnable);
  if (!ref) return -1;
  MenuEntry& entry = ref.entry();
  constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;
  const UINT previous = entry.state & kEnableBits;
  entry.state = (entry.state & ~kEnableBits) | (uEnable & kEnableBits);
  return static_cast<BOOL>(previous);
}

void qelvra::simbackend::SetAppendMenuFailure(bool fail) {
  AppendMenuFails() = fail;
}
