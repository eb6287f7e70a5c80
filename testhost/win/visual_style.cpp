// The desktop's visual style on Windows (testhost/desktop/visual_style.h): played through the
// backend's test state, so the platform's own style and the user's real settings are left as
// they are.
#include "testhost/desktop/visual_style.h"

#include "backends/win/backend_state.h"

namespace testhost {

void SetMenuVisualStyle(bool active) {
  qelvra::winbackend::SetMenuVisualStyle(active);
}

void SetAppsUseLightTheme(bool light) {
  qelvra::winbackend::SetAppsUseLightTheme(light);
}

Long WindowCornerPreference(HWND hwnd) {
  return qelvra::winbackend::WindowCornerPreference(hwnd);
}

}  // namespace testhost
