// Object lifetime of the stand-in's GDI: creation of bitmaps, brushes and pens, stock objects,
// selection into DCs, deletion and GetObject.
#include "backends/sim/gdi/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "backends/sim/core/pressure.h"
#include "backends/sim/gdi/font_engine.h"
#include "qelvra10/platform/log_font.h"

namespace sim::gdi {
namespace {

HandleTable& Table() {
  return HandleTable::Instance();
}

// Stock objects exist once per desktop and are made on first use.
struct StockObjects {
  HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
  HBITMAP defaultBitmap = 0;
};
StockObjects& Stock() {
  static StockObjects stock;
  return stock;
}

const bool kResetRegistered = [] {
  Table().OnReset([] { Stock() = StockObjects{}; });
  return true;
}();

HBRUSH MakeStockBrush(BrushKind kind, COLORREF color) {
  auto b = MakeObject<BrushObject>();
  b->kind = kind;
  b->color = color;
  b->stock = true;
  return Table().AddUncounted(Kind::Brush, b);
}

HPEN MakeStockPen(bool null, COLORREF color) {
  auto p = MakeObject<PenObject>();
  p->null = null;
  p->color = color;
  p->stock = true;
  return Table().AddUncounted(Kind::Pen, p);
}

HFONT MakeStockFont(const LOGFONT& lf) {
  auto f = MakeObject<FontObject>();
  f->logFont = lf;
  f->instance = ResolveFont(lf);
  f->stock = true;
  return Table().AddUncounted(Kind::Font, f);
}

HGDIOBJ MakeStock(int i) {
  switch (i) {
    case WHITE_BRUSH:
      return MakeStockBrush(BrushKind::Solid, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
      return MakeStockBrush(BrushKind::Solid, RGB(192, 192, 192));
    case GRAY_BRUSH:
      return MakeStockBrush(BrushKind::Solid, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
      return MakeStockBrush(BrushKind::Solid, RGB(64, 64, 64));
    case BLACK_BRUSH:
      return MakeStockBrush(BrushKind::Solid, RGB(0, 0, 0));
    case NULL_BRUSH:
      return MakeStockBrush(BrushKind::Null, 0);
    case WHITE_PEN:
      return MakeStockPen(false, RGB(255, 255, 255));
    case BLACK_PEN:
      return MakeStockPen(false, RGB(0, 0, 0));
    case NULL_PEN:
      return MakeStockPen(true, 0);
    case SYSTEM_FONT:
      return MakeStockFont(MakeLogFont(u"System", 16, FW_BOLD));
    case DEFAULT_GUI_FONT:
      return MakeStockFont(MakeLogFont(u"MS Sans Serif", -11));
    default:
      return 0;
  }
}

// Selection counts keep DeleteObject from freeing what a DC still draws with.
int* SelectionCount(HGDIOBJ h) {
  if (auto* b = Brush(h)) return &b->selections;
  if (auto* p = Pen(h)) return &p->selections;
  if (auto* f = Font(h)) return &f->selections;
  return nullptr;
}

}  // namespace

void Surface::Resize(int w, int h, COLORREF fill) {
  if (w == width && h == height) return;
  std::vector<COLORREF> next(static_cast<std::size_t>(w) * h, fill);
  for (int y = 0; y < std::min(h, height); ++y)
    std::copy_n(&pixels[static_cast<std::size_t>(y) * width], std::min(w, width),
                &next[static_cast<std::size_t>(y) * w]);
  pixels = std::move(next);
  width = w;
  height = h;
}

DcObject* Dc(HDC hdc) {
  return Table().Get<DcObject>(hdc, Kind::DC);
}
BitmapObject* Bitmap(HBITMAP h) {
  return Table().Get<BitmapObject>(h, Kind::Bitmap);
}
BrushObject* Brush(HBRUSH h) {
  return Table().Get<BrushObject>(h, Kind::Brush);
}
PenObject* Pen(HPEN h) {
  return Table().Get<PenObject>(h, Kind::Pen);
}
FontObject* Font(HFONT h) {
  return Table().Get<FontObject>(h, Kind::Font);
}

ResolvedBrush ResolveBrush(HBRUSH h) {
  ResolvedBrush r;
  // FillRect takes a system colour index + 1 in place of a brush, as the platform does.
  if (h > 0 && h <= COLOR_MENUBAR + 1) {
    r.kind = BrushKind::Solid;
    r.color = GetSysColor(h - 1);
    return r;
  }
  const BrushObject* b = Brush(h);
  if (!b) return r;
  r.kind = b->kind;
  r.color = b->kind == BrushKind::SysColor ? GetSysColor(b->sysColorIndex) : b->color;
  if (b->kind == BrushKind::SysColor) r.kind = BrushKind::Solid;
  if (b->kind == BrushKind::Pattern) r.pattern = &b->pattern;
  return r;
}

HBITMAP AddBitmap(std::shared_ptr<Surface> surface) {
  auto b = MakeObject<BitmapObject>();
  b->surface = std::move(surface);
  return Table().Add(Kind::Bitmap, b);
}

std::shared_ptr<Surface> MonochromeSurface(int cx, int cy) {
  auto s = std::make_shared<Surface>(cx, cy, RGB(0, 0, 0));
  s->monochrome = true;
  return s;
}

HBITMAP DefaultBitmap() {
  HBITMAP& h = Stock().defaultBitmap;
  if (!Table().Contains(h, Kind::Bitmap)) {
    auto b = MakeObject<BitmapObject>();
    b->surface = MonochromeSurface(1, 1);
    b->stock = true;
    h = Table().AddUncounted(Kind::Bitmap, b);
  }
  return h;
}

// Stock colour brushes for the system colours live in settings.cpp (GetSysColorBrush).
HBRUSH MakeSysColorBrush(int index) {
  auto b = MakeObject<BrushObject>();
  b->kind = BrushKind::SysColor;
  b->sysColorIndex = index;
  b->stock = true;
  return Table().AddUncounted(Kind::Brush, b);
}

// The system colour brushes, made on first request, one per colour and desktop: a new desktop
// gets new ones, since the old handles died with the old table.
constexpr int kSysColorCount = COLOR_MENUBAR + 1;
std::array<HBRUSH, kSysColorCount>& SysColorBrushes() {
  static std::array<HBRUSH, kSysColorCount> brushes{};
  return brushes;
}

const bool kSysColorBrushesReset = [] {
  Table().OnReset([] { SysColorBrushes().fill(0); });
  return true;
}();

}  // namespace sim::gdi

using namespace sim;
using namespace sim::gdi;

HGDIOBJ GetStockObject(int i) {
  if (i < 0 || i > DEFAULT_GUI_FONT) return 0;
  HGDIOBJ& slot = Stock().objects[i];
  if (!Table().Contains(slot)) slot = MakeStock(i);
  return slot;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (hdc != 0 && !Dc(hdc)) return 0;
  if (CreationRefused(Creation::Bitmap)) return 0;
  if (cx < 0 || cy < 0) return 0;
  // A zero-size request gives the platform's 1 x 1 placeholder rather than a failure.
  if (cx == 0 || cy == 0) cx = cy = 1;
  if (static_cast<long long>(cx) * cy > (1LL << 26)) return 0;
  // The new bitmap has the format of what the DC draws on: a memory DC that still holds its
  // 1 x 1 default (or any 1-bit bitmap) gives a monochrome one.
  const DcObject* dc = hdc != 0 ? Dc(hdc) : nullptr;
  if (dc != nullptr && dc->surface->monochrome) return AddBitmap(MonochromeSurface(cx, cy));
  return AddBitmap(std::make_shared<Surface>(cx, cy, RGB(0, 0, 0)));
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1) return 0;
  if (nBitCount != 1 && nBitCount != 32) return 0;
  if (CreationRefused(Creation::Bitmap)) return 0;
  if (static_cast<long long>(nWidth) * nHeight > (1LL << 26)) return 0;
  auto s = nBitCount == 1 ? MonochromeSurface(nWidth, nHeight)
                          : std::make_shared<Surface>(nWidth, nHeight, RGB(0, 0, 0));
  if (lpBits) {
    const auto* bytes = static_cast<const std::uint8_t*>(lpBits);
    if (nBitCount == 32) {
      for (std::size_t i = 0; i < s->pixels.size(); ++i) {
        COLORREF c;
        std::memcpy(&c, bytes + i * 4, 4);
        s->pixels[i] = c & 0x00FFFFFF;
      }
    } else {
      // Monochrome rows are padded to 16 bits; a set bit is white.
      const int stride = (nWidth + 15) / 16 * 2;
      for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
          const bool set = bytes[y * stride + x / 8] & (0x80 >> (x % 8));
          s->At(x, y) = set ? RGB(255, 255, 255) : RGB(0, 0, 0);
        }
    }
  }
  return AddBitmap(std::move(s));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  if (CreationRefused(Creation::Brush)) return 0;
  auto b = MakeObject<BrushObject>();
  b->color = color & 0x00FFFFFF;
  return Table().Add(Kind::Brush, b);
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
  const BitmapObject* bm = Bitmap(hbm);
  if (!bm || CreationRefused(Creation::Brush)) return 0;
  auto b = MakeObject<BrushObject>();
  b->kind = BrushKind::Pattern;
  // The brush keeps its own copy: the bitmap may be deleted while the brush lives. A bitmap
  // smaller than 8 x 8 repeats within the pattern.
  const Surface& s = *bm->surface;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) b->pattern[y * 8 + x] = s.Read(x % s.width, y % s.height);
  return Table().Add(Kind::Brush, b);
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (CreationRefused(Creation::Pen)) return 0;
  auto p = MakeObject<PenObject>();
  p->style = iStyle;
  p->width = std::max(1, cWidth);
  p->color = color & 0x00FFFFFF;
  p->null = iStyle == 5;  // PS_NULL
  return Table().Add(Kind::Pen, p);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DcObject* dc = Dc(hdc);
  if (!dc) return 0;
  HGDIOBJ* slot = nullptr;
  switch (Table().KindOf(h)) {
    case Kind::Bitmap: {
      BitmapObject* bm = Bitmap(h);
      // Only memory DCs hold bitmaps, and a bitmap is in one DC at a time.
      if (dc->fromGetDC) return 0;
      if (!bm->stock && bm->selectedIn != 0 && bm->selectedIn != hdc) return 0;
      const HBITMAP previous = dc->bitmap;
      if (previous == h) return previous;
      if (BitmapObject* old = Bitmap(previous); old && !old->stock) old->selectedIn = 0;
      if (!bm->stock) bm->selectedIn = hdc;
      dc->bitmap = h;
      dc->surface = bm->surface;
      return previous;
    }
    case Kind::Brush:
      slot = &dc->brush;
      break;
    case Kind::Pen:
      slot = &dc->pen;
      break;
    case Kind::Font:
      slot = &dc->font;
      break;
    default:
      return 0;
  }
  const HGDIOBJ previous = *slot;
  if (int* n = SelectionCount(previous)) --*n;
  if (int* n = SelectionCount(h)) ++*n;
  *slot = h;
  return previous;
}

BOOL DeleteObject(HGDIOBJ ho) {
  switch (Table().KindOf(ho)) {
    case Kind::Bitmap:
      if (Bitmap(ho)->stock) return TRUE;
      if (Bitmap(ho)->selectedIn != 0) return FALSE;
      break;
    case Kind::Brush:
      if (Brush(ho)->stock) return TRUE;
      if (Brush(ho)->selections > 0) return FALSE;
      break;
    case Kind::Pen:
      if (Pen(ho)->stock) return TRUE;
      if (Pen(ho)->selections > 0) return FALSE;
      break;
    case Kind::Font:
      if (Font(ho)->stock) return TRUE;
      if (Font(ho)->selections > 0) return FALSE;
      break;
    default:
      return FALSE;
  }
  return Table().Remove(ho) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ h, int c, void* pv) {
  if (const BitmapObject* bm = Bitmap(h)) {
    constexpr int kFull = static_cast<int>(sizeof(BITMAP));
    // The record up to bmBitsPixel is what callers read; a buffer that ends before it fails.
    constexpr int kMinimum = static_cast<int>(offsetof(BITMAP, bmBits));
    if (!pv) return kFull;
    if (c < kMinimum) return 0;
    BITMAP b;
    b.bmWidth = bm->surface->width;
    b.bmHeight = bm->surface->height;
    const bool mono = bm->surface->monochrome;
    // Monochrome rows are padded to 16 bits.
    b.bmWidthBytes = mono ? (bm->surface->width + 15) / 16 * 2 : bm->surface->width * 4;
    b.bmPlanes = 1;
    b.bmBitsPixel = mono ? 1 : 32;
    const int n = std::min(c, kFull);
    std::memcpy(pv, &b, static_cast<std::size_t>(n));
    return n;
  }
  if (const FontObject* f = Font(h)) {
    constexpr int kFull = static_cast<int>(sizeof(LOGFONT));
    if (!pv) return kFull;
    if (c <= 0) return 0;
    const int n = std::min(c, kFull);
    std::memcpy(pv, &f->logFont, static_cast<std::size_t>(n));
    return n;
  }
  return 0;
}

HBRUSH GetSysColorBrush(int nIndex) {
  if (nIndex < 0 || nIndex >= kSysColorCount) return 0;
  HBRUSH& h = SysColorBrushes()[static_cast<std::size_t>(nIndex)];
  // The brush follows later colour changes, as the platform's system brushes do.
  if (!Table().Contains(h, Kind::Brush)) h = MakeSysColorBrush(nIndex);
  return h;
}
