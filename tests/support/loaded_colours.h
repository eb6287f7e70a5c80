// What the loader's LR_LOADMAP3DCOLORS makes of a pixel of the library's bitmap resources:
// the resource greys become the user's 3-D colours, every other colour stays.
#pragma once

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/resources/classic_palette.h"

namespace qelvra::test {

inline COLORREF LoadedWith3DColours(COLORREF stored) {
  switch (stored) {
    case sim::palette::kSilver:
      return GetSysColor(COLOR_3DFACE);
    case sim::palette::kGrey:
      return GetSysColor(COLOR_3DSHADOW);
    case sim::palette::kLight:
      return GetSysColor(COLOR_3DLIGHT);
    default:
      return stored;
  }
}

}  // namespace qelvra::test
