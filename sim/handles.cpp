/*
 * Maps handles to type-erased objects tagged with a kind, and keeps per-kind counts in step as
 * entries come and go. Typed lookups match handle and kind together, so a live handle of another
 * kind reads as dead.
 */
#include "sim/handles.h"

namespace sim {

HandleTable& HandleTable::Instance() {
  static HandleTable table;
  return table;
}

Long HandleTable::AddRaw(ObjectKind kind, std::shared_ptr<void> object, bool counted) {
  // Successive calls give 0x10000, 0x10004, 0x10008.
  const Long handle = next_;
  next_ += 4;  // keep handles apart, as the platform's are
  entries_.emplace(handle, Entry{kind, std::move(object), counted});
  if (counted) ++counts_[static_cast<int>(kind)];
  return handle;
}

void* HandleTable::GetRaw(Long handle, ObjectKind kind) const {
  auto it = entries_.find(handle);
  if (it == entries_.end() || it->second.kind != kind) return nullptr;
  return it->second.object.get();
}

std::shared_ptr<void> HandleTable::ShareRaw(Long handle, ObjectKind kind) const {
  auto it = entries_.find(handle);
  if (it == entries_.end() || it->second.kind != kind) return nullptr;
  return it->second.object;
}

ObjectKind HandleTable::KindOf(Long handle) const {
  auto it = entries_.find(handle);
  return it == entries_.end() ? ObjectKind::Count_ : it->second.kind;
}

bool HandleTable::Remove(Long handle) {
  auto it = entries_.find(handle);
  if (it == entries_.end()) return false;
  if (it->second.counted) --counts_[static_cast<int>(it->second.kind)];
  // Destroy the object after the entry is gone, so its destructor may use the table.
  std::shared_ptr<void> keep = std::move(it->second.object);
  entries_.erase(it);
  return true;
}

void HandleTable::Clear() {
  // Destructors run at old.clear(), when the table and counts are already empty, so a Remove from
  // one returns false and cannot push a count below zero.
  auto old = std::move(entries_);
  entries_.clear();
  for (int& c : counts_) c = 0;
  old.clear();
}

void HandleTable::RunResets() {
  // Callbacks run in registration order and stay registered for the next reset.
  for (auto& reset : resets_) reset();
}

int LiveCount(ObjectKind kind) {
  return HandleTable::Instance().Live(kind);
}

}  // namespace sim
