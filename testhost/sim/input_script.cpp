// The scripted user's hand on the stand-in (testhost/user/input_device.h): input posted into
// the queue the stand-in's menu loop reads, the loop's idle turns, and the menus as they show.
#include <string>

#include "backends/sim/core/handles.h"
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop.h"
#include "backends/sim/menu/menu_loop_internal.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/popup_driver.h"
#include "testhost/user/input_device.h"
#include "testhost/user/input_script.h"

namespace testhost {
namespace {

bool& DriverInstalled() {
  static bool installed = false;
  return installed;
}

// The desktop's reset takes the user away: a fresh desktop has no user until a test writes a
// script, so TrackPopupMenu shows nothing and the menu bar opens nothing.
const bool kResetRegistered = [] {
  sim::HandleTable::Instance().OnReset([] {
    ResetInputScript();
    if (DriverInstalled()) SetPopupMenuDriver({});
    DriverInstalled() = false;
    sim::SetMenuLoopIdleHandler(nullptr);
  });
  return true;
}();

POINT Centre(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Right and bottom are exclusive, so a point on the border of two adjoining rectangles falls in
// one of them: 0 to 10 holds 9 but not 10.
bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The top-level window at a screen point: the last made lies on top.
HWND WindowAt(POINT at) {
  const std::vector<HWND>& windows = TopLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    RECT r;
    if (GetWindowRect(*it, &r) && Contains(r, at)) return *it;
  }
  return 0;
}

// x goes in the low word and y in the high word: (300, 20) gives 0x0014012C. The WORD casts keep a
// negative coordinate as its 16-bit pattern, -1 as 0xFFFF, and stop it spilling into the other
// half.
LPARAM PointParam(POINT p) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// A press outside any menu loop: on a menu bar or a window-menu icon it starts the loop of
// that window, as the platform's default handling of the click does.
void PressOutsideLoop(POINT at) {
  const HWND hWnd = WindowAt(at);
  if (hWnd == 0) return;
  RECT window;
  GetWindowRect(hWnd, &window);
  const POINT local{at.x - window.left, at.y - window.top};
  const sim::Window* w = sim::FindWindowRecord(hWnd);
  if (w != nullptr && w->hasSystemMenu && Contains(sim::WindowMenuIconRect(hWnd), local)) {
    SendMessage(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_MOUSEMENU) | sim::kHitSystemMenu,
                PointParam(at));
    return;
  }
  if (GetMenu(hWnd) == 0) return;
  sim::PaintMenuBar(hWnd);
  RECT entry;
  const int count = GetMenuItemCount(GetMenu(hWnd));
  for (int i = 0; i < count; ++i) {
    if (sim::FindEntryOnScreen(GetMenu(hWnd), i, &entry) && Contains(entry, at)) {
      SendMessage(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_MOUSEMENU) | sim::kHitMenu,
                  PointParam(at));
      return;
    }
  }
}

}  // namespace

namespace device {

// TrackPopupMenu gets the menu loop, and the loop a user, once a script is written.
void OnMenuLoopIdle(void (*turn)()) {
  sim::SetMenuLoopIdleHandler(turn);
  if (DriverInstalled()) return;
  SetPopupMenuDriver([](HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT*) {
    return qelvra::simbackend::RunPopupMenuLoop(hMenu, uFlags, x, y, hWnd);
  });
  DriverInstalled() = true;
}

bool InMenuLoop() {
  return sim::InMenuLoop();
}

void CloseMenuLoop() {
  sim::EndMenuLoop();
}

// The stand-in's loop has done all an input asks for by the time it waits again.
bool ShowsLater() {
  return false;
}

bool EntryOnScreen(HMENU menu, int position, RECT* screen) {
  return sim::FindEntryOnScreen(menu, position, screen);
}

bool EntryHighlighted(HMENU, int) {
  return true;
}

bool WindowMenuIcon(HWND window, POINT* at) {
  RECT r;
  const sim::Window* w = sim::FindWindowRecord(window);
  if (w == nullptr || !w->hasSystemMenu || !GetWindowRect(window, &r)) return false;
  const POINT c = Centre(sim::WindowMenuIconRect(window));
  *at = POINT{r.left + c.x, r.top + c.y};
  return true;
}

// The stand-in's mouse stays where the last script left it.
void BeginScript(POINT*) {}

void MoveMouse(POINT at, bool inLoop) {
  if (inLoop) sim::PostMenuInput(WM_MOUSEMOVE, 0, at);
}

void PressButton(int vKey, bool down, bool inLoop) {
  SetAsyncKeyState(vKey, down);
  const POINT at = CursorPosition();
  if (inLoop) {
    const bool left = vKey == VK_LBUTTON;
    sim::PostMenuInput(
        left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP), 0,
        at);
  } else if (down && vKey == VK_LBUTTON) {
    PressOutsideLoop(at);
  }
}

void PressKey(HWND, int vKey) {
  const bool alt = vKey == VK_MENU || vKey == VK_F10;
  sim::PostMenuInput(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vKey), CursorPosition());
}

void TypeChar(HWND, char16_t ch, bool alt) {
  sim::PostMenuInput(alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch), CursorPosition());
}

}  // namespace device
}  // namespace testhost
