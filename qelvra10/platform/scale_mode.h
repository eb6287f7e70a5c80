// The scale modes of a host's forms and picture boxes (ScaleMode, and the units of ScaleX and
// ScaleY), and the conversion between them.
#pragma once

#include "qelvra10/platform/types.h"

namespace ole {

enum ScaleModeConstants : Long {
  vbUser = 0,
  vbTwips = 1,
  vbPoints = 2,
  vbPixels = 3,
  vbCharacters = 4,
  vbInches = 5,
  vbMillimeters = 6,
  vbCentimeters = 7,
  vbHimetric = 8,
};

// Converts a horizontal (ScaleX) or vertical (ScaleY) extent between the modes 1 to 8, at
// `twipsPerPixel` (15 at 96 pixels per inch; a character cell is 120 twips wide and 240 high).
// Raises 5 (Invalid procedure call or argument) for another mode: a user scale (0) is defined
// by an object's ScaleWidth and ScaleHeight, which the caller knows.
double ConvertScale(double value, Long fromMode, Long toMode, bool horizontal,
                    double twipsPerPixel);

}  // namespace ole
