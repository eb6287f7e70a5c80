// What the stand-in itself needs to know of the thread's message queue (the menu loop takes
// the messages posted while it runs). The library reaches the queue through
// platform/win_window.h.
#pragma once

#include <cstddef>

namespace sim {

// Messages posted to this thread's windows or to the thread and not retrieved yet.
std::size_t PostedMessageCount();
// True while a WM_QUIT is waiting to be retrieved.
bool QuitPosted();

}  // namespace sim
