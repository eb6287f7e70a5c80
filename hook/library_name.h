// The library's module file name without extension, as error sources show it.
#pragma once

#include <string_view>

namespace qelvra {

inline constexpr std::u16string_view kLibraryFileName = u"Qelvra10";

}  // namespace qelvra
