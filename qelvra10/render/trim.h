// Caption and shortcut texts are shown and measured without their surrounding spaces (only
// spaces: a TAB or other blank is part of the text).
#pragma once

#include <string_view>

namespace qelvra {

inline std::u16string_view TrimSpaces(std::u16string_view s) {
  const auto first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(u' ') - first + 1);
}

}  // namespace qelvra
