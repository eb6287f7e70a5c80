// Pixel operations of the stand-in's GDI: fills, frames, lines, rectangles, single pixels and
// block transfers with the raster operations the library uses.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "backends/sim/gdi/gdi_objects.h"

namespace sim::gdi {

void FillSurfaceRect(DcObject& dc, RECT r, const ResolvedBrush& brush) {
  if (brush.kind == BrushKind::Null) return;
  Surface& s = *dc.surface;
  const int left = std::max<Long>(0, r.left), top = std::max<Long>(0, r.top);
  const int right = std::min<Long>(s.width, r.right), bottom = std::min<Long>(s.height, r.bottom);
  if (!dc.excluded.empty()) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const bool clipped =
            std::any_of(dc.excluded.begin(), dc.excluded.end(), [&](const RECT& e) {
              return x >= e.left && x < e.right && y >= e.top && y < e.bottom;
            });
        if (!clipped) s.At(x, y) = BrushColorAt(brush, x, y, dc.brushOrigin);
      }
    return;
  }
  for (int y = top; y < bottom; ++y) {
    COLORREF* row = &s.At(0, y);
    if (brush.kind == BrushKind::Pattern) {
      for (int x = left; x < right; ++x) row[x] = BrushColorAt(brush, x, y, dc.brushOrigin);
    } else {
      std::fill(row + left, row + std::max(left, right), brush.color);
    }
  }
}

namespace {

void PlotPen(DcObject& dc, const PenObject& pen, int x, int y) {
  Surface& s = *dc.surface;
  const int half = (pen.width - 1) / 2;
  for (int dy = -half; dy < pen.width - half; ++dy)
    for (int dx = -half; dx < pen.width - half; ++dx)
      if (s.Contains(x + dx, y + dy)) s.At(x + dx, y + dy) = pen.color;
}

// Bresenham from (x0, y0) up to but not including (x1, y1), as the platform draws lines.
void DrawLine(DcObject& dc, int x0, int y0, int x1, int y1) {
  const PenObject* pen = Pen(dc.pen);
  if (!pen || pen->null) return;
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    PlotPen(dc, *pen, x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

COLORREF ApplyRop(DWORD rop, COLORREF dst, COLORREF src, COLORREF pat) {
  switch (rop) {
    case SRCCOPY:
      return src;
    case SRCPAINT:
      return dst | src;
    case SRCAND:
      return dst & src;
    case SRCINVERT:
      return dst ^ src;
    case PATCOPY:
      return pat;
    case BLACKNESS:
      return RGB(0, 0, 0);
    case WHITENESS:
      return RGB(255, 255, 255);
    default:
      return dst;
  }
}

bool RopUsesSource(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT;
}

}  // namespace
}  // namespace sim::gdi

using namespace sim;
using namespace sim::gdi;

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DcObject* dc = Dc(hDC);
  if (!dc || !lprc) return 0;
  const ResolvedBrush brush = ResolveBrush(hbr);
  if (brush.kind == BrushKind::Null && !Brush(hbr)) return 0;
  FillSurfaceRect(*dc, *lprc, brush);
  return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DcObject* dc = Dc(hDC);
  if (!dc || !lprc) return 0;
  const ResolvedBrush brush = ResolveBrush(hbr);
  if (brush.kind == BrushKind::Null && !Brush(hbr)) return 0;
  const RECT& r = *lprc;
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  FillSurfaceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, brush);
  FillSurfaceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush);
  FillSurfaceRect(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, brush);
  FillSurfaceRect(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, brush);
  return 1;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* lppt) {
  DcObject* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DcObject* dc = Dc(hdc);
  if (!dc) return FALSE;
  DrawLine(*dc, dc->position.x, dc->position.y, x, y);
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DcObject* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // The interior takes the brush, the outline (inside the rectangle) the pen.
  FillSurfaceRect(*dc, RECT{left + 1, top + 1, right - 1, bottom - 1}, ResolveBrush(dc->brush));
  if (right - left >= 1 && bottom - top >= 1) {
    DrawLine(*dc, left, top, right - 1, top);
    DrawLine(*dc, right - 1, top, right - 1, bottom - 1);
    DrawLine(*dc, right - 1, bottom - 1, left, bottom - 1);
    DrawLine(*dc, left, bottom - 1, left, top);
  }
  return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  const DcObject* dc = Dc(hdc);
  if (!dc || !dc->surface->Contains(x, y)) return CLR_INVALID;
  return dc->surface->Read(x, y);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DcObject* dc = Dc(hdc);
  if (!dc || !dc->surface->Contains(x, y)) return static_cast<COLORREF>(-1);
  dc->surface->At(x, y) = color & 0x00FFFFFF;
  return dc->surface->Read(x, y);
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  DcObject* dst = Dc(hdc);
  if (!dst) return FALSE;
  const bool usesSource = RopUsesSource(rop);
  const DcObject* src = usesSource ? Dc(hdcSrc) : nullptr;
  if (usesSource && !src) return FALSE;
  if (!usesSource && rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) return FALSE;
  if (cx <= 0 || cy <= 0) return TRUE;

  Surface& d = *dst->surface;
  // Clip the destination to its surface and, for source operations, to the source surface.
  int dx0 = x, dy0 = y, dx1 = x + cx, dy1 = y + cy;
  if (src) {
    dx0 = std::max(dx0, x - x1);
    dy0 = std::max(dy0, y - y1);
    dx1 = std::min(dx1, x - x1 + src->surface->width);
    dy1 = std::min(dy1, y - y1 + src->surface->height);
  }
  dx0 = std::max(dx0, 0);
  dy0 = std::max(dy0, 0);
  dx1 = std::min(dx1, d.width);
  dy1 = std::min(dy1, d.height);
  if (dx0 >= dx1 || dy0 >= dy1) return TRUE;

  // A copy within one surface may overlap itself; read from a snapshot then.
  std::vector<COLORREF> snapshot;
  const Surface* s = src ? src->surface.get() : nullptr;
  const bool sameSurface = s == &d;
  const int sw = s ? s->width : 0;
  if (sameSurface) snapshot = d.pixels;
  const ResolvedBrush brush = ResolveBrush(dst->brush);
  // Between formats the copy converts: a colour source's background colour becomes white on a
  // monochrome destination and everything else black; a monochrome source's black becomes the
  // destination's text colour and its white the destination's background colour.
  const bool toMono = s != nullptr && d.monochrome && !s->monochrome;
  const bool fromMono = s != nullptr && s->monochrome && !d.monochrome;
  for (int py = dy0; py < dy1; ++py) {
    for (int px = dx0; px < dx1; ++px) {
      COLORREF sc = 0;
      if (s) {
        const std::size_t i = static_cast<std::size_t>(py - y + y1) * sw + (px - x + x1);
        sc = sameSurface ? snapshot[i] : s->pixels[i];
        if (toMono) {
          sc = sc == (src->bkColor & 0x00FFFFFF) ? RGB(255, 255, 255) : RGB(0, 0, 0);
        } else if (s->monochrome) {
          sc = Surface::ToMono(sc);
          if (fromMono) sc = sc == RGB(0, 0, 0) ? dst->textColor : dst->bkColor;
        }
      }
      const COLORREF pc = rop == PATCOPY ? BrushColorAt(brush, px, py, dst->brushOrigin) : 0;
      COLORREF& dc = d.At(px, py);
      dc = ApplyRop(rop, dc, sc, pc) & 0x00FFFFFF;
    }
  }
  return TRUE;
}
