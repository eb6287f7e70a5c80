// TrackPopupMenu hands every valid request to the driver in front of it (backend_state.h):
// the test host's scripted user installs the menu loop there.
#include <utility>

#include "backends/sim/backend_state.h"
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_store.h"

namespace sim {
namespace {

qelvra::simbackend::PopupDriver& Driver() {
  static qelvra::simbackend::PopupDriver driver;
  return driver;
}

}  // namespace
}  // namespace sim

qelvra::simbackend::PopupDriver qelvra::simbackend::SetPopupDriver(PopupDriver driver) {
  return std::exchange(sim::Driver(), std::move(driver));
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int /*nReserved*/, HWND hWnd,
                    const RECT* prcRect) {
  if (sim::FindMenu(hMenu) == nullptr || sim::FindWindowRecord(hWnd) == nullptr) return 0;
  // A copy, so a driver that replaces itself while its menu is open keeps running.
  const qelvra::simbackend::PopupDriver driver = sim::Driver();
  if (!driver) return 0;
  return driver(hMenu, uFlags, x, y, hWnd, prcRect);
}
