// The stand-in's one handle table: every window, menu and GDI object gets a distinct Long
// handle from 0x10000 upward, never reused while the process lives, so a stale handle is
// always detected. Objects are counted by kind.
//
// Every platform call of the library starts with a lookup here, several per message of a
// hooked window, so the lookup is inline and touches one slot in the common case: an open
// table indexed by (handle - first) / step, folded onto its size. Handle values only count
// upward, so the live ones fall on distinct slots unless they lie a whole table size apart.
// Objects come from a pool, so a request that makes and deletes a brush, a font or an icon
// allocates nothing once the pool has grown to the largest number alive at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "backends/sim/backend_state.h"

namespace sim {

using Kind = qelvra::simbackend::Kind;

// Where the table's objects live. Under AddressSanitizer this is the plain heap, so a stale
// pointer into a deleted object is still caught rather than read in its successor.
std::pmr::memory_resource& ObjectMemory();

// An object for the handle table, made in ObjectMemory.
template <typename T, typename... Args>
std::shared_ptr<T> MakeObject(Args&&... args) {
  return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(&ObjectMemory()),
                                 std::forward<Args>(args)...);
}

class HandleTable {
 public:
  static HandleTable& Instance() {
    static HandleTable table;
    return table;
  }

  // Stores the object and returns its new handle.
  template <typename T>
  Long Add(Kind kind, std::shared_ptr<T> object) {
    return AddRaw(kind, std::static_pointer_cast<void>(std::move(object)));
  }
  // Stores an object that LiveCount does not count (stock objects, system colour brushes):
  // the platform owns those, so no caller can leak them.
  template <typename T>
  Long AddUncounted(Kind kind, std::shared_ptr<T> object) {
    return AddRaw(kind, std::static_pointer_cast<void>(std::move(object)), false);
  }
  // The object of the handle when it is alive and of that kind, else nullptr.
  template <typename T>
  T* Get(Long handle, Kind kind) const noexcept {
    const Entry* e = Find(handle);
    return e != nullptr && e->kind == kind ? static_cast<T*>(e->object.get()) : nullptr;
  }
  // A counted reference, so an object stays usable while a caller is inside it even if its
  // handle is destroyed meanwhile.
  template <typename T>
  std::shared_ptr<T> Share(Long handle, Kind kind) const {
    const Entry* e = Find(handle);
    if (e == nullptr || e->kind != kind) return nullptr;
    return std::static_pointer_cast<T>(e->object);
  }
  bool Contains(Long handle, Kind kind) const noexcept {
    return Get<void>(handle, kind) != nullptr;
  }
  bool Contains(Long handle) const noexcept { return Find(handle) != nullptr; }
  // Count_ when the handle is not alive.
  Kind KindOf(Long handle) const noexcept {
    const Entry* e = Find(handle);
    return e != nullptr ? e->kind : Kind::Count_;
  }
  // Forgets the handle; returns false when it was not alive.
  bool Remove(Long handle);
  int Live(Kind kind) const { return counts_[static_cast<int>(kind)]; }
  // Forgets every object (handles keep counting upward).
  void Clear();

  // Subsystems of the stand-in register what they must reset with the desktop.
  void OnReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
  void RunResets();

 private:
  static constexpr Long kFirstHandle = 0x10000;
  static constexpr Long kStep = 4;  // keep handles apart, as the platform's are

  struct Entry {
    Long handle = 0;  // 0: the slot is free
    Kind kind = Kind::Count_;
    bool counted = true;
    std::shared_ptr<void> object;
  };

  HandleTable();
  std::size_t Home(Long handle) const noexcept {
    return (static_cast<std::uint32_t>(handle - kFirstHandle) / kStep) & mask_;
  }
  const Entry* Find(Long handle) const noexcept {
    // Values the table never gave out (0, command IDs, handles still to come) miss at once.
    if (handle < kFirstHandle || handle >= next_) return nullptr;
    for (std::size_t i = Home(handle);; i = (i + 1) & mask_) {
      const Entry& e = slots_[i];
      if (e.handle == handle) return &e;
      if (e.handle == 0) return nullptr;
    }
  }
  Long AddRaw(Kind kind, std::shared_ptr<void> object, bool counted = true);
  void Place(Entry entry);
  void Grow();

  Long next_ = kFirstHandle;
  std::vector<Entry> slots_;  // a power of two in size, at most half full
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
  int counts_[static_cast<int>(Kind::Count_)] = {};
  std::vector<std::function<void()>> resets_;
};

}  // namespace sim
