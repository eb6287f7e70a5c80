// Pictures of the real screen: what the platform shows of a window and the menus open over it.
#include "testhost/user/screen_shot.h"

#include "qelvra10/platform/win_window.h"
#include "testhost/win/host_system.h"

namespace testhost {
namespace {

namespace hs = qelvra::hostsys;

// Desktop shown round a window's picture, so that popups near its edge keep their frames.
constexpr int kMargin = 8;

std::optional<sim::Pixels> Read(const hs::Rect& area) {
  sim::Pixels pixels;
  pixels.width = area.right - area.left;
  pixels.height = area.bottom - area.top;
  if (!hs::ReadScreen(area, &pixels.data)) return std::nullopt;
  return pixels;
}

}  // namespace

void ShowOnScreen(HWND hWnd) {
  hs::ShowInFront(static_cast<hs::Handle>(hWnd));
}

std::optional<sim::Pixels> CaptureScreen() {
  int width = 0, height = 0;
  if (!hs::ScreenSize(&width, &height)) return std::nullopt;
  return Read(hs::Rect{0, 0, width, height});
}

std::optional<sim::Pixels> CaptureWindow(HWND hWnd) {
  hs::Rect area{};
  if (hWnd == 0 || !IsWindow(hWnd) || !hs::ShotArea(static_cast<hs::Handle>(hWnd), kMargin, &area))
    return std::nullopt;
  return Read(area);
}

}  // namespace testhost
