// PNG files through libpng's simplified interface.
#include "testhost/user/png.h"

#include <png.h>

#include "backends/sim/gdi/gdi_objects.h"

namespace testhost {

std::optional<sim::Pixels> ReadPixels(Long dcOrBitmap) {
  std::shared_ptr<sim::gdi::Surface> surface;
  if (const sim::gdi::DcObject* dc = sim::gdi::Dc(dcOrBitmap))
    surface = dc->surface;
  else if (const sim::gdi::BitmapObject* bm = sim::gdi::Bitmap(dcOrBitmap))
    surface = bm->surface;
  if (!surface) return std::nullopt;
  sim::Pixels pixels{surface->width, surface->height, surface->pixels};
  if (surface->monochrome) {
    for (std::size_t i = 0; i < pixels.data.size(); ++i) pixels.data[i] = surface->Read(i);
  }
  return pixels;
}

bool SavePng(const sim::Pixels& pixels, const std::string& path) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.data.size() != static_cast<std::size_t>(pixels.width) * pixels.height)
    return false;
  std::vector<png_byte> rgb(pixels.data.size() * 3);
  for (std::size_t i = 0; i < pixels.data.size(); ++i) {
    rgb[i * 3] = GetRValue(pixels.data[i]);
    rgb[i * 3 + 1] = GetGValue(pixels.data[i]);
    rgb[i * 3 + 2] = GetBValue(pixels.data[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

bool SavePng(Long dcOrBitmap, const std::string& path) {
  auto pixels = ReadPixels(dcOrBitmap);
  return pixels && SavePng(*pixels, path);
}

std::optional<sim::Pixels> LoadPngPixels(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // Transparency is flattened onto white, the colour a picture box starts with.
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  sim::Pixels p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.data.resize(static_cast<std::size_t>(p.width) * p.height);
  for (std::size_t i = 0; i < p.data.size(); ++i)
    p.data[i] = RGB(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  png_image_free(&image);
  return p;
}

}  // namespace testhost
