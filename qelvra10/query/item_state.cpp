#include "qelvra10/query/item_state.h"

#include "qelvra10/model/entry_records.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/model/menu_flags.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

std::u16string ItemState::Caption(const ole::Variant& vKey) const {
  return model_.m_tItems(model_.MenuIndex(vKey)).sCaption;
}

void ItemState::SetCaption(const ole::Variant& vKey, const std::u16string& sCaption) {
  const Long index = model_.MenuIndex(vKey);
  model_.ReplaceItem(index, sCaption);
  // A popup is as wide as its widest entry, and the platform asks for the sizes only of
  // entries it has not measured: re-creating every entry of the menu makes it ask again.
  const HMENU menu = model_.m_tItems(index).hOwnerMenu;
  // Rows without an entry share no platform menu with the item; there is nothing to measure.
  if (menu == 0) return;
  const Long count = model_.m_tItems.Count();
  for (Long other = 1; other <= count; ++other) {
    if (other != index && model_.m_tItems(other).hOwnerMenu == menu) model_.ReplaceItem(other);
  }
}

bool ItemState::Enabled(const ole::Variant& vKey) {
  tMenuItem& row = model_.m_tItems(model_.MenuIndex(vKey));
  row.bEnabled = !EntryStateDisabled(QueryEntryState(row.hOwnerMenu, row.lMenuId));
  return row.bEnabled;
}

void ItemState::SetEnabled(const ole::Variant& vKey, bool bEnabled) {
  const Long index = model_.MenuIndex(vKey);
  model_.m_tItems(index).bEnabled = bEnabled;
  ModifyItemFlags(index, bEnabled ? 0 : MF_DISABLED, MF_GRAYED);
}

bool ItemState::Checked(const ole::Variant& vKey) {
  tMenuItem& row = model_.m_tItems(model_.MenuIndex(vKey));
  row.bChecked = (QueryEntryState(row.hOwnerMenu, row.lMenuId) & MF_CHECKED) != 0;
  return row.bChecked;
}

void ItemState::SetChecked(const ole::Variant& vKey, bool bChecked) {
  const Long index = model_.MenuIndex(vKey);
  model_.m_tItems(index).bChecked = bChecked;
  if (bChecked) {
    ModifyItemFlags(index, MF_CHECKED, 0);
  } else {
    ModifyItemFlags(index, 0, MF_CHECKED);
  }
}

std::u16string ItemState::HelpText(const ole::Variant& vKey) const {
  return model_.m_tItems(model_.MenuIndex(vKey)).sHelpText;
}

void ItemState::SetHelpText(const ole::Variant& vKey, std::u16string sHelpText) {
  model_.m_tItems(model_.MenuIndex(vKey)).sHelpText = std::move(sHelpText);
}

Long ItemState::ItemData(const ole::Variant& vKey) const {
  return model_.m_tItems(model_.MenuIndex(vKey)).lItemData;
}

void ItemState::SetItemData(const ole::Variant& vKey, Long lItemData) {
  model_.m_tItems(model_.MenuIndex(vKey)).lItemData = lItemData;
}

Long ItemState::ItemIcon(const ole::Variant& vKey) const {
  return model_.m_tItems(model_.MenuIndex(vKey)).lIconIndex;
}

void ItemState::SetItemIcon(const ole::Variant& vKey, Long lIconIndex) {
  const Long index = model_.MenuIndex(vKey);
  tMenuItem& row = model_.m_tItems(index);
  // Any negative index is no icon to the measuring and drawing code, not only -1.
  const bool hadIcon = row.lIconIndex >= 0;
  row.lIconIndex = lIconIndex;
  // A menu-bar entry is as wide as its caption plus its icon, and the platform keeps the
  // width it measured; re-creating the entry (which redraws the bar) makes it measure again.
  if (hadIcon != (lIconIndex >= 0) && row.hOwnerMenu != 0 && measure_.IsMenuBarItem(index)) {
    model_.ReplaceItem(index);
  }
}

Long ItemState::hPopupMenu(const ole::Variant& vKey) const {
  const tMenuItem& row = model_.m_tItems(model_.MenuIndex(vKey));
  return QuerySubMenu(row.hOwnerMenu, row.lMenuId);
}

void ItemState::ModifyItemFlags(Long index, UINT add, UINT remove) {
  const tMenuItem& row = model_.m_tItems(index);
  UINT flags = ItemMenuFlags(row) | MF_OWNERDRAW;
  if (QuerySubMenu(row.hOwnerMenu, row.lMenuId) != 0) flags |= MF_POPUP;
  flags = ((flags & ~MF_BYPOSITION) | add) & ~remove;
  // For an entry with a submenu, lMenuId is the submenu's handle, which the platform takes as
  // the submenu to keep attached.
  EntryRecords& records = model_.State().m_tEntryRecords;
  bool fresh = false;
  const ULONG_PTR data =
      RecordForEntry(records, row.hOwnerMenu, row.lMenuId, MF_BYCOMMAND, row, fresh);
  if (!ModifyMenu(row.hOwnerMenu, row.lMenuId, flags, row.lMenuId, static_cast<LONG_PTR>(data)) &&
      fresh) {
    records.Release(data);
  }
}

}  // namespace qelvra
