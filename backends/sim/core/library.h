// The library's identity in the stand-in: the module instance that holds its bitmap
// resources, its file name and the numbers of its version resource.
#pragma once

#include <string_view>

#include "qelvra10/platform/container.h"
#include "qelvra10/platform/types.h"

namespace sim {

// A fixed value far above the handles the desktop hands out (they count up from 0x10000), so
// it never names a window, menu or GDI object. LoadImage serves resources 48, 49 and 30000
// for it.
inline constexpr HINSTANCE kLibraryInstance = 0x10000000;
inline HINSTANCE LibraryInstance() {
  return kLibraryInstance;
}

inline constexpr std::u16string_view kLibraryFileName = u"Qelvra10";
inline constexpr ole::LibraryVersion kLibraryVersion = ole::kLibraryVersion;

}  // namespace sim
