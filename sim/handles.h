// The stand-in's one handle table: every window, menu and GDI object gets a distinct Long
// handle from 0x10000 upward, never reused while the process lives, so a stale handle is
// always detected. Objects are counted by kind.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "sim/desktop.h"

namespace sim {

class HandleTable {
 public:
  static HandleTable& Instance();

  // Stores the object and returns its new handle.
  template <typename T>
  Long Add(ObjectKind kind, std::shared_ptr<T> object) {
    return AddRaw(kind, std::static_pointer_cast<void>(std::move(object)));
  }
  // Stores an object that LiveCount does not count (stock objects, system colour brushes):
  // the platform owns those, so no caller can leak them.
  template <typename T>
  Long AddUncounted(ObjectKind kind, std::shared_ptr<T> object) {
    return AddRaw(kind, std::static_pointer_cast<void>(std::move(object)), false);
  }
  // The object of the handle when it is alive and of that kind, else nullptr.
  template <typename T>
  T* Get(Long handle, ObjectKind kind) const {
    return static_cast<T*>(GetRaw(handle, kind));
  }
  // A counted reference, so an object stays usable while a caller is inside it even if its
  // handle is destroyed meanwhile.
  template <typename T>
  std::shared_ptr<T> Share(Long handle, ObjectKind kind) const {
    return std::static_pointer_cast<T>(ShareRaw(handle, kind));
  }
  bool Contains(Long handle, ObjectKind kind) const { return GetRaw(handle, kind) != nullptr; }
  bool Contains(Long handle) const { return entries_.count(handle) != 0; }
  ObjectKind KindOf(Long handle) const;  // Count_ when the handle is not alive
  // Forgets the handle; returns false when it was not alive.
  bool Remove(Long handle);
  int Live(ObjectKind kind) const { return counts_[static_cast<int>(kind)]; }
  // Forgets every object (handles keep counting upward).
  void Clear();

  // Subsystems of the stand-in register what they must reset with the desktop.
  void OnReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
  void RunResets();

 private:
  struct Entry {
    ObjectKind kind;
    std::shared_ptr<void> object;
    bool counted = true;
  };
  Long AddRaw(ObjectKind kind, std::shared_ptr<void> object, bool counted = true);
  void* GetRaw(Long handle, ObjectKind kind) const;
  std::shared_ptr<void> ShareRaw(Long handle, ObjectKind kind) const;

  Long next_ = 0x10000;
  std::unordered_map<Long, Entry> entries_;
  int counts_[static_cast<int>(ObjectKind::Count_)] = {};
  std::vector<std::function<void()>> resets_;
};

}  // namespace sim
