// A change of the user's settings told to the windows, as the platform does after a settings
// change: tests and the demo change a setting (testhost/desktop/settings.h), then broadcast it.
#pragma once

#include "qelvra10/platform/types.h"

namespace testhost {

// The SystemParametersInfo action of a change of the non-client metrics (menu font and sizes).
constexpr UINT kSpiSetNonClientMetrics = 0x002A;

// Sends WM_SETTINGCHANGE to every top-level window in the order they were made (wParam the
// action, lParam the address of the section name, or 0 without one) and has every menu bar
// laid out and painted afresh when next shown.
void BroadcastSettingChange(UINT action = kSpiSetNonClientMetrics,
                            const char16_t* section = u"WindowMetrics");

}  // namespace testhost
