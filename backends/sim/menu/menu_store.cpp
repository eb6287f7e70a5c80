/*
 * Creates menus in the shared handle table and resolves handles and entries through it. A lookup
 * by position indexes one menu; a lookup by command walks its submenus, skipping those whose marks
 * rule the ID out. Results hold a menu pointer and an index, so inserting or removing entries can
 * make them stale.
 */
#include "backends/sim/menu/menu_store.h"

#include <memory>

#include "backends/sim/core/handles.h"

namespace sim {
namespace {

bool ByPosition(UINT uFlags) {
  return (uFlags & MF_BYPOSITION) != 0;
}

MenuEntryRef SearchByCommand(HMENU hMenu, Menu* menu, Long id) {
  MenuEntryRef fallback;
  for (std::size_t i = 0; i < menu->entries.size(); ++i) {
    const MenuEntry& entry = menu->entries[i];
    if (entry.IsPopup()) {
      // Attaching refuses cycles, so this descent always ends.
      if (Menu* sub = FindMenu(entry.subMenu); sub != nullptr && sub->MayHold(id)) {
        // A match inside a submenu, even on a popup entry there, beats this menu's later entries.
        if (MenuEntryRef inner = SearchByCommand(entry.subMenu, sub, id)) return inner;
      }
      // With a popup entry of ID 5 at 0 and a plain one at 2, the loop goes on and returns 2.
      if (!fallback && (entry.id == id || entry.subMenu == id)) {
        fallback = MenuEntryRef{hMenu, menu, static_cast<int>(i)};
      }
    } else if (entry.id == id) {
      return MenuEntryRef{hMenu, menu, static_cast<int>(i)};
    }
  }
  return fallback;
}

MenuEntryRef FindByCommand(HMENU hMenu, Long id) {
  Menu* menu = FindMenu(hMenu);
  if (menu == nullptr || !menu->MayHold(id)) return {};
  return SearchByCommand(hMenu, menu, id);
}

}  // namespace

Menu* FindMenu(HMENU hMenu) {
  return HandleTable::Instance().Get<Menu>(hMenu, Kind::Menu);
}

HMENU NewMenu(bool popup) {
  auto menu = std::make_shared<Menu>();
  menu->popup = popup;
  return HandleTable::Instance().Add(Kind::Menu, menu);
}

MenuEntryRef FindMenuEntry(HMENU hMenu, Long uItem, UINT uFlags) {
  if (!ByPosition(uFlags)) return FindByCommand(hMenu, uItem);
  Menu* menu = FindMenu(hMenu);
  if (menu == nullptr || uItem < 0 || static_cast<std::size_t>(uItem) >= menu->entries.size()) {
    return {};
  }
  return MenuEntryRef{hMenu, menu, uItem};
}

bool MenuContains(HMENU hSub, HMENU hMenu) {
  // Compared before the lookup, so a dead handle still contains itself.
  if (hSub == hMenu) return true;
  const Menu* sub = FindMenu(hSub);
  if (sub == nullptr) return false;
  for (const MenuEntry& entry : sub->entries) {
    if (entry.IsPopup() && MenuContains(entry.subMenu, hMenu)) return true;
  }
  return false;
}

}  // namespace sim
