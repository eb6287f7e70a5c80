// The seam between the scripted user (testhost/user/input_script.cpp, one player for every
// backend) and the backend's input device: what a hand on the mouse and the keyboard can do,
// and what the user's eyes see of the menus. Each backend's test host implements it
// (testhost/sim/input_script.cpp on the stand-in's input queue, testhost/win/input_script.cpp
// with real input). Not for tests.
#pragma once

#include "qelvra10/platform/win_window.h"

namespace testhost::device {

// Calls `turn` each time a menu loop of this thread waits for input with nothing queued: the
// user's turn to act. Installed with the first step of a script; stays for the process.
void OnMenuLoopIdle(void (*turn)());
// Whether a menu loop runs now; ends it with nothing chosen, as a click beside every menu.
bool InMenuLoop();
void CloseMenuLoop();
// Whether the loop may still show what an input asked for after it went idle (a submenu after
// its delay, a window painted by another process): then a step that points at an entry not on
// screen yet waits for later turns.
bool ShowsLater();

// Where entry `position` of `menu` shows on screen now (a popup open, or a bar of a window);
// false while it is not shown.
bool EntryOnScreen(HMENU menu, int position, RECT* screen);
// Whether the entry is shown highlighted: what the loop shows once it took the mouse's move.
bool EntryHighlighted(HMENU menu, int position);
// The screen point of the window-menu icon in the caption of `window`; false without one.
bool WindowMenuIcon(HWND window, POINT* at);

// A new script begins outside any loop, with the mouse at `cursor`: the hand may take the
// mouse out of the way first (and says where it went).
void BeginScript(POINT* cursor);
// Input: `inLoop` while a menu loop reads it, otherwise the window `window` has the keyboard.
// Outside a loop a press on a menu bar or a window-menu icon starts that window's loop.
void MoveMouse(POINT at, bool inLoop);
void PressButton(int vKey, bool down, bool inLoop);
void PressKey(HWND window, int vKey);               // in a loop
void TypeChar(HWND window, char16_t ch, bool alt);  // in a loop

}  // namespace testhost::device

namespace testhost {

// What ResetDesktop takes from the scripted user: the steps left, the cursor position and the
// problems written down.
void ResetInputScript();

}  // namespace testhost
