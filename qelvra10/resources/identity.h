// The library's identity in one place: its name, the version of this build, the version of
// its published type library and the IDs of its bitmap resources. The build reads its version
// from here as well (CMakeLists.txt), so a new release changes this file only.
#pragma once

#include <string_view>

#include "qelvra10/platform/container.h"
#include "qelvra10/platform/types.h"

namespace qelvra {

// The module's file name without its extension; also the type library's name and the first
// part of every error source the library raises ("Qelvra10.cVurIdav"), so a renamed build
// changes all of them at once.
inline constexpr std::u16string_view kLibraryName = u"Qelvra10";

// The numbers of this build's version resource: what the container reports as the library's
// version, and what the control's GetVersion gives the host.
inline constexpr ole::LibraryVersion kLibraryVersion{1, 0, 49};

// The published type library's version, which moves only with its interfaces.
inline constexpr Long kTypeLibraryMajor = 1;
inline constexpr Long kTypeLibraryMinor = 0;

// The module's bitmap resources (resources/bitmaps.h draws them).
inline constexpr Long kDesignBitmapId = 48;      // 32 x 32 picture of a small menu
inline constexpr Long kCheckedPatternId = 49;    // 8 x 8 checkerboard behind checked items
inline constexpr Long kToolboxBitmapId = 30000;  // 16 x 15 toolbox picture

}  // namespace qelvra
