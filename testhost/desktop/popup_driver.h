// The seam between TrackPopupMenu and what shows the menu: the stand-in's modal menu loop
// installs a driver, and a test may put its own in place to see the requests. TrackPopupMenu
// hands every valid request to the driver; without one the stand-in can show no menu, so
// TrackPopupMenu returns 0 and sends nothing. On Windows the platform shows the menu in its own
// loop when no driver is installed, and the driver a test replaces is then that call, never
// empty.
#pragma once

#include <functional>

#include "qelvra10/platform/win_menu.h"

namespace testhost {

// Called with the arguments of TrackPopupMenu once the menu and the owner window are known to
// be alive; returns what TrackPopupMenu returns.
using PopupMenuDriver =
    std::function<BOOL(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT* prcRect)>;

// Installs the driver (an empty one removes it) and returns the one it replaces. The driver
// survives ResetDesktop, since it is code, not a desktop object.
PopupMenuDriver SetPopupMenuDriver(PopupMenuDriver driver);

}  // namespace testhost
