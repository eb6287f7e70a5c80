#include "qelvra10/platform/scale_mode.h"

#include "qelvra10/platform/automation_error.h"

namespace ole {

namespace {

// Twips in one unit of the mode.
double TwipsPerUnit(Long mode, bool horizontal, double twipsPerPixel) {
  switch (mode) {
    case vbTwips:
      return 1.0;
    case vbPoints:
      return 20.0;
    case vbPixels:
      return twipsPerPixel;
    case vbCharacters:
      return horizontal ? 120.0 : 240.0;
    case vbInches:
      return 1440.0;
    case vbMillimeters:
      return 1440.0 / 25.4;
    case vbCentimeters:
      return 1440.0 / 2.54;
    case vbHimetric:
      return 1440.0 / 2540.0;
    default:
      Raise(kErrInvalidProcedureCall);
  }
}

}  // namespace

double ConvertScale(double value, Long fromMode, Long toMode, bool horizontal,
                    double twipsPerPixel) {
  const double twips = value * TwipsPerUnit(fromMode, horizontal, twipsPerPixel);
  return twips / TwipsPerUnit(toMode, horizontal, twipsPerPixel);
}

}  // namespace ole
