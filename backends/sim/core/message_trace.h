// Delivered messages, shown to the message observer (backend_state.h).
#pragma once

#include "qelvra10/platform/win_window.h"

namespace sim {

// Shows one delivery to the observer, if there is one.
void RecordMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sim
