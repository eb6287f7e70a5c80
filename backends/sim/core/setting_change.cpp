#include "testhost/host/setting_change.h"

#include <vector>

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"
#include "qelvra10/platform/win_window.h"

namespace sim {

void BroadcastSettingChange(UINT action, const char16_t* section) {
  InvalidateMenuBars();
  // A copy: a window may make or destroy windows while it handles the change.
  const std::vector<HWND> windows = TopLevelWindows();
  for (const HWND hWnd : windows) {
    if (!IsWindow(hWnd)) continue;
    SendMessage(hWnd, WM_SETTINGCHANGE, action, reinterpret_cast<LPARAM>(section));
  }
}

}  // namespace sim
