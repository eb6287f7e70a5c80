// Case folding of ASCII letters only, for the words the platform spells in ASCII whatever the
// locale ("True", "False"): no locale (Turkish dotless i) can make them mean anything else.
#pragma once

#include <cstddef>
#include <string_view>

namespace ole {

inline bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  const auto fold = [](char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace ole
