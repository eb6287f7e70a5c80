// Removing items with everything below them, emptying submenus, clearing the table, and
// destroying the popups the model created.
#include <algorithm>
#include <utility>

#include "qelvra10/model/item_model.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

namespace {

void AddUniqueHandle(HMENU handle, std::vector<HMENU>& handles) {
  if (std::find(handles.begin(), handles.end(), handle) == handles.end()) {
    handles.push_back(handle);
  }
}

}  // namespace

ItemModel::~ItemModel() {
  DestroyCreatedMenus(0);
}

void ItemModel::RemoveItem(const ole::Variant& vKey) {
  RemoveItemAt(MenuIndex(vKey));
}

void ItemModel::MarkDescendantsRemoved(Long id, std::vector<HMENU>& handles) {
  // 0 is the menu bar's link, never an item's: an item whose ID is 0 (a separator taken from a
  // form's menu) has no children, and treating the top-level items as its children would take
  // the whole menu with it.
  if (id == 0) return;
  const auto& rows = std::as_const(m_tItems).Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A row already marked has had its subtree collected; visiting it again could only happen
    // through a link that loops and would never end.
    if (rows[i].bRemoved || rows[i].lParentMenuId != id) continue;
    m_tItems(static_cast<Long>(i + 1)).bRemoved = true;
    AddUniqueHandle(rows[i].hOwnerMenu, handles);
    MarkDescendantsRemoved(rows[i].lMenuId, handles);
  }
}

void ItemModel::RemoveItemAt(Long index) {
  CheckResizable();
  tMenuItem& row = m_tItems(index);
  const HMENU ownerMenu = row.hOwnerMenu;
  const BOOL removed = RemoveMenu(ownerMenu, row.lMenuId, MF_BYCOMMAND);
  row.bRemoved = true;
  std::vector<HMENU> handles;
  MarkDescendantsRemoved(row.lMenuId, handles);

  for (HMENU handle : handles) {
    DestroyMenu(handle);
    std::erase_if(m_tCreatedMenus, [handle](const tCreatedMenu& m) { return m.hMenu == handle; });
  }

  // Only an entry that is still in its menu after the platform refused to take it out keeps the
  // row (marked, for the next compacting removal). When the platform had nothing to take out
  // (no entry, or it is gone) the row goes now: the caller was told it was removed.
  if (handles.empty() && !removed && ownerMenu != 0 && ItemPositionInMenu(ownerMenu, index) > 0) {
    return;
  }

  Long highestId = 0;
  for (const tMenuItem& kept : std::as_const(m_tItems).Rows()) {
    // Only a value that is no menu handle is a command ID that can be handed out again.
    if (!kept.bRemoved && kept.lMenuId > highestId && GetMenuItemCount(kept.lMenuId) == -1) {
      highestId = kept.lMenuId;
    }
  }
  m_tItems.Compact();
  m_lLastId = std::max(highestId, m_tItems.Count());
}

Long ItemModel::ClearSubMenusOfItem(const ole::Variant& vKey) {
  const Long index = MenuIndex(vKey);
  const HMENU submenu = m_tItems(index).lMenuId;
  // Children are found by the menu holding their entry; 0 would mean every row without an
  // entry, and those stay.
  if (submenu != 0) {
    CheckResizable();
    for (Long i = m_tItems.Count(); i >= 1; --i) {
      if (i > m_tItems.Count()) continue;  // an earlier removal took rows with it
      if (m_tItems(i).hOwnerMenu == submenu) RemoveItemAt(i);
    }
  }
  return FindItemById(submenu);
}

void ItemModel::Clear() {
  CheckResizable();
  // No platform call: the entries stay in their menus, and measure and draw requests for them
  // simply find no row. The ID counter and the created popups are kept.
  m_tItems.Clear();
}

void ItemModel::DestroyCreatedMenus(HMENU hMenuBar) {
  for (Long i = CreatedMenuCount(); i >= 1; --i) {
    const auto at = m_tCreatedMenus.begin() + (i - 1);
    if (hMenuBar == 0 || at->hMenuBar == hMenuBar) {
      DestroyMenu(at->hMenu);
      m_tCreatedMenus.erase(at);
    }
  }
}

}  // namespace qelvra
