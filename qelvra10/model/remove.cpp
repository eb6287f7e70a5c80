// Removing items with everything below them, emptying submenus, clearing the table, and
// destroying the popups the model created.
#include <algorithm>
#include <utility>

#include "qelvra10/model/entry_records.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra {

namespace {

void AddUniqueHandle(HMENU handle, std::vector<HMENU>& handles) {
  if (std::find(handles.begin(), handles.end(), handle) == handles.end()) {
    handles.push_back(handle);
  }
}

bool IsLiveMenu(HMENU handle) {
  return handle != 0 && GetMenuItemCount(handle) != -1;
}

// Menus nest only a few levels deep; the bound keeps a menu that was made to contain itself
// from being walked for ever.
constexpr int kMaxMenuDepth = 32;

bool OpensMenu(HMENU root, HMENU target, int depth) {
  if (depth > kMaxMenuDepth) return false;
  const int count = GetMenuItemCount(root);
  for (int position = 0; position < count; ++position) {
    const HMENU sub = GetSubMenu(root, position);
    if (sub == 0) continue;
    if (sub == target || OpensMenu(sub, target, depth + 1)) return true;
  }
  return false;
}

// The position of the owner-drawn entry of hMenu that reports id, -1 when there is none. The
// type is read as such: the state of an entry that opens a submenu holds its entry count in
// the bits where the owner-drawn flag would be.
int OwnerDrawnEntryPosition(HMENU hMenu, Long id) {
  const int count = GetMenuItemCount(hMenu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_ID | MIIM_FTYPE;
    if (GetMenuItemInfo(hMenu, position, TRUE, &info) && info.wID == id &&
        (info.fType & MFT_OWNERDRAW) != 0) {
      return position;
    }
  }
  return -1;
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
  const Long menuId = row.lMenuId;
  // The submenu the entry opens (a parent without an entry has its popup as its ID).
  HMENU opened = ownerMenu != 0 ? QuerySubMenu(ownerMenu, menuId) : 0;
  if (opened == 0 && IsLiveMenu(menuId)) opened = menuId;
  const BOOL removed = RemoveEntry(state_.m_tEntryRecords, ownerMenu, menuId, MF_BYCOMMAND);
  if (removed) {
    m_tMadeEntries.EraseIf(
        [&](const tMadeEntry& made) { return made.hMenu == ownerMenu && made.lMenuId == menuId; });
  }
  row.bRemoved = true;
  std::vector<HMENU> handles;
  MarkDescendantsRemoved(menuId, handles);

  for (HMENU handle : handles) DestroyOwnMenu(handle);
  // A submenu without rows in it is only detached by the removal. Nothing reaches it then
  // (a form's submenu would outlive the form, one per removal): it goes too, unless something
  // still uses it.
  if ((removed || ownerMenu == 0) && IsLiveMenu(opened) &&
      std::find(handles.begin(), handles.end(), opened) == handles.end() && !MenuInUse(opened)) {
    DestroyOwnMenu(opened);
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
      const HMENU hMenu = at->hMenu;
      DestroyMenuAndRecords(state_.m_tEntryRecords, hMenu);
      m_tCreatedMenus.erase(at);
      m_tMadeEntries.EraseIf([hMenu](const tMadeEntry& made) { return made.hMenu == hMenu; });
    }
  }
}

void ItemModel::DestroyUnusedCreatedMenus(HMENU hMenuBar) {
  for (Long i = CreatedMenuCount(); i >= 1; --i) {
    if (i > CreatedMenuCount()) continue;
    const tCreatedMenu created = m_tCreatedMenus[static_cast<std::size_t>(i - 1)];
    if (hMenuBar != 0 && created.hMenuBar != hMenuBar) continue;
    if (!MenuInUse(created.hMenu)) DestroyOwnMenu(created.hMenu);
  }
}

void ItemModel::DestroyOwnMenu(HMENU hMenu) {
  DestroyMenuAndRecords(state_.m_tEntryRecords, hMenu);
  std::erase_if(m_tCreatedMenus, [hMenu](const tCreatedMenu& m) { return m.hMenu == hMenu; });
  m_tMadeEntries.EraseIf([hMenu](const tMadeEntry& made) { return made.hMenu == hMenu; });
}

bool ItemModel::MenuInUse(HMENU hMenu) const {
  const HMENU bar = GetMenu(state_.m_hWndOwner);
  if (hMenu == bar || hMenu == state_.m_hCurrentMDIMenu) return true;
  for (const tMenuItem& row : m_tItems.Rows()) {
    if (!row.bRemoved && (row.hOwnerMenu == hMenu || row.lMenuId == hMenu)) return true;
  }
  if (bar != 0 && OpensMenu(bar, hMenu, 0)) return true;
  const HMENU frame = state_.m_hCurrentMDIMenu;
  return frame != 0 && frame != bar && OpensMenu(frame, hMenu, 0);
}

namespace {

void DetachFrom(HMENU menu, const std::vector<tCreatedMenu>& created, int depth) {
  if (depth > kMaxMenuDepth) return;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const HMENU sub = GetSubMenu(menu, position);
    if (sub == 0) continue;
    const bool ours =
        std::ranges::any_of(created, [sub](const tCreatedMenu& m) { return m.hMenu == sub; });
    if (!ours) {
      DetachFrom(sub, created, depth + 1);
      continue;
    }
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_SUBMENU | MIIM_FTYPE;
    info.hSubMenu = 0;
    info.fType = MFT_STRING;
    SetMenuItemInfo(menu, position, TRUE, &info);
  }
}

}  // namespace

void ItemModel::DetachCreatedMenus() {
  if (m_tCreatedMenus.empty()) return;
  const HMENU bar = GetMenu(state_.m_hWndOwner);
  if (bar != 0) DetachFrom(bar, m_tCreatedMenus, 0);
  const HMENU frame = state_.m_hCurrentMDIMenu;
  if (frame != 0 && frame != bar) DetachFrom(frame, m_tCreatedMenus, 0);
}

void ItemModel::RemoveMadeEntries() {
  // Latest first: an entry inserted before an earlier one moves it, never the other way.
  for (auto it = m_tMadeEntries.rbegin(); it != m_tMadeEntries.rend(); ++it) {
    if (!IsLiveMenu(it->hMenu)) continue;
    const int position = OwnerDrawnEntryPosition(it->hMenu, it->lMenuId);
    if (position >= 0) RemoveEntry(state_.m_tEntryRecords, it->hMenu, position, MF_BYPOSITION);
  }
  m_tMadeEntries.clear();
}

}  // namespace qelvra
