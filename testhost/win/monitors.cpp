// Monitors and scales on Windows are the machine's: a test cannot set them, only read them
// through the platform, and a host declares its own awareness.
#include "testhost/desktop/monitors.h"

#include "backends/win/backend_state.h"

namespace testhost {

bool SetMonitors(const std::vector<MonitorDesign>& /*monitors*/) {
  return false;
}

bool SetWindowDpi(HWND /*hWnd*/, UINT /*dpi*/) {
  return false;
}

bool MoveWindowTo(HWND /*hWnd*/, const RECT& /*rect*/) {
  return false;
}

bool DeclarePerMonitorDpiAwareness() {
  return qelvra::winbackend::DeclarePerMonitorAwareness();
}

}  // namespace testhost
