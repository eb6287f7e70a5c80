// What the stand-in itself needs to know of the thread's message queue (the menu loop takes
// the messages posted while it runs). The library reaches the queue through
// platform/win_window.h.
#pragma once

#include <cstddef>

#include "qelvra10/platform/win_window.h"

namespace sim {

// Puts an input message (mouse, keyboard) at the end of the queue of the window's thread, as
// the platform's input queue hands it on: stamped with the cursor's screen point `pt`.
BOOL PostInputMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, POINT pt);

// Messages posted to this thread's windows or to the thread and not retrieved yet.
std::size_t PostedMessageCount();
// True while a WM_QUIT is waiting to be retrieved.
bool QuitPosted();

}  // namespace sim
