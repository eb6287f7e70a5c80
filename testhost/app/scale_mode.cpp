/*
 * Passes the fixed pixel size to ole::ConvertScale and narrows its result to float.
 */
#include "testhost/app/scale_mode.h"

namespace testhost {

float ConvertScale(double value, Long fromMode, Long toMode, bool horizontal) {
  return static_cast<float>(ole::ConvertScale(value, fromMode, toMode, horizontal, kTwipsPerPixel));
}

}  // namespace testhost
