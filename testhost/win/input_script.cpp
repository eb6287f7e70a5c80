// The scripted user's hand on Windows (testhost/user/input_device.h): real input into the
// platform's own menu loop, and a thread timer that gives the player a turn whenever the
// loop's queue runs dry.
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/user/input_device.h"
#include "testhost/win/host_system.h"

namespace testhost::device {
namespace {

namespace hs = qelvra::hostsys;

}  // namespace

void OnMenuLoopIdle(void (*turn)()) {
  hs::StartScriptTimer(turn);
}

bool InMenuLoop() {
  return hs::InMenuLoop();
}

void CloseMenuLoop() {
  hs::CloseMenuLoop();
}

// The platform shows a submenu after its delay, and input reaches the loop through the
// system's input queue: a step waits until the loop shows what the one before it asked for.
bool ShowsLater() {
  return true;
}

bool EntryOnScreen(HMENU menu, int position, RECT* screen) {
  hs::Rect r{};
  if (!hs::MenuEntryRect(hs::MenuBarWindow(menu), menu, position, &r)) return false;
  *screen = RECT{r.left, r.top, r.right, r.bottom};
  return true;
}

bool EntryHighlighted(HMENU menu, int position) {
  const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
  return state != static_cast<UINT>(-1) && (state & MF_HILITE) != 0;
}

bool WindowMenuIcon(HWND window, POINT* at) {
  int x = 0, y = 0;
  if (!hs::WindowMenuIcon(window, &x, &y)) return false;
  *at = POINT{x, y};
  return true;
}

// A new script: the mouse is put out of the way first, where no menu opens, as a user's hand
// leaves it; left where an earlier script put it, it would pick the entry of whatever menu
// opens under it (the platform moves the mouse over a window shown under it).
void BeginScript(POINT* cursor) {
  hs::ParkMouse(&cursor->x, &cursor->y);
}

void MoveMouse(POINT at, bool inLoop) {
  hs::MoveMouse(at.x, at.y, inLoop);
}

void PressButton(int vKey, bool down, bool inLoop) {
  hs::PressButton(vKey, down, inLoop);
}

void PressKey(HWND window, int vKey) {
  hs::PressKey(window, vKey);
}

void TypeChar(HWND window, char16_t ch, bool alt) {
  hs::TypeChar(window, ch, alt);
}

}  // namespace testhost::device
