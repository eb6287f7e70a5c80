#include "model/menu_entry.h"

#include <algorithm>
#include <array>

namespace qelvra {

namespace {

MENUITEMINFO QueryEntry(HMENU menu, Long item, BOOL byPosition, UINT fMask) {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = fMask;
  GetMenuItemInfo(menu, item, byPosition, &info);
  return info;
}

}  // namespace

Long QueryEntryId(HMENU menu, Long position) {
  return QueryEntry(menu, position, TRUE, MIIM_ID).wID;
}

HMENU QuerySubMenu(HMENU menu, Long id) {
  return QueryEntry(menu, id, FALSE, MIIM_SUBMENU).hSubMenu;
}

UINT QueryEntryState(HMENU menu, Long id) {
  return QueryEntry(menu, id, FALSE, MIIM_STATE).fState;
}

bool QueryEntryWithText(HMENU menu, Long position, UINT fMask, MENUITEMINFO& info,
                        std::u16string& text) {
  text.clear();
  // The platform counts the buffer with its terminating NUL: one more than the longest text.
  std::array<char16_t, kEntryTextMaxLength + 1> buffer{};
  info = MENUITEMINFO{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = fMask;
  info.dwTypeData = buffer.data();
  info.cch = static_cast<UINT>(buffer.size());
  if (!GetMenuItemInfo(menu, position, TRUE, &info)) {
    info = MENUITEMINFO{};
    return false;
  }
  if ((fMask & (MIIM_TYPE | MIIM_STRING)) != 0) {
    // cch is the text's length, never trusted past the buffer.
    text.assign(buffer.data(), std::min(info.cch, kEntryTextMaxLength));
  }
  // The buffer goes with this call; leave no pointer to it behind.
  info.dwTypeData = nullptr;
  return true;
}

}  // namespace qelvra
