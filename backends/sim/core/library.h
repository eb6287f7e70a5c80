// The library's module in the stand-in: the instance handle that holds its bitmap resources
// (its name and version are the library's own, in resources/identity.h).
#pragma once

#include "qelvra10/platform/types.h"

namespace sim {

// A fixed value far above the handles the desktop hands out (they count up from 0x10000), so
// it never names a window, menu or GDI object. LoadImage serves resources 48, 49 and 30000
// for it.
inline constexpr HINSTANCE kLibraryInstance = 0x10000000;
inline HINSTANCE LibraryInstance() {
  return kLibraryInstance;
}

}  // namespace sim
