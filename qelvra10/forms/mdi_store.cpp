#include "qelvra10/forms/mdi_store.h"

#include <algorithm>

namespace qelvra {

void cStoreMenu::StoreItems(const ItemTable& items, Long count) {
  m_lSavedCount = count;
  m_tSavedItems.clear();
  if (count <= 0) return;
  const auto& rows = items.Rows();
  m_tSavedItems.assign(rows.begin(), rows.begin() + std::min<Long>(count, items.Count()));
}

void cStoreMenu::RestoreItems(ItemTable& items, Long& count) const {
  items.Rows() = m_tSavedItems;
  count = items.Count();
}

LRESULT MDIMenuStore::HandleMDISetMenu(HMENU hNewMenu) {
  if (hNewMenu == 0 || hNewMenu == state_.m_hCurrentMDIMenu) return 0;
  Long iCur = 0;
  Long iNew = 0;
  for (Long i = 1; i <= StoredMenuCount(); ++i) {
    const HMENU stored = m_cStoredMenus[i - 1].MenuHandle();
    if (stored == state_.m_hCurrentMDIMenu) {
      iCur = i;
    } else if (stored == hNewMenu) {
      iNew = i;
    }
  }
  if (iCur == 0) {
    m_cStoredMenus.emplace_back().SetMenuHandle(state_.m_hCurrentMDIMenu);
    iCur = StoredMenuCount();
  }
  m_cStoredMenus[iCur - 1].StoreItems(model_.m_tItems, model_.m_tItems.Count());
  // An ItemHighlight handler that activated a child holds a reference into a row of the table
  // being left: its rows move aside whole, so the reference stays good until the handler is done.
  if (model_.ResizeLocked()) {
    retiredRows_.push_back(std::move(model_.m_tItems.Rows()));
  } else {
    retiredRows_.clear();
  }
  state_.m_hCurrentMDIMenu = hNewMenu;
  // A child's frame menu goes with the child: the records of its entries go too.
  state_.m_tEntryRecords.Prune();
  if (iNew > 0) {
    Long count = 0;
    m_cStoredMenus[iNew - 1].RestoreItems(model_.m_tItems, count);
    return 0;
  }
  model_.m_tItems.Clear();
  // Last: the handler may drop the control, and nothing of it is read after this.
  events_.RaiseNewMDIMenu();
  return 0;
}

}  // namespace qelvra
