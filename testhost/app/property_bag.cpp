/*
 * Keeps named values in a vector, in the order they were first written, and finds them by a linear
 * scan over case-folded names. Reads go through Find; both writers go through Locate, whose
 * iterator lets them erase or overwrite an entry in place.
 */
#include "testhost/app/property_bag.h"

#include <algorithm>

#include "qelvra10/platform/dispatch.h"

namespace testhost {

bool HostValuesEqual(const ole::Variant& a, const ole::Variant& b) {
  // Both sides must be numeric; a number against a string falls through to the Variant's own ==.
  if (a.IsNumericType() && b.IsNumericType()) return ole::CDbl(a) == ole::CDbl(b);
  return a == b;
}

std::vector<std::pair<std::u16string, ole::Variant>>::iterator PropertyBag::Locate(
    std::u16string_view name) {
  const std::u16string folded = ole::FoldMemberName(name);
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const auto& e) { return ole::FoldMemberName(e.first) == folded; });
}

ole::Variant PropertyBag::ReadProperty(std::u16string_view name, const ole::Variant& defaultValue) {
  const ole::Variant* stored = Find(name);
  return stored ? *stored : defaultValue;
}

void PropertyBag::WriteProperty(std::u16string_view name, const ole::Variant& value,
                                const ole::Variant& defaultValue) {
  if (HostValuesEqual(value, defaultValue)) {
    // Without this erase, ReadProperty would go on returning the old value instead of the default.
    const auto it = Locate(name);
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  Store(name, value);
}

void PropertyBag::Store(std::u16string_view name, ole::Variant value) {
  const auto it = Locate(name);
  if (it != entries_.end()) {
    // Only the value changes, so the entry keeps its place in Keys().
    it->second = std::move(value);
  } else {
    entries_.emplace_back(std::u16string(name), std::move(value));
  }
}

bool PropertyBag::Contains(std::u16string_view name) const {
  return Find(name) != nullptr;
}

// The pointer leads into entries_, so a later write or Clear can invalidate it.
const ole::Variant* PropertyBag::Find(std::u16string_view name) const {
  const std::u16string folded = ole::FoldMemberName(name);
  for (const auto& [key, value] : entries_) {
    if (ole::FoldMemberName(key) == folded) return &value;
  }
  return nullptr;
}

std::vector<std::u16string> PropertyBag::Keys() const {
  std::vector<std::u16string> keys;
  for (const auto& entry : entries_) keys.push_back(entry.first);
  return keys;
}

}  // namespace testhost
