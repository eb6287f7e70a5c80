// The seam between TrackPopupMenu and the stand-in's modal menu loop: the loop installs a
// driver, and TrackPopupMenu hands every valid request to it. Without a driver no menu can be
// shown, so TrackPopupMenu returns 0 and sends nothing.
#pragma once

#include <functional>

#include "qelvra10/platform/win_menu.h"

namespace sim {

// Called with the arguments of TrackPopupMenu once the menu and the owner window are known to
// be alive; returns what TrackPopupMenu returns.
using PopupMenuDriver =
    std::function<BOOL(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT* prcRect)>;

// Installs the driver (an empty one removes it) and returns the one it replaces. The driver
// survives ResetDesktop, since it is code, not a desktop object.
PopupMenuDriver SetPopupMenuDriver(PopupMenuDriver driver);

}  // namespace sim
