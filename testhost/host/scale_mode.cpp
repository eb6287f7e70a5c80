#include "testhost/host/scale_mode.h"

#include "qelvra10/platform/automation_error.h"

namespace sim {

namespace {

// Twips in one unit of the mode. A character cell is 120 twips wide and 240 high.
double TwipsPerUnit(Long mode, bool horizontal) {
  switch (mode) {
    case vbTwips:
      return 1.0;
    case vbPoints:
      return 20.0;
    case vbPixels:
      return kTwipsPerPixel;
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
      ole::Raise(ole::kErrInvalidProcedureCall);
  }
}

}  // namespace

float ConvertScale(double value, Long fromMode, Long toMode, bool horizontal) {
  const double twips = value * TwipsPerUnit(fromMode, horizontal);
  return static_cast<float>(twips / TwipsPerUnit(toMode, horizontal));
}

}  // namespace sim
