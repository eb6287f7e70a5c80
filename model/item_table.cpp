/*
 * Bounds-checked row access and resizing; write paths renew the version before rows change.
 */
#include "model/item_table.h"

#include <algorithm>

#include "platform/automation_error.h"

namespace qelvra {

tMenuItem& ItemTable::operator()(Long index) {
  if (!Contains(index)) ole::Raise(ole::kErrSubscriptOutOfRange);
  // Counts the access, not the write: later writes through a kept reference leave the version
  // unchanged.
  Touch();
  return rows_[static_cast<std::size_t>(index - 1)];
}

const tMenuItem& ItemTable::operator()(Long index) const {
  if (!Contains(index)) ole::Raise(ole::kErrSubscriptOutOfRange);
  return rows_[static_cast<std::size_t>(index - 1)];
}

Long ItemTable::Append() {
  Touch();
  // May reallocate, invalidating references to rows.
  rows_.emplace_back();
  return Count();
}

void ItemTable::Compact() {
  Touch();
  // Later indexes shift: dropping row 2 turns row 3 into row 2.
  std::erase_if(rows_, [](const tMenuItem& row) { return row.bRemoved; });
  rows_.shrink_to_fit();
}

void ItemTable::Clear() {
  Touch();
  rows_.clear();
  rows_.shrink_to_fit();
}

}  // namespace qelvra
