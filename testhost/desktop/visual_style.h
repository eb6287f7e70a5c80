// The desktop's visual style as tests play it on each backend: the menu visual style on or
// off (as with the classic theme or high contrast), the user's app mode, and what the library
// asked of the window manager.
#pragma once

#include "qelvra10/platform/types.h"

namespace testhost {

// Active by default (the stand-in's own style; on Windows, whatever style the platform has).
// Off, OpenThemeData answers 0 and IsAppThemed FALSE. Reset with the desktop.
void SetMenuVisualStyle(bool active);
// Writes AppsUseLightTheme (1 light, 0 dark) into the user's personalisation settings, as the
// settings app does; tell the windows with BroadcastSettingChange(0, u"ImmersiveColorSet").
// Reset with the desktop (the value is removed).
void SetAppsUseLightTheme(bool light);
// The DWMWA_WINDOW_CORNER_PREFERENCE the library last asked for the window, -1 if none.
Long WindowCornerPreference(HWND hwnd);

}  // namespace testhost
