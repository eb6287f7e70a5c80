// Pictures of the screen written as PNG, the same on every backend: what the backend's
// capture shows, through the backend's PNG writer.
#include "testhost/user/screen_shot.h"

#include "testhost/user/png.h"

namespace testhost {

bool SaveScreenPng(const std::string& path) {
  const std::optional<sim::Pixels> pixels = CaptureScreen();
  return pixels && SavePng(*pixels, path);
}

bool SaveWindowPng(HWND hWnd, const std::string& path) {
  const std::optional<sim::Pixels> pixels = CaptureWindow(hWnd);
  return pixels && SavePng(*pixels, path);
}

}  // namespace testhost
