#include "backends/sim/core/handles.h"

namespace sim {
namespace {

constexpr std::size_t kInitialSlots = 1024;

// Distance from slot a forward to slot b on a table of mask + 1 slots.
std::size_t Forward(std::size_t a, std::size_t b, std::size_t mask) {
  return (b - a) & mask;
}

}  // namespace

std::pmr::memory_resource& ObjectMemory() {
#if defined(__SANITIZE_ADDRESS__)
  return *std::pmr::new_delete_resource();
#else
  // Never destroyed: an object may outlive the table (a static that still holds one at exit),
  // and its memory must have somewhere to go back to.
  static auto* pool = new std::pmr::unsynchronized_pool_resource();
  return *pool;
#endif
}

HandleTable::HandleTable() : slots_(kInitialSlots), mask_(kInitialSlots - 1) {
  ObjectMemory();  // made before the table, so it is still there when the table goes
}

Long HandleTable::AddRaw(Kind kind, std::shared_ptr<void> object, bool counted) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const Long handle = next_;
  next_ += kStep;
  Place(Entry{handle, kind, counted, std::move(object)});
  ++used_;
  if (counted) ++counts_[static_cast<int>(kind)];
  return handle;
}

void HandleTable::Place(Entry entry) {
  std::size_t i = Home(entry.handle);
  while (slots_[i].handle != 0) i = (i + 1) & mask_;
  slots_[i] = std::move(entry);
}

void HandleTable::Grow() {
  std::vector<Entry> old(slots_.size() * 2);
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  for (Entry& e : old) {
    if (e.handle != 0) Place(std::move(e));
  }
}

bool HandleTable::Remove(Long handle) {
  const Entry* found = Find(handle);
  if (found == nullptr) return false;
  std::size_t hole = static_cast<std::size_t>(found - slots_.data());
  Entry& e = slots_[hole];
  if (e.counted) --counts_[static_cast<int>(e.kind)];
  // Destroy the object after the entry is gone, so its destructor may use the table.
  std::shared_ptr<void> keep = std::move(e.object);
  e.handle = 0;
  --used_;
  // Close the gap: a later entry of the same run moves back into the hole unless its home
  // lies between the hole and where it is now, so every run stays unbroken.
  for (std::size_t j = (hole + 1) & mask_; slots_[j].handle != 0; j = (j + 1) & mask_) {
    const std::size_t home = Home(slots_[j].handle);
    const std::size_t fromHole = Forward(hole, home, mask_);
    if (fromHole != 0 && fromHole <= Forward(hole, j, mask_)) continue;
    slots_[hole] = std::move(slots_[j]);
    slots_[j].handle = 0;
    hole = j;
  }
  return true;
}

void HandleTable::Clear() {
  std::vector<Entry> old(slots_.size());
  old.swap(slots_);
  used_ = 0;
  for (int& c : counts_) c = 0;
  old.clear();  // the objects go now; their destructors see the empty table
}

void HandleTable::RunResets() {
  for (auto& reset : resets_) reset();
}

}  // namespace sim

int qelvra::simbackend::LiveCount(Kind kind) {
  return sim::HandleTable::Instance().Live(kind);
}

void qelvra::simbackend::Reset() {
  sim::HandleTable& table = sim::HandleTable::Instance();
  table.Clear();
  table.RunResets();
}
