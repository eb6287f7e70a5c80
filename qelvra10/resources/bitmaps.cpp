// The library's bitmap resources. The pictures are kept in the resources' own 16-colour
// palette, so that LR_LOADMAP3DCOLORS finds the greys it maps.
#include "qelvra10/resources/bitmaps.h"

#include <cstddef>
#include <vector>

#include "qelvra10/resources/classic_palette.h"

namespace qelvra {
namespace {

using sim::Pixels;
using namespace sim::palette;

struct Canvas {
  Pixels p;
  Canvas(int w, int h, COLORREF fill)
      : p{w, h, std::vector<COLORREF>(static_cast<std::size_t>(w) * h, fill)} {}
  void Box(int l, int t, int r, int b, COLORREF c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) p.data[static_cast<std::size_t>(y) * p.width + x] = c;
  }
  void HLine(int l, int r, int y, COLORREF c) { Box(l, y, r, y + 1, c); }
  void VLine(int x, int t, int b, COLORREF c) { Box(x, t, x + 1, b, c); }
  // A raised 3-D frame in the resource greys.
  void Raised(int l, int t, int r, int b) {
    HLine(l, r - 1, t, kWhite);
    VLine(l, t, b - 1, kWhite);
    HLine(l, r, b - 1, kBlack);
    VLine(r - 1, t, b, kBlack);
    HLine(l + 1, r - 2, t + 1, kLight);
    VLine(l + 1, t + 1, b - 2, kLight);
    HLine(l + 1, r - 1, b - 2, kGrey);
    VLine(r - 2, t + 1, b - 1, kGrey);
  }
};

// A menu bar with two titles, the first one open on a drop-down of three items, the middle
// one highlighted.
Pixels DesignPicture() {
  Canvas c(32, 32, kSilver);
  c.HLine(0, 32, 7, kGrey);
  c.Box(2, 2, 8, 4, kBlack);    // "File"
  c.Box(12, 2, 19, 4, kBlack);  // "Edit"
  c.Box(1, 1, 10, 7, kNavy);
  c.Box(2, 2, 8, 4, kWhite);
  c.Raised(1, 8, 26, 31);
  c.Box(4, 11, 17, 13, kBlack);
  c.Box(3, 15, 23, 21, kNavy);
  c.Box(5, 17, 19, 19, kWhite);
  c.HLine(4, 23, 23, kGrey);
  c.HLine(4, 23, 24, kWhite);
  c.Box(4, 26, 14, 28, kBlack);
  return c.p;
}

Pixels CheckedPattern() {
  Canvas c(8, 8, kWhite);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x + y) % 2 == 0) c.Box(x, y, x + 1, y + 1, kSilver);
  return c.p;
}

// A small drop-down menu on a raised button face.
Pixels ToolboxPicture() {
  Canvas c(16, 15, kSilver);
  c.Box(1, 1, 15, 4, kNavy);
  c.Box(2, 2, 6, 3, kWhite);
  c.Box(9, 2, 13, 3, kWhite);
  c.Box(1, 4, 11, 14, kWhite);
  c.VLine(1, 4, 14, kBlack);
  c.VLine(10, 4, 14, kBlack);
  c.HLine(1, 11, 13, kBlack);
  c.HLine(3, 9, 6, kBlack);
  c.Box(2, 8, 10, 10, kNavy);
  c.HLine(3, 9, 11, kBlack);
  return c.p;
}

}  // namespace

std::optional<Pixels> ResourceBitmap(Long id) {
  switch (id) {
    case kDesignBitmapId:
      return DesignPicture();
    case kCheckedPatternId:
      return CheckedPattern();
    case kToolboxBitmapId:
      return ToolboxPicture();
    default:
      return std::nullopt;
  }
}

}  // namespace qelvra
