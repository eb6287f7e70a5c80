// A LOGFONT of a face, height and weight, as the stand-in's settings and stock fonts and the test
// host's settings write one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "qelvra10/platform/win_gdi.h"

namespace sim {

// height as LOGFONT's: negative for a character height in pixels. A face longer than
// LF_FACESIZE - 1 characters is cut.
inline LOGFONT MakeLogFont(std::u16string_view face, Long height, Long weight = FW_NORMAL,
                           bool italic = false, bool underline = false) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  const std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.begin(), n, lf.lfFaceName);
  return lf;
}

}  // namespace sim
