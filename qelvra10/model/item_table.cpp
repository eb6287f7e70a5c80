/*
 * Keeps menu item rows in a vector and finds them by key or ID through two hash maps of row
 * buckets. Lookups, although const, first bring that index up to date: CatchUp either rebuilds it
 * whole when stale_ is set or refiles just the rows listed in recheck_. The index speaks of
 * 1-based rows, so 0 can mean none, while filed_ and recheck_ use 0-based ones. Whatever changes
 * rows_ must either keep filed_ the same length or set stale_.
 */
#include "qelvra10/model/item_table.h"

#include <algorithm>
#include <iterator>

#include "qelvra10/platform/automation_error.h"

namespace qelvra {

void ItemTable::Bucket::Insert(Long row) {
  if (first == 0) {
    first = row;
    return;
  }
  // The smallest row has to stay in first, since lookups return just that one. Inserting 3 into 5,
  // 7 puts 3 in first and carries 5 on, which then goes before 7.
  if (row < first) std::swap(row, first);
  // Rows are nearly always filed in table order, so the end is the place.
  if (more.empty() || more.back() < row) {
    more.push_back(row);
  } else {
    more.insert(std::lower_bound(more.begin(), more.end(), row), row);
  }
}

void ItemTable::Bucket::Erase(Long row) {
  if (row == first) {
    if (more.empty()) {
      first = 0;
    } else {
      first = more.front();
      more.erase(more.begin());
    }
    return;
  }
  // A row that isn't in the bucket leaves it unchanged.
  const auto at = std::lower_bound(more.begin(), more.end(), row);
  if (at != more.end() && *at == row) more.erase(at);
}

ItemTable& ItemTable::operator=(const ItemTable& other) {
  if (this == &other) return *this;
  rows_ = other.rows_;
  version_ = other.version_;
  stale_ = true;
  return *this;
}

ItemTable::ItemTable(ItemTable&& other) noexcept
    : rows_(std::move(other.rows_)), version_(other.version_) {
  // The index isn't moved along, so both tables have to rebuild theirs.
  other.rows_.clear();
  other.Touch();
  other.stale_ = true;
}

ItemTable& ItemTable::operator=(ItemTable&& other) noexcept {
  if (this == &other) return *this;
  rows_ = std::move(other.rows_);
  version_ = other.version_;
  stale_ = true;
  other.rows_.clear();
  other.Touch();
  other.stale_ = true;
  return *this;
}

tMenuItem& ItemTable::operator()(Long index) {
  if (!Contains(index)) ole::Raise(ole::kErrSubscriptOutOfRange);
  Touch();
  const auto row = static_cast<std::size_t>(index - 1);
  // The caller writes through the returned reference later, so the row can only be queued here,
  // not refiled. The flag keeps it from being queued twice.
  if (!stale_ && !filed_[row].recheck) {
    filed_[row].recheck = true;
    recheck_.push_back(row);
  }
  return rows_[row];
}

const tMenuItem& ItemTable::operator()(Long index) const {
  if (!Contains(index)) ole::Raise(ole::kErrSubscriptOutOfRange);
  return rows_[static_cast<std::size_t>(index - 1)];
}

Long ItemTable::Append() {
  Touch();
  rows_.emplace_back();
  if (!stale_) {
    const std::size_t row = rows_.size() - 1;
    filed_.emplace_back();
    FileKey(row, rows_[row].sKey);
    FileId(row, rows_[row].lMenuId);
  }
  return Count();
}

void ItemTable::Compact() {
  Touch();
  // This must come before the erase, because it reads bRemoved at the old row numbers.
  if (!stale_) RenumberIndex();
  std::erase_if(rows_, [](const tMenuItem& row) { return row.bRemoved; });
  // The storage stays for the rows to come, the way a menu of fixed size is edited; only an
  // empty table gives it back.
  if (rows_.empty()) rows_.shrink_to_fit();
}

void ItemTable::RenumberIndex() {
  // Queued rows are known by their old numbers, so they are refiled before any number changes.
  CatchUp();
  // Old row number to new, 0 for a row that goes; the order of the rows that stay is kept, so
  // every bucket stays ascending.
  renumbered_.assign(rows_.size() + 1, 0);
  // With row 2 of four marked, the map becomes 0, 1, 0, 2, 3.
  Long next = 0;
  std::size_t kept = 0;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].bRemoved) continue;
    renumbered_[row + 1] = ++next;
    filed_[kept++] = filed_[row];
  }
  filed_.resize(kept);
  const auto renumber = [this](Bucket& bucket) {
    std::erase_if(bucket.more, [this](Long& row) {
      row = renumbered_[static_cast<std::size_t>(row)];
      return row == 0;
    });
    // In that example a bucket of 2, 3, 4 loses its first row and has 2, 3 left in more, so 2
    // moves up into first.
    bucket.first = renumbered_[static_cast<std::size_t>(bucket.first)];
    if (bucket.first == 0 && !bucket.more.empty()) {
      bucket.first = bucket.more.front();
      bucket.more.erase(bucket.more.begin());
    }
    return bucket.Empty();
  };
  for (auto it = byKey_.begin(); it != byKey_.end();) {
    it = renumber(it->second) ? byKey_.erase(it) : std::next(it);
  }
  for (auto it = byId_.begin(); it != byId_.end();) {
    it = renumber(it->second) ? byId_.erase(it) : std::next(it);
  }
}

void ItemTable::Clear() {
  Touch();
  stale_ = true;
  rows_.clear();
  rows_.shrink_to_fit();
}

void ItemTable::SetKey(Long index, std::u16string sKey) {
  tMenuItem& item = (*this)(index);
  item.sKey = std::move(sKey);
  if (stale_) return;
  const auto row = static_cast<std::size_t>(index - 1);
  // Unfiling goes by the key recorded in filed_, not the row's, so it still finds the old bucket
  // after the row has changed.
  UnfileKey(row);
  FileKey(row, item.sKey);
}

void ItemTable::SetMenuId(Long index, Long lMenuId) {
  tMenuItem& item = (*this)(index);
  item.lMenuId = lMenuId;
  if (stale_) return;
  const auto row = static_cast<std::size_t>(index - 1);
  UnfileId(row);
  FileId(row, lMenuId);
}

Long ItemTable::FindKey(const std::u16string& sKey) const {
  CatchUp();
  const auto it = byKey_.find(sKey);
  return it != byKey_.end() ? it->second.first : 0;
}

Long ItemTable::FindMenuId(Long lMenuId) const {
  CatchUp();
  const auto it = byId_.find(lMenuId);
  return it != byId_.end() ? it->second.first : 0;
}

void ItemTable::CatchUp() const {
  if (stale_) {
    Reindex();
    return;
  }
  for (const std::size_t row : recheck_) {
    Filed& filed = filed_[row];
    filed.recheck = false;
    const tMenuItem& item = rows_[row];
    if (item.sKey != *filed.key) {
      UnfileKey(row);
      FileKey(row, item.sKey);
    }
    if (item.lMenuId != filed.id) {
      UnfileId(row);
      FileId(row, item.lMenuId);
    }
  }
  recheck_.clear();
}

void ItemTable::Reindex() const {
  byKey_.clear();
  byId_.clear();
  recheck_.clear();
  // Filing writes into filed_, so it needs its full length first.
  filed_.assign(rows_.size(), Filed{});
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    FileKey(row, rows_[row].sKey);
    FileId(row, rows_[row].lMenuId);
  }
  stale_ = false;
}

void ItemTable::FileKey(std::size_t row, const std::u16string& key) const {
  const auto [it, added] = byKey_.try_emplace(key);
  it->second.Insert(static_cast<Long>(row + 1));
  // The pointer survives rehashing, as unordered_map never moves its nodes; it holds until
  // UnfileKey erases the emptied bucket.
  filed_[row].key = &it->first;
}

void ItemTable::UnfileKey(std::size_t row) const {
  const auto it = byKey_.find(*filed_[row].key);
  it->second.Erase(static_cast<Long>(row + 1));
  if (it->second.Empty()) byKey_.erase(it);
  filed_[row].key = nullptr;
}

void ItemTable::FileId(std::size_t row, Long id) const {
  byId_[id].Insert(static_cast<Long>(row + 1));
  filed_[row].id = id;
}

void ItemTable::UnfileId(std::size_t row) const {
  const auto it = byId_.find(filed_[row].id);
  it->second.Erase(static_cast<Long>(row + 1));
  // An empty bucket must go, or lookups would find it needlessly and the map would grow with every
  // ID once used.
  if (it->second.Empty()) byId_.erase(it);
}

}  // namespace qelvra
