// Handing out command IDs and mapping platform IDs back to rows.
#include <algorithm>

#include "qelvra10/model/item_model.h"

namespace qelvra {

Long ItemModel::FindItemById(Long id) const {
  return m_tItems.FindMenuId(id);
}

bool ItemModel::IsCommandIdFree(Long id) const {
  // Only lMenuId counts: a parent's command ID is free again once its ID became its popup's.
  if (FindItemById(id) != 0) return false;
  // An entry left behind by Clear still answers to its ID: a new row with it would share it.
  return !m_tMadeEntries.HoldsId(id);
}

Long ItemModel::AllocateCommandId() {
  if (m_lLastId < m_tItems.Count()) {
    m_lLastId = m_tItems.Count();
  } else {
    ++m_lLastId;
  }
  while (!IsCommandIdFree(m_lLastId)) ++m_lLastId;
  return m_lLastId;
}

}  // namespace qelvra
