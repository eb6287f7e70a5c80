// The library module's bitmap resources, drawn in code. The stand-in's LoadImage serves them
// for the library's instance handle.
#pragma once

#include <optional>

#include "qelvra10/platform/pixels.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/resources/identity.h"

namespace qelvra {

// The pictures of kDesignBitmapId (a small drop-down menu), kCheckedPatternId (light grey
// where x + y is even) and kToolboxBitmapId. The resource's pixels as stored (before
// LR_LOADMAP3DCOLORS); nullopt for an unknown ID.
std::optional<sim::Pixels> ResourceBitmap(Long id);

}  // namespace qelvra
