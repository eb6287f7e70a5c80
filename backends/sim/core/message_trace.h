// The stand-in's record of delivered messages (read through testhost/host/desktop.h's
// MessageTrace).
#pragma once

#include "qelvra10/platform/win_window.h"

namespace sim {

// Adds one delivery to the trace, when tracing is on.
void RecordMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sim
