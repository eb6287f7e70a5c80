// The live-object counts of every kind in one call, on the backend's count of each.
#include <array>

#include "testhost/desktop/desktop.h"

namespace testhost {

LiveObjects LiveCounts() {
  LiveObjects counts{};
  for (int kind = 0; kind < kObjectKinds; ++kind) {
    counts[static_cast<std::size_t>(kind)] = LiveCount(static_cast<ObjectKind>(kind));
  }
  return counts;
}

const char* ObjectKindName(ObjectKind kind) {
  static constexpr std::array<const char*, kObjectKinds> kNames = {
      "window", "menu", "DC",         "bitmap",       "brush", "font",
      "pen",    "icon", "image list", "registry key", "theme"};
  static_assert(kNames[kObjectKinds - 1] != nullptr, "a name for every kind");
  const int index = static_cast<int>(kind);
  return index >= 0 && index < kObjectKinds ? kNames[static_cast<std::size_t>(index)] : "object";
}

}  // namespace testhost
