// The desktop's visual style on the stand-in (testhost/desktop/visual_style.h), played through the
// stand-in's own state.
#include "testhost/desktop/visual_style.h"
#include "backends/sim/backend_state.h"

namespace testhost {

void SetMenuVisualStyle(bool active) {
  qelvra::simbackend::SetMenuVisualStyle(active);
}

void SetAppsUseLightTheme(bool light) {
  qelvra::simbackend::SetAppsUseLightTheme(light);
}

Long WindowCornerPreference(HWND hwnd) {
  return qelvra::simbackend::WindowCornerPreference(hwnd);
}

}  // namespace testhost
