#include "qelvra10/host/property_store.h"

#include <algorithm>

#include "qelvra10/platform/dispatch.h"

namespace qelvra::host {

namespace {

bool SameValue(const ole::Variant& a, const ole::Variant& b) {
  if (a.IsNumericType() && b.IsNumericType()) return ole::CDbl(a) == ole::CDbl(b);
  return a == b;
}

}  // namespace

std::vector<std::pair<std::u16string, ole::Variant>>::iterator PropertyStore::Locate(
    std::u16string_view name) {
  const std::u16string folded = ole::FoldMemberName(name);
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const auto& e) { return ole::FoldMemberName(e.first) == folded; });
}

ole::Variant PropertyStore::ReadProperty(std::u16string_view name,
                                         const ole::Variant& defaultValue) {
  const auto it = Locate(name);
  return it != entries_.end() ? it->second : defaultValue;
}

void PropertyStore::WriteProperty(std::u16string_view name, const ole::Variant& value,
                                  const ole::Variant& defaultValue) {
  if (SameValue(value, defaultValue)) {
    const auto it = Locate(name);
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  Store(name, value);
}

void PropertyStore::Store(std::u16string_view name, ole::Variant value) {
  const auto it = Locate(name);
  if (it != entries_.end()) {
    it->second = std::move(value);
  } else {
    entries_.emplace_back(std::u16string(name), std::move(value));
  }
}

}  // namespace qelvra::host
