// PNG files on Windows, through the platform's own codecs (host_system_picture.cpp).
#include "testhost/user/png.h"

#include "testhost/win/host_system.h"

namespace sim {

bool SavePng(const Pixels& pixels, const std::string& path) {
  return qelvra::hostsys::WritePngFile(path, pixels.width, pixels.height, pixels.data);
}

bool SavePng(Long dcOrBitmap, const std::string& path) {
  const std::optional<Pixels> pixels = ReadPixels(dcOrBitmap);
  return pixels && SavePng(*pixels, path);
}

std::optional<Pixels> LoadPngPixels(const std::string& path) {
  Pixels pixels;
  if (!qelvra::hostsys::ReadPngFile(path, &pixels.width, &pixels.height, &pixels.data))
    return std::nullopt;
  return pixels;
}

}  // namespace sim
