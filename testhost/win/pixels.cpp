// Pictures of bitmaps and DCs on Windows, read back through GDI: a bitmap selected into a
// memory DC of its own, a DC's surface by the bitmap it holds.
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/testhost/host/png.h"

namespace sim {

namespace {

std::optional<Pixels> ReadBitmap(HBITMAP bm, HDC from) {
  BITMAP info{};
  if (GetObject(bm, sizeof info, &info) == 0) return std::nullopt;
  Pixels p{info.bmWidth, info.bmHeight, {}};
  p.data.reserve(static_cast<std::size_t>(p.width) * p.height);
  const HDC mem = from ? from : CreateCompatibleDC(0);
  const HGDIOBJ old = from ? 0 : SelectObject(mem, bm);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.data.push_back(GetPixel(mem, x, y));
  if (!from) {
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  return p;
}

}  // namespace

std::optional<Pixels> ReadPixels(Long dcOrBitmap) {
  BITMAP info{};
  if (GetObject(dcOrBitmap, sizeof info, &info) > 0) return ReadBitmap(dcOrBitmap, 0);
  // A DC: the bitmap it holds, taken out for a moment to learn its size.
  const HBITMAP probe = CreateBitmap(1, 1, 1, 1, nullptr);
  const HGDIOBJ held = SelectObject(dcOrBitmap, probe);
  std::optional<Pixels> p;
  if (held) {
    SelectObject(dcOrBitmap, held);
    BITMAP heldInfo{};
    if (GetObject(held, sizeof heldInfo, &heldInfo) > 0) p = ReadBitmap(held, dcOrBitmap);
  }
  DeleteObject(probe);
  return p;
}

}  // namespace sim
