// The test host's monitors and scales on the stand-in, which keeps them itself
// (backends/sim/backend_state.h). The stand-in's process is always per-monitor aware.
#include "testhost/desktop/monitors.h"

#include "backends/sim/backend_state.h"

namespace testhost {

namespace sb = qelvra::simbackend;

bool SetMonitors(const std::vector<MonitorDesign>& monitors) {
  std::vector<sb::MonitorSpec> specs;
  specs.reserve(monitors.size());
  for (const MonitorDesign& m : monitors) specs.push_back({m.bounds, m.work, m.dpi});
  return sb::SetMonitors(specs);
}

bool SetWindowDpi(HWND hWnd, UINT dpi) {
  return sb::SetWindowDpi(hWnd, dpi);
}

bool MoveWindowTo(HWND hWnd, const RECT& rect) {
  return sb::MoveWindowTo(hWnd, rect);
}

bool DeclarePerMonitorDpiAwareness() {
  return true;
}

}  // namespace testhost
