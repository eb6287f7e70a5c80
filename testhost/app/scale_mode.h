// The host's scale modes and its conversion between them (ScaleX / ScaleY of forms and picture
// boxes), at the stand-in's 15 twips per pixel.
#pragma once

#include "qelvra10/platform/scale_mode.h"
#include "qelvra10/platform/types.h"

namespace testhost {

using ole::vbCentimeters;
using ole::vbCharacters;
using ole::vbHimetric;
using ole::vbInches;
using ole::vbMillimeters;
using ole::vbPixels;
using ole::vbPoints;
using ole::vbTwips;
using ole::vbUser;

constexpr float kTwipsPerPixel = 15.0f;

// Converts a horizontal (ScaleX) or vertical (ScaleY) extent between scale modes. Raises 5
// (Invalid procedure call or argument) for a mode outside 1 to 8: a user scale (0) is defined
// by an object's ScaleWidth/ScaleHeight, which the stand-in's objects do not keep.
float ConvertScale(double value, Long fromMode, Long toMode, bool horizontal);

}  // namespace testhost
