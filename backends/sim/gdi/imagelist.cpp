// comctl32-style image lists and user32 icons of the stand-in.
#include "backends/sim/gdi/imagelist.h"

#include <algorithm>

#include "backends/sim/core/pressure.h"
#include "backends/sim/gdi/gdi_images.h"

namespace sim {
namespace {

HandleTable& Table() {
  return HandleTable::Instance();
}

struct ImageListObject {
  int cx = 0;
  int cy = 0;
  bool masked = false;
  std::vector<MaskedImage> images;
};

ImageListObject* List(HIMAGELIST h) {
  return Table().Get<ImageListObject>(h, Kind::ImageList);
}

// The images of destroyed icons, kept with their pixel buffers: a painter that takes an icon
// out of a list for every disabled entry and destroys it after the draw then reuses the same
// memory each time. Only the memory is reused; every icon still gets a handle of its own.
std::vector<MaskedImage>& SpareImages() {
  static std::vector<MaskedImage> spare;
  return spare;
}
constexpr std::size_t kMaxSpareImages = 16;

MaskedImage CopyOf(const MaskedImage& image) {
  std::vector<MaskedImage>& spare = SpareImages();
  if (spare.empty()) return image;
  MaskedImage copy = std::move(spare.back());
  spare.pop_back();
  copy = image;  // into the buffers it already has
  return copy;
}

}  // namespace

const MaskedImage* IconImage(HICON icon) {
  return Table().Get<MaskedImage>(icon, Kind::Icon);
}

HICON CreateIconFromImage(MaskedImage image) {
  if (image.width <= 0 || image.height <= 0) return 0;
  return Table().Add(Kind::Icon, MakeObject<MaskedImage>(std::move(image)));
}

namespace gdi {

void DrawMasked(DcObject& dc, const MaskedImage& image, int x, int y, int cx, int cy) {
  Surface& s = *dc.surface;
  for (int py = 0; py < cy; ++py)
    for (int px = 0; px < cx; ++px) {
      const int sx = px * image.width / cx, sy = py * image.height / cy;
      const std::size_t i = static_cast<std::size_t>(sy) * image.width + sx;
      if (image.opaque[i] && s.Contains(x + px, y + py)) s.At(x + px, y + py) = image.pixels[i];
    }
}

void DrawShape(DcObject& dc, const MaskedImage& image, int x, int y, int cx, int cy,
               COLORREF color) {
  Surface& s = *dc.surface;
  for (int py = 0; py < cy; ++py)
    for (int px = 0; px < cx; ++px) {
      const int sx = px * image.width / cx, sy = py * image.height / cy;
      const std::size_t i = static_cast<std::size_t>(sy) * image.width + sx;
      if (image.opaque[i] && image.pixels[i] != RGB(255, 255, 255) && s.Contains(x + px, y + py))
        s.At(x + px, y + py) = color;
    }
}

}  // namespace gdi
}  // namespace sim

using namespace sim;
using namespace sim::gdi;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int /*cInitial*/, int /*cGrow*/) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return 0;
  auto list = MakeObject<ImageListObject>();
  list->cx = cx;
  list->cy = cy;
  list->masked = flags & ILC_MASK;
  return Table().Add(Kind::ImageList, list);
}

// The stand-in's handles are its own 32-bit numbers, whatever width they are passed at.
HIMAGELIST ImageListFromPlatform(LONG_PTR platformHandle) {
  return static_cast<HIMAGELIST>(platformHandle);
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
  if (!List(himl)) return FALSE;
  return Table().Remove(himl) ? TRUE : FALSE;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  ImageListObject* list = List(himl);
  const BitmapObject* bm = Bitmap(hbmImage);
  if (!list || !bm) return -1;
  const Surface& s = *bm->surface;
  const int count = s.width / list->cx;
  if (count == 0) return -1;
  // CLR_DEFAULT takes the mask colour from the strip's top-left pixel.
  const COLORREF mask = crMask == CLR_DEFAULT ? s.Read(0, 0) : (crMask & 0x00FFFFFF);
  const int first = static_cast<int>(list->images.size());
  for (int n = 0; n < count; ++n) {
    MaskedImage image;
    image.width = list->cx;
    image.height = list->cy;
    image.pixels.assign(static_cast<std::size_t>(list->cx) * list->cy, 0);
    image.opaque.assign(image.pixels.size(), false);
    for (int y = 0; y < std::min(list->cy, s.height); ++y)
      for (int x = 0; x < list->cx; ++x) {
        const COLORREF c = s.Read(n * list->cx + x, y);
        const std::size_t i = static_cast<std::size_t>(y) * list->cx + x;
        // A list made without ILC_MASK keeps no mask: every pixel is drawn.
        const bool transparent = list->masked && c == mask;
        image.pixels[i] = transparent ? 0 : c;
        image.opaque[i] = !transparent;
      }
    list->images.push_back(std::move(image));
  }
  return first;
}

int ImageList_GetImageCount(HIMAGELIST himl) {
  const ImageListObject* list = List(himl);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  const ImageListObject* list = List(himl);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  const ImageListObject* list = List(himl);
  DcObject* dc = Dc(hdcDst);
  if (!list || !dc || i < 0 || i >= static_cast<int>(list->images.size())) return FALSE;
  if (CreationRefused(Creation::ImageListDraw)) return FALSE;
  const MaskedImage& image = list->images[static_cast<std::size_t>(i)];
  if (fStyle & ILD_MASK) {
    // The mask itself: black where the image is opaque, white elsewhere.
    MaskedImage mask = image;
    for (std::size_t p = 0; p < mask.pixels.size(); ++p) {
      mask.pixels[p] = image.opaque[p] ? RGB(0, 0, 0) : RGB(255, 255, 255);
      mask.opaque[p] = true;
    }
    DrawMasked(*dc, mask, x, y, image.width, image.height);
    return TRUE;
  }
  // The list's background colour is none, so a normal draw is transparent as well.
  DrawMasked(*dc, image, x, y, image.width, image.height);
  return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT /*flags*/) {
  const ImageListObject* list = List(himl);
  if (!list || i < 0 || i >= static_cast<int>(list->images.size())) return 0;
  if (CreationRefused(Creation::ImageListDraw)) return 0;
  return CreateIconFromImage(CopyOf(list->images[static_cast<std::size_t>(i)]));
}

BOOL DestroyIcon(HICON hIcon) {
  MaskedImage* image = Table().Get<MaskedImage>(hIcon, Kind::Icon);
  if (!image) return FALSE;
  std::vector<MaskedImage>& spare = SpareImages();
  if (spare.size() < kMaxSpareImages) {
    if (spare.capacity() == 0) spare.reserve(kMaxSpareImages);
    spare.push_back(std::move(*image));
  }
  return Table().Remove(hIcon) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  DcObject* dc = Dc(hDC);
  const MaskedImage* icon = IconImage(hIcon);
  if (!dc || !icon) return FALSE;
  DrawMasked(*dc, *icon, X, Y, icon->width, icon->height);
  return TRUE;
}
