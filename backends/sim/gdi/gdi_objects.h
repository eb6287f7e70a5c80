// The stand-in's GDI objects as the handle table stores them: surfaces of 32-bit pixels,
// bitmaps, brushes, pens, fonts and device contexts. Shared by the sim/ GDI sources only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "backends/sim/core/handles.h"
#include "qelvra10/platform/win_gdi.h"

namespace sim::gdi {

class FontInstance;

// A raster of COLORREF pixels (0x00BBGGRR), row by row from the top. A monochrome surface
// (a 1-bit bitmap's) keeps what is drawn on it as it comes and reads every pixel as black or
// white, whichever is nearer.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  bool monochrome = false;

  Surface(int w, int h, COLORREF fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  COLORREF& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The pixel as the surface's format holds it.
  COLORREF Read(std::size_t i) const { return monochrome ? ToMono(pixels[i]) : pixels[i]; }
  COLORREF Read(int x, int y) const { return Read(static_cast<std::size_t>(y) * width + x); }
  static COLORREF ToMono(COLORREF c) {
    const unsigned sum = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
    return sum >= 3 * 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  // Keeps the overlapping top-left part of the old content.
  void Resize(int w, int h, COLORREF fill);
};

struct BitmapObject {
  std::shared_ptr<Surface> surface;
  HDC selectedIn = 0;  // a bitmap lives in at most one DC at a time
  bool stock = false;  // the 1 x 1 default bitmap of every memory DC
};

enum class BrushKind { Solid, Pattern, SysColor, Null };
struct BrushObject {
  BrushKind kind = BrushKind::Solid;
  COLORREF color = 0;
  int sysColorIndex = 0;  // SysColor brushes follow the current setting
  std::array<COLORREF, 64> pattern{};
  bool stock = false;  // stock and system brushes are never deleted
  int selections = 0;
};

struct PenObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  bool null = false;
  bool stock = false;
  int selections = 0;
};

struct FontObject {
  LOGFONT logFont;
  const FontInstance* instance = nullptr;  // owned by the font engine's cache
  bool stock = false;
  int selections = 0;
};

struct DcObject {
  std::shared_ptr<Surface> surface;
  HBITMAP bitmap = 0;  // memory DCs only
  HBRUSH brush = 0;
  HPEN pen = 0;
  HFONT font = 0;
  HWND window = 0;  // DCs from GetDC
  bool fromGetDC = false;
  int bkMode = OPAQUE;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  POINT position;
  POINT brushOrigin;
};

DcObject* Dc(HDC hdc);
BitmapObject* Bitmap(HBITMAP h);
BrushObject* Brush(HBRUSH h);
PenObject* Pen(HPEN h);
FontObject* Font(HFONT h);

// A brush that FillRect accepts: a handle, or a system colour index + 1 as the platform allows.
struct ResolvedBrush {
  BrushKind kind = BrushKind::Null;
  COLORREF color = 0;
  const std::array<COLORREF, 64>* pattern = nullptr;
};
ResolvedBrush ResolveBrush(HBRUSH h);
// The colour a brush paints at surface pixel (x, y) of a DC whose brush origin is org.
inline COLORREF BrushColorAt(const ResolvedBrush& b, int x, int y, POINT org) {
  if (b.kind != BrushKind::Pattern) return b.color;
  const int px = ((x - org.x) % 8 + 8) % 8;
  const int py = ((y - org.y) % 8 + 8) % 8;
  return (*b.pattern)[static_cast<std::size_t>(py * 8 + px)];
}

HBITMAP AddBitmap(std::shared_ptr<Surface> surface);
// A 1-bit black surface of cx x cy.
std::shared_ptr<Surface> MonochromeSurface(int cx, int cy);
HBRUSH MakeSysColorBrush(int index);
// The surface a window's DCs draw on, sized to the window (hwnd 0: the screen); null for a
// window that is gone.
std::shared_ptr<Surface> WindowSurface(HWND hwnd);
// How many surfaces are kept: the screen's and those of live windows that were drawn on.
std::size_t WindowSurfaceCount();

// Fills [left, right) x [top, bottom) of the DC's surface, clipped to it.
void FillSurfaceRect(DcObject& dc, RECT r, const ResolvedBrush& brush);
// Blends a colour into a pixel with coverage 0..255 (antialiased glyph edges).
inline void Blend(COLORREF& dst, COLORREF src, unsigned coverage) {
  if (coverage >= 255) {
    dst = src;
    return;
  }
  auto mix = [&](int shift) {
    const unsigned d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
    return ((d * (255 - coverage) + s * coverage + 127) / 255) << shift;
  };
  dst = mix(0) | mix(8) | mix(16);
}
// The 1 x 1 bitmap a new memory DC holds (one per desktop, not counted).
HBITMAP DefaultBitmap();

}  // namespace sim::gdi
