#include "qelvra10/model/menu_entry.h"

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
                        std::u16string& text, UINT cchBuffer) {
  text.clear();
  std::array<char16_t, kEntryTextMaxLength + 1> buffer{};
  // Never more than the buffer holds, and room for the NUL at least.
  const UINT announced = std::clamp<UINT>(cchBuffer, 1, static_cast<UINT>(buffer.size()));
  info = MENUITEMINFO{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = fMask;
  info.dwTypeData = buffer.data();
  info.cch = announced;
  if (!GetMenuItemInfo(menu, position, TRUE, &info)) {
    info = MENUITEMINFO{};
    return false;
  }
  if ((fMask & (MIIM_TYPE | MIIM_STRING)) != 0) {
    // cch is the text's length, never trusted past what the buffer was said to hold.
    text.assign(buffer.data(), std::min(info.cch, announced - 1));
  }
  // The buffer goes with this call; leave no pointer to it behind.
  info.dwTypeData = nullptr;
  return true;
}

}  // namespace qelvra
