// Ready-made menu icons for tests and the demo (16 x 16, or larger), drawn in code in the classic
// 16-colour palette on a magenta mask colour.
#include "testhost/assets/demo_icons.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "qelvra10/platform/pixels.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/resources/classic_palette.h"

namespace testhost {
namespace {

using namespace sim::palette;

// The icons are drawn on a 16 x 16 grid; at another size each cell of the grid covers the
// pixels from its own start to the next one's, so lines stay crisp (one or more whole pixels).
class Strip {
 public:
  Strip(sim::Pixels& s, int size) : s_(s), size_(size) {}
  void Icon(int n) { ox_ = n * size_; }
  void Dot(int x, int y, COLORREF c) {
    if (x < 0 || x >= 16 || y < 0 || y >= 16) return;
    for (int py = y * size_ / 16; py < (y + 1) * size_ / 16; ++py)
      for (int px = x * size_ / 16; px < (x + 1) * size_ / 16; ++px)
        s_.data[static_cast<std::size_t>(py) * s_.width + ox_ + px] = c;
  }
  void Box(int l, int t, int r, int b, COLORREF c) {  // inclusive corners
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) Dot(x, y, c);
  }
  void Frame(int l, int t, int r, int b, COLORREF c) {
    for (int x = l; x <= r; ++x) Dot(x, t, c), Dot(x, b, c);
    for (int y = t; y <= b; ++y) Dot(l, y, c), Dot(r, y, c);
  }
  void Line(int x0, int y0, int x1, int y1, COLORREF c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
      Dot(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void Ring(int cx, int cy, int r, COLORREF c) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x) {
        const int d = x * x + y * y;
        if (d <= r * r + r && d >= r * r - r) Dot(cx + x, cy + y, c);
      }
  }
  // A sheet of paper with text lines, the corner folded.
  void Page(int l, int t, int r, int b) {
    Box(l, t, r, b, kWhite);
    Frame(l, t, r, b, kBlack);
    for (int y = t + 3; y < b - 1; y += 2) Line(l + 2, y, r - 2, y, kGrey);
  }

 private:
  sim::Pixels& s_;
  int size_;
  int ox_ = 0;
};

// Later shapes paint over earlier ones, so the order within an icon matters. Pixels left untouched
// keep the mask colour.
void Draw(Strip& d) {
  d.Icon(kIconOpen);  // an open yellow folder
  d.Box(1, 4, 6, 4, kOlive);
  d.Box(1, 5, 12, 13, kOlive);
  d.Box(2, 6, 11, 12, kYellow);
  d.Box(4, 8, 14, 8, kBlack);
  d.Line(4, 8, 1, 13, kBlack);
  d.Line(14, 8, 12, 13, kBlack);
  d.Box(2, 13, 12, 13, kBlack);
  d.Line(12, 2, 14, 4, kBlack);
  d.Line(14, 4, 14, 6, kBlack);

  d.Icon(kIconSave);  // a floppy disk
  d.Box(1, 1, 14, 14, kNavy);
  d.Box(4, 2, 11, 7, kWhite);
  d.Line(5, 3, 10, 3, kGrey);
  d.Line(5, 5, 10, 5, kGrey);
  d.Box(4, 10, 11, 14, kSilver);
  d.Box(5, 11, 6, 13, kNavy);
  d.Frame(0, 0, 15, 15, kBlack);

  d.Icon(kIconCut);  // scissors
  d.Line(4, 1, 9, 9, kGrey);
  d.Line(11, 1, 6, 9, kGrey);
  d.Line(5, 1, 9, 8, kBlack);
  d.Line(10, 1, 6, 8, kBlack);
  d.Ring(4, 12, 2, kNavy);
  d.Ring(11, 12, 2, kNavy);

  d.Icon(kIconCopy);  // two pages
  d.Page(1, 1, 9, 11);
  d.Page(6, 4, 14, 14);

  d.Icon(kIconPaste);  // a clipboard with a page
  d.Box(1, 2, 11, 14, kMaroon);
  d.Box(4, 1, 8, 3, kGrey);
  d.Frame(4, 1, 8, 3, kBlack);
  d.Page(6, 6, 14, 15);

  d.Icon(kIconFind);  // a magnifying glass
  d.Ring(6, 6, 4, kBlack);
  // The corners have squared distance 8, below the ring's minimum of 12, so the fill leaves the
  // ring intact.
  d.Box(4, 4, 8, 8, kTeal);
  d.Dot(5, 5, kWhite);
  d.Line(9, 9, 14, 14, kBlack);
  d.Line(10, 9, 14, 13, kBlack);

  d.Icon(kIconPrint);  // a printer with paper
  d.Page(4, 1, 11, 7);
  d.Box(1, 7, 14, 12, kSilver);
  d.Frame(1, 7, 14, 12, kBlack);
  d.Box(3, 9, 4, 9, kGreen);
  d.Box(4, 12, 11, 14, kWhite);
  d.Frame(4, 12, 11, 14, kBlack);

  d.Icon(kIconTick);  // a check mark
  d.Line(3, 7, 6, 10, kBlack);
  d.Line(3, 8, 6, 11, kBlack);
  d.Line(6, 10, 12, 4, kBlack);
  d.Line(6, 11, 12, 5, kBlack);
  d.Line(3, 9, 6, 12, kBlue);
}

}  // namespace

HBITMAP MakeDemoIconStrip(int size) {
  const int width = size * kDemoIconCount;
  sim::Pixels pixels{width, size,
                     std::vector<COLORREF>(static_cast<std::size_t>(width) * size, kDemoMaskColor)};
  Strip strip(pixels, size);
  Draw(strip);
  // Through the platform's own calls, so the strip is made the same way on every backend.
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, size);
  ReleaseDC(0, screen);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < width; ++x) SetPixel(dc, x, y, pixels.At(x, y));
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

HIMAGELIST MakeDemoImageList(int size) {
  HIMAGELIST himl = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kDemoIconCount, 0);
  HBITMAP strip = MakeDemoIconStrip(size);
  ImageList_AddMasked(himl, strip, kDemoMaskColor);
  DeleteObject(strip);
  return himl;
}

}  // namespace testhost
