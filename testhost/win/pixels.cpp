// Pictures of bitmaps and DCs on Windows, read back through the platform's conversion of a
// bitmap to 32-bit pixels; a DC's surface is the bitmap it holds.
#include "qelvra10/platform/win_gdi.h"
#include "testhost/user/png.h"
#include "testhost/win/host_system.h"

namespace testhost {

namespace {

std::optional<sim::Pixels> ReadBitmap(HBITMAP bm) {
  sim::Pixels p;
  if (!qelvra::hostsys::ReadBitmap(static_cast<qelvra::hostsys::Handle>(bm), &p.width, &p.height,
                                   &p.data))
    return std::nullopt;
  return p;
}

}  // namespace

std::optional<sim::Pixels> ReadPixels(Long dcOrBitmap) {
  BITMAP info{};
  if (GetObject(dcOrBitmap, sizeof info, &info) > 0) return ReadBitmap(dcOrBitmap);
  // A DC: the bitmap it holds, taken out while it is read.
  const HBITMAP probe = CreateBitmap(1, 1, 1, 1, nullptr);
  const HGDIOBJ held = SelectObject(dcOrBitmap, probe);
  std::optional<sim::Pixels> p;
  if (held) {
    p = ReadBitmap(held);
    SelectObject(dcOrBitmap, held);
  }
  DeleteObject(probe);
  return p;
}

}  // namespace testhost
