// Handing out command IDs and mapping platform IDs back to rows.
#include "model/item_model.h"

namespace qelvra {

Long ItemModel::FindItemById(Long id) const {
  const auto& rows = m_tItems.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].lMenuId == id) return static_cast<Long>(i + 1);
  }
  return 0;
}

bool ItemModel::IsCommandIdFree(Long id) const {
  // Only lMenuId counts: a parent's command ID is free again once its ID became its popup's.
  return FindItemById(id) == 0;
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
