#include "testhost/host/popup_driver.h"

#include <utility>

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_store.h"

namespace sim {
namespace {

PopupMenuDriver& Driver() {
  static PopupMenuDriver driver;
  return driver;
}

}  // namespace

PopupMenuDriver SetPopupMenuDriver(PopupMenuDriver driver) {
  return std::exchange(Driver(), std::move(driver));
}

}  // namespace sim

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int /*nReserved*/, HWND hWnd,
                    const RECT* prcRect) {
  if (sim::FindMenu(hMenu) == nullptr || sim::FindWindow(hWnd) == nullptr) return 0;
  // A copy, so a driver that replaces itself while its menu is open keeps running.
  const sim::PopupMenuDriver driver = sim::Driver();
  if (!driver) return 0;
  return driver(hMenu, uFlags, x, y, hWnd, prcRect);
}
