// The library's identity as the host sees it in error sources.
#pragma once

#include <string>
#include <string_view>

namespace qelvra {

// The library's file name without its extension. Error sources are built from it
// ("Qelvra10.cVurIdav", "Qelvra10.WindowProc"), so a renamed build changes them all at once.
inline constexpr std::u16string_view kLibraryFileName = u"Qelvra10";

// The source of the errors the control object raises for keys and indexes.
inline std::u16string ControlErrorSource() {
  return std::u16string(kLibraryFileName) + u".cVurIdav";
}

}  // namespace qelvra
