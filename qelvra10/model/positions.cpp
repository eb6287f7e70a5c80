// Where rows' entries stand in the platform menus, as the platform reports it now.
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

Long ItemModel::ItemPositionInMenu(HMENU menu, Long index) const {
  const int count = GetMenuItemCount(menu);
  if (count < 1) return 0;
  const tMenuItem& row = m_tItems(index);
  Long found = 0;
  // No early exit: when several entries carry the ID, the last one is the item's.
  for (int position = 0; position < count; ++position) {
    if (QueryEntryId(menu, position) == row.lMenuId && row.hOwnerMenu == menu) {
      found = position + 1;
    }
  }
  return found;
}

Long ItemModel::ItemAtMenuPosition(HMENU menu, Long position) const {
  // Positions are 1-based; none below 1 holds an entry (and position - 1 must not overflow).
  if (position < 1) return 0;
  const Long id = QueryEntryId(menu, position - 1);
  const auto& rows = m_tItems.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].lMenuId == id && rows[i].hOwnerMenu == menu) return static_cast<Long>(i + 1);
  }
  return 0;
}

void ItemModel::GetItemHierarchy(Long index, ole::LongArray& positions,
                                 ole::StringArray& captions) const {
  positions = ole::LongArray{1, {}};
  captions = ole::StringArray{1, {}};
  std::vector<Long> workPositions;
  std::vector<std::u16string> workCaptions;
  Long row = index;
  while (true) {
    // A parent link that no row carries gives row 0 here, which is outside the table: 9.
    const tMenuItem& item = m_tItems(row);
    workPositions.push_back(ItemPositionInMenu(item.hOwnerMenu, row));
    workCaptions.push_back(item.sCaption);
    if (item.lParentMenuId == 0) break;
    row = FindItemById(item.lParentMenuId);
    // Links only point up a finite tree unless rows were made by hand inconsistently; a link
    // that leads back below the item would loop for ever, so it counts as broken.
    if (workPositions.size() > m_tItems.Rows().size()) row = 0;
  }
  positions.items.assign(workPositions.rbegin(), workPositions.rend());
  captions.items.assign(workCaptions.rbegin(), workCaptions.rend());
}

Long ItemModel::ItemOwnPosition(Long index) const {
  ole::LongArray positions;
  ole::StringArray captions;
  GetItemHierarchy(index, positions, captions);
  return positions.items.empty() ? 0 : positions.items.back();
}

}  // namespace qelvra
