#include "model/menu_entry.h"

#include "platform/win_menu.h"

namespace qelvra {

Long QueryEntryId(HMENU menu, Long position) {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_ID;
  GetMenuItemInfo(menu, position, TRUE, &info);
  return info.wID;
}

HMENU QuerySubMenu(HMENU menu, Long id) {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_SUBMENU;
  GetMenuItemInfo(menu, id, FALSE, &info);
  return info.hSubMenu;
}

}  // namespace qelvra
