// The library module's bitmap resources, drawn in code. The stand-in's LoadImage serves them
// for the library's instance handle.
#pragma once

#include <optional>

#include "qelvra10/platform/pixels.h"
#include "qelvra10/platform/types.h"

namespace sim {

constexpr Long kDesignBitmapId = 48;      // 32 x 32, a small drop-down menu
constexpr Long kCheckedPatternId = 49;    // 8 x 8 checkerboard, light grey where x + y is even
constexpr Long kToolboxBitmapId = 30000;  // 16 x 15 toolbox picture

// The resource's pixels as stored (before LR_LOADMAP3DCOLORS); nullopt for an unknown ID.
std::optional<Pixels> ResourceBitmap(Long id);

}  // namespace sim
