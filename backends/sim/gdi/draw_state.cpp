// DrawState: images and text in the normal, disabled (embossed), mono and union looks.
#include <string_view>

#include "backends/sim/gdi/gdi_images.h"

namespace sim::gdi {
namespace {

// The source of a DrawState call as a masked image: icons as they are (read in place, so a
// painter's disabled icon costs no copy), bitmaps fully opaque, and callback drawings on a
// white surface with white read as transparent; the last two are made in out. nullptr when
// there is nothing to draw.
const MaskedImage* SourceImage(HDC hdc, DRAWSTATEPROC callback, LPARAM lData, WPARAM wData,
                               UINT type, int cx, int cy, MaskedImage& out) {
  switch (type) {
    case DST_ICON:
      return IconImage(static_cast<HICON>(lData));
    case DST_BITMAP: {
      const BitmapObject* bm = Bitmap(static_cast<HBITMAP>(lData));
      if (!bm) return nullptr;
      out.width = bm->surface->width;
      out.height = bm->surface->height;
      out.pixels.resize(bm->surface->pixels.size());
      for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = bm->surface->Read(i);
      out.opaque.assign(out.pixels.size(), true);
      return &out;
    }
    case DST_COMPLEX: {
      if (!callback || cx <= 0 || cy <= 0) return nullptr;
      HDC mem = CreateCompatibleDC(hdc);
      HBITMAP bm = CreateCompatibleBitmap(hdc, cx, cy);
      const HGDIOBJ old = SelectObject(mem, bm);
      RECT all{0, 0, cx, cy};
      FillRect(mem, &all, GetStockObject(WHITE_BRUSH));
      const DcObject* source = Dc(hdc);
      SetTextColor(mem, source->textColor);
      SetBkMode(mem, TRANSPARENT);
      SelectObject(mem, source->font);
      const BOOL ok = callback(mem, lData, wData, cx, cy);
      const Surface& s = *Dc(mem)->surface;
      out.width = cx;
      out.height = cy;
      out.pixels = s.pixels;
      out.opaque.resize(out.pixels.size());
      for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.opaque[i] = out.pixels[i] != RGB(255, 255, 255);
      SelectObject(mem, GetStockObject(SYSTEM_FONT));
      SelectObject(mem, old);
      DeleteObject(bm);
      DeleteDC(mem);
      return ok != FALSE ? &out : nullptr;
    }
    default:
      return nullptr;
  }
}

BOOL DrawStateText(HDC hdc, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy, UINT type,
                   UINT state) {
  DcObject* dc = Dc(hdc);
  const auto* text = reinterpret_cast<const char16_t*>(lData);
  if (!dc || !text) return FALSE;
  const int length =
      wData ? static_cast<int>(wData) : static_cast<int>(std::u16string_view(text).size());
  const UINT format = DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0);
  if (cx == 0 || cy == 0) {
    RECT size{0, 0, 0, 0};
    DrawText(hdc, text, length, &size, format | DT_CALCRECT);
    if (cx == 0) cx = size.right;
    if (cy == 0) cy = size.bottom;
  }
  if (!(state & DSS_DISABLED)) {
    RECT r{x, y, x + cx, y + cy};
    return DrawText(hdc, text, length, &r, format) != 0;
  }
  // Disabled text: highlight one pixel right and down, then shadow in place.
  const COLORREF oldText = dc->textColor;
  const int oldMode = dc->bkMode;
  dc->bkMode = TRANSPARENT;
  RECT lit{x + 1, y + 1, x + 1 + cx, y + 1 + cy};
  dc->textColor = GetSysColor(COLOR_3DHILIGHT);
  DrawText(hdc, text, length, &lit, format);
  RECT shade{x, y, x + cx, y + cy};
  dc->textColor = GetSysColor(COLOR_3DSHADOW);
  DrawText(hdc, text, length, &shade, format);
  dc->textColor = oldText;
  dc->bkMode = oldMode;
  return TRUE;
}

}  // namespace
}  // namespace sim::gdi

using namespace sim;
using namespace sim::gdi;

BOOL DrawState(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData,
               int x, int y, int cx, int cy, UINT uFlags) {
  DcObject* dc = Dc(hdc);
  if (!dc) return FALSE;
  const UINT type = uFlags & 0x000F;
  const UINT state = uFlags & 0xFFF0;
  if (type == DST_TEXT || type == DST_PREFIXTEXT)
    return DrawStateText(hdc, lData, wData, x, y, cx, cy, type, state);
  MaskedImage made;
  const MaskedImage* source = SourceImage(hdc, qfnCallBack, lData, wData, type, cx, cy, made);
  if (!source) return FALSE;
  const MaskedImage& image = *source;
  if (cx <= 0) cx = image.width;
  if (cy <= 0) cy = image.height;
  if (state & DSS_DISABLED) {
    // The embossed look: the shape in the 3-D highlight one pixel right and down, then in the
    // 3-D shadow in place.
    DrawShape(*dc, image, x + 1, y + 1, cx, cy, GetSysColor(COLOR_3DHILIGHT));
    DrawShape(*dc, image, x, y, cx, cy, GetSysColor(COLOR_3DSHADOW));
  } else if (state & DSS_MONO) {
    const ResolvedBrush brush = ResolveBrush(hbrFore);
    DrawShape(*dc, image, x, y, cx, cy,
              brush.kind == BrushKind::Null ? dc->textColor : brush.color);
  } else {
    DrawMasked(*dc, image, x, y, cx, cy);
    if (state & DSS_UNION) {
      // Half of the image's pixels in the highlight colour, as a selected image shows.
      Surface& s = *dc->surface;
      const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
      for (int py = 0; py < cy; ++py)
        for (int px = 0; px < cx; ++px) {
          const std::size_t i = static_cast<std::size_t>(py * image.height / cy) * image.width +
                                px * image.width / cx;
          if ((px + py) % 2 == 0 && image.opaque[i] && s.Contains(x + px, y + py))
            s.At(x + px, y + py) = highlight;
        }
    }
  }
  return TRUE;
}
