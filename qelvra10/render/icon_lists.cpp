#include "qelvra10/render/icon_lists.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qelvra10/render/gdi_raii.h"

namespace qelvra {
namespace {

// What the images are drawn on before they are read back: whatever shows of it is the
// transparent part. The scaled images carry it as their mask colour.
constexpr COLORREF kMaskColor = RGB(255, 0, 255);

struct Candidate {
  HIMAGELIST list = 0;
  int height = 0;
};

// The source's pixels of one image, read back with the mask colour where it is transparent.
class SourceImage {
 public:
  SourceImage(int width, int height) : width_(width), height_(height) {
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  void Read(HDC dc) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) pixels_[Index(x, y)] = GetPixel(dc, x, y);
  }
  // The colour at a point between pixel centres, weighing the four around it by their
  // distance and leaving out transparent ones; mask colour where less than half is opaque.
  COLORREF Sample(double sx, double sy) const {
    const int x0 = static_cast<int>(std::floor(sx));
    const int y0 = static_cast<int>(std::floor(sy));
    const double fx = sx - x0;
    const double fy = sy - y0;
    double r = 0, g = 0, b = 0, coverage = 0;
    for (int dy = 0; dy <= 1; ++dy) {
      for (int dx = 0; dx <= 1; ++dx) {
        const double w = (dx != 0 ? fx : 1 - fx) * (dy != 0 ? fy : 1 - fy);
        if (w <= 0) continue;
        const COLORREF c = At(x0 + dx, y0 + dy);
        if (c == kMaskColor || c == CLR_INVALID) continue;
        r += w * GetRValue(c);
        g += w * GetGValue(c);
        b += w * GetBValue(c);
        coverage += w;
      }
    }
    if (coverage < 0.5) return kMaskColor;
    const auto channel = [coverage](double v) {
      return static_cast<BYTE>(std::lround(std::min(255.0, v / coverage)));
    };
    const COLORREF out = RGB(channel(r), channel(g), channel(b));
    // An opaque pixel must never read as the mask.
    return out == kMaskColor ? RGB(254, 0, 255) : out;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  COLORREF At(int x, int y) const {
    // Beyond the edge the edge pixel repeats.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[Index(x, y)];
  }
  int width_;
  int height_;
  std::vector<COLORREF> pixels_;
};

}  // namespace

HIMAGELIST ScaledImageList(HIMAGELIST list, Long height) {
  int cx = 0, cy = 0;
  if (height <= 0 || ImageList_GetIconSize(list, &cx, &cy) == 0 || cx <= 0 || cy <= 0) return 0;
  const int count = ImageList_GetImageCount(list);
  if (count <= 0) return 0;
  const int width =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(cx) * height / cy)));

  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  const GdiObject bitmap(CreateCompatibleBitmap(screen, cx, cy));
  ReleaseDC(0, screen);
  if (dc == 0 || !bitmap) {
    if (dc != 0) DeleteDC(dc);
    return 0;
  }
  const GdiObject mask(CreateSolidBrush(kMaskColor));
  std::vector<COLORREF> strip(static_cast<std::size_t>(width) * static_cast<std::size_t>(count) *
                              static_cast<std::size_t>(height));
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(count);
  {
    const ScopedSelect select(dc, bitmap.get());
    SourceImage source(cx, cy);
    const RECT all{0, 0, cx, cy};
    for (int i = 0; i < count; ++i) {
      FillRect(dc, &all, mask.get());
      ImageList_Draw(list, i, dc, 0, 0, ILD_TRANSPARENT);
      source.Read(dc);
      for (int y = 0; y < height; ++y) {
        // Pixel centres of the target mapped onto the source's.
        const double sy = (y + 0.5) * cy / height - 0.5;
        for (int x = 0; x < width; ++x) {
          const double sx = (x + 0.5) * cx / width - 0.5;
          strip[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(i * width + x)] =
              source.Sample(sx, sy);
        }
      }
    }
  }
  DeleteDC(dc);

  const HIMAGELIST scaled = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, count, 0);
  if (scaled == 0) return 0;
  // Written pixel by pixel into a bitmap of the screen's kind, which every backend reads back
  // the same way.
  const HDC screenDc = GetDC(0);
  const GdiObject images(CreateCompatibleBitmap(screenDc, width * count, height));
  ReleaseDC(0, screenDc);
  if (images) {
    const HDC target = CreateCompatibleDC(0);
    {
      const ScopedSelect select(target, images.get());
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * count; ++x)
          SetPixel(target, x, y,
                   strip[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)]);
    }
    DeleteDC(target);
  }
  if (!images || ImageList_AddMasked(scaled, images.get(), kMaskColor) < 0) {
    ImageList_Destroy(scaled);
    return 0;
  }
  return scaled;
}

void ChooseIconList(RenderState& render) {
  if (render.m_hScaledIcons != 0) {
    ImageList_Destroy(render.m_hScaledIcons);
    render.m_hScaledIcons = 0;
  }
  // One list at 96 DPI is drawn as it is, whatever its size (IconList() gives it).
  if (render.m_lDpi == USER_DEFAULT_SCREEN_DPI && render.m_hSizedImageLists.empty()) {
    render.m_hIconList = render.m_hImageList;
    return;
  }
  const Long size = render.IconSize();
  Candidate under;  // the largest icons not above the size
  Candidate over;   // the smallest above it, for when every list is larger
  const auto consider = [&](HIMAGELIST list) {
    int cx = 0, cy = 0;
    if (list == 0 || ImageList_GetIconSize(list, &cx, &cy) == 0 || cy <= 0) return;
    if (cy <= size) {
      if (cy > under.height) under = Candidate{list, cy};
    } else if (over.list == 0 || cy < over.height) {
      over = Candidate{list, cy};
    }
  };
  consider(render.m_hImageList);
  for (const HIMAGELIST list : render.m_hSizedImageLists) consider(list);
  const Candidate chosen = under.list != 0 ? under : over;
  render.m_hIconList = chosen.list;
  if (chosen.list == 0 || chosen.height == size) return;
  render.m_hScaledIcons = ScaledImageList(chosen.list, size);
  // Without a scaled copy the chosen list still shows its icons, at its own size.
  if (render.m_hScaledIcons != 0) render.m_hIconList = render.m_hScaledIcons;
}

}  // namespace qelvra
