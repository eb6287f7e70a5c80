// The default system menu the stand-in gives every window that has one.
#pragma once

#include "qelvra10/platform/types.h"

namespace sim {

// Creates the default system menu of hWnd: Restore (grayed, as the stand-in's windows are
// never maximized or minimized), Move, Size, Minimize, Maximize, a separator and Close.
HMENU NewSystemMenu(HWND hWnd);

}  // namespace sim
