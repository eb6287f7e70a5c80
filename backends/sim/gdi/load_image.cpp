// LoadImage for the library's bitmap resources (resources/bitmaps.h), with the loader's
// stretching and its LR_LOADMAP3DCOLORS mapping of the resource greys.
#include "backends/sim/core/library.h"
#include "backends/sim/core/pressure.h"
#include "backends/sim/gdi/gdi_objects.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/resources/bitmaps.h"
#include "qelvra10/resources/classic_palette.h"

namespace sim {
namespace {

using namespace palette;

COLORREF Map3D(COLORREF c) {
  switch (c) {
    case kSilver:
      return GetSysColor(COLOR_3DFACE);
    case kGrey:
      return GetSysColor(COLOR_3DSHADOW);
    case kLight:
      return GetSysColor(COLOR_3DLIGHT);
    default:
      return c;
  }
}

}  // namespace
}  // namespace sim

using namespace sim;

HANDLE LoadImage(HINSTANCE hInst, Long resourceId, UINT type, int cx, int cy, UINT fuLoad) {
  if (hInst != kLibraryInstance || type != IMAGE_BITMAP || cx < 0 || cy < 0) return 0;
  auto pixels = qelvra::ResourceBitmap(resourceId);
  if (!pixels || CreationRefused(Creation::Bitmap)) return 0;
  // A requested size stretches the picture, nearest pixel, as the loader does.
  const int w = cx ? cx : pixels->width;
  const int h = cy ? cy : pixels->height;
  auto surface = std::make_shared<gdi::Surface>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = pixels->At(x * pixels->width / w, y * pixels->height / h);
      surface->At(x, y) = fuLoad & LR_LOADMAP3DCOLORS ? Map3D(c) : c;
    }
  return gdi::AddBitmap(std::move(surface));
}
