// PNG files on Windows, through the platform's own codecs (host_system_picture.cpp).
#include "testhost/user/png.h"

#include "testhost/win/host_system.h"

namespace testhost {

bool SavePng(const sim::Pixels& pixels, const std::string& path) {
  return qelvra::hostsys::WritePngFile(path, pixels.width, pixels.height, pixels.data);
}

bool SavePng(Long dcOrBitmap, const std::string& path) {
  const std::optional<sim::Pixels> pixels = ReadPixels(dcOrBitmap);
  return pixels && SavePng(*pixels, path);
}

std::optional<sim::Pixels> LoadPngPixels(const std::string& path) {
  sim::Pixels pixels;
  if (!qelvra::hostsys::ReadPngFile(path, &pixels.width, &pixels.height, &pixels.data))
    return std::nullopt;
  return pixels;
}

}  // namespace testhost
