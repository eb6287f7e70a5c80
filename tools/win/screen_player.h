// The seam between the two halves of the Windows screen player (the demo's scripted user),
// as in testhost/win/host_system.h: its callers include platform/ and the test host,
// screen_player.cpp includes <windows.h>; this header includes neither.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qelvra::player {

using Handle = std::intptr_t;

// What the user does, one step at a time. Entries are found on screen when the step runs, so a
// step can name a menu only an earlier step opens.
struct Step {
  enum class Kind {
    ClickEntry,   // a left click on entry `position` of `menu` (a bar of `window`, or a popup)
    MoveToEntry,  // the mouse to the centre of that entry
    Key,          // `vKey` pressed and let go
    AltChar,      // `ch` typed with Alt held
    Snapshot,     // the screen round `window` and the menus open over it, as PNG at `path`
  };
  Kind kind;
  Handle window = 0;
  Handle menu = 0;
  int position = -1;
  int vKey = 0;
  char16_t ch = 0;
  std::string path;
};

// Shows a top-level window, brings it to the front and paints it.
void ShowForm(Handle hwnd);
// Starts playing the steps on a thread of their own, with real input (SendInput) into
// whatever modal loop the thread that owns the windows is in.
void Start(std::vector<Step> steps);
// Runs the calling thread's message loop until the steps are played and its queue is empty;
// returns what went wrong (entries not found in time, pictures not written).
std::vector<std::string> Finish();

}  // namespace qelvra::player
