#include "testhost/user/screen_shot.h"

#include <algorithm>

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"
#include "backends/sim/menu/menu_painter.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/png.h"

namespace testhost {
namespace {

// Desktop shown round a window's picture, so that popups near its edge keep their frames.
constexpr Long kMargin = 8;

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

void ShowOnScreen(HWND) {}

std::optional<sim::Pixels> CaptureScreen() {
  const Long width = GetSystemMetrics(SM_CXSCREEN);
  const Long height = GetSystemMetrics(SM_CYSCREEN);
  // The picture has the screen's format: a bitmap made for the new memory DC itself would be
  // monochrome.
  const HDC desktop = GetDC(0);
  const HDC screen = CreateCompatibleDC(desktop);
  const HBITMAP bitmap = CreateCompatibleBitmap(desktop, width, height);
  ReleaseDC(0, desktop);
  const HGDIOBJ previous = SelectObject(screen, bitmap);
  RECT all{0, 0, width, height};
  FillRect(screen, &all, GetSysColorBrush(COLOR_BACKGROUND));

  // Bottom to top: the windows in the order they were made, then the open menus.
  const std::vector<HWND> windows = TopLevelWindows();
  for (const HWND hWnd : windows) {
    if (GetMenu(hWnd) != 0) sim::EnsureMenuBar(hWnd);
    RECT r;
    if (!GetWindowRect(hWnd, &r)) continue;
    if (const HDC dc = GetDC(hWnd)) {
      BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
      ReleaseDC(hWnd, dc);
    }
    sim::PaintWindowFrame(screen, hWnd, POINT{r.left, r.top});
  }
  sim::ForEachOpenPopup([&](const RECT& r, HDC dc) {
    BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
  });

  std::optional<sim::Pixels> pixels = ReadPixels(bitmap);
  SelectObject(screen, previous);
  DeleteObject(bitmap);
  DeleteDC(screen);
  return pixels;
}

std::optional<sim::Pixels> CaptureWindow(HWND hWnd) {
  RECT area;
  if (!GetWindowRect(hWnd, &area)) return std::nullopt;
  std::optional<sim::Pixels> screen = CaptureScreen();
  if (!screen) return std::nullopt;
  sim::ForEachOpenPopup([&](const RECT& r, HDC) { area = Union(area, r); });
  area = RECT{std::max<Long>(0, area.left - kMargin), std::max<Long>(0, area.top - kMargin),
              std::min<Long>(screen->width, area.right + kMargin),
              std::min<Long>(screen->height, area.bottom + kMargin)};
  if (area.right <= area.left || area.bottom <= area.top) return std::nullopt;
  sim::Pixels cut;
  cut.width = area.right - area.left;
  cut.height = area.bottom - area.top;
  cut.data.reserve(static_cast<std::size_t>(cut.width) * cut.height);
  for (Long y = area.top; y < area.bottom; ++y) {
    for (Long x = area.left; x < area.right; ++x) cut.data.push_back(screen->At(x, y));
  }
  return cut;
}

}  // namespace testhost
