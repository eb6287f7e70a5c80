// The Windows side of the scripted user (testhost/win/input_script.cpp): real input messages
// posted where the platform's modal menu loop reads them, and a thread timer that lets the
// loop take the script's next step whenever its queue runs dry.
#include <windows.h>

#include "testhost/win/host_system.h"

namespace qelvra::hostsys {

namespace {

void (*g_tick)() = nullptr;
UINT_PTR g_timer = 0;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_tick) g_tick();
}

struct PointSearch {
  POINT at;
  HWND found;
};

BOOL CALLBACK FindWindowAt(HWND hwnd, LPARAM p) {
  auto* s = reinterpret_cast<PointSearch*>(p);
  RECT r;
  if (!GetWindowRect(hwnd, &r) || !PtInRect(&r, s->at)) return TRUE;
  s->found = hwnd;
  return FALSE;
}

// The window of this thread under a screen point. The test host's forms are not shown, so the
// platform's own search finds the desktop behind them; then the thread's windows are searched,
// the topmost first.
HWND WindowAt(POINT screen) {
  const HWND shown = WindowFromPoint(screen);
  if (shown != nullptr && GetWindowThreadProcessId(shown, nullptr) == GetCurrentThreadId())
    return shown;
  PointSearch search{screen, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindWindowAt, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Target(POINT screen, POINT* client) {
  HWND hwnd = GetCapture();
  if (hwnd == nullptr) hwnd = WindowAt(screen);
  *client = screen;
  if (hwnd != nullptr) ScreenToClient(hwnd, client);
  return hwnd;
}

struct BarSearch {
  HMENU menu;
  HWND found;
};

BOOL CALLBACK FindBarOwner(HWND hwnd, LPARAM p) {
  auto* s = reinterpret_cast<BarSearch*>(p);
  if (GetMenu(hwnd) != s->menu) return TRUE;
  s->found = hwnd;
  return FALSE;
}

LPARAM Coords(POINT p) {
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)),
                    static_cast<WORD>(static_cast<SHORT>(p.y)));
}

}  // namespace

void StartScriptTimer(void (*tick)()) {
  g_tick = tick;
  if (g_timer == 0) g_timer = SetTimer(nullptr, 0, 10, &OnTimer);
}

bool InMenuLoop() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetCurrentThreadId(), &info)) return false;
  return (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

void CloseMenuLoop() {
  EndMenu();
}

bool MenuEntryRect(Handle window, Handle menu, int position, Rect* rect) {
  RECT r;
  if (!GetMenuItemRect(reinterpret_cast<HWND>(window), reinterpret_cast<HMENU>(menu),
                       static_cast<UINT>(position), &r))
    return false;
  *rect = Rect{r.left, r.top, r.right, r.bottom};
  return r.right > r.left && r.bottom > r.top;
}

Handle MenuBarWindow(Handle menu) {
  BarSearch search{reinterpret_cast<HMENU>(menu), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindBarOwner, reinterpret_cast<LPARAM>(&search));
  return reinterpret_cast<Handle>(search.found);
}

bool WindowMenuIcon(Handle window, int* x, int* y) {
  RECT r;
  const HWND hwnd = reinterpret_cast<HWND>(window);
  if (!GetWindowRect(hwnd, &r) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_SYSMENU) == 0) return false;
  const int frame = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
  *x = r.left + frame + GetSystemMetrics(SM_CXSMICON) / 2 + 1;
  *y = r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2;
  return true;
}

void MoveMouse(int x, int y, bool inLoop) {
  SetCursorPos(x, y);
  if (inLoop) {
    // As the hardware's motion, which the loop marks as the mouse's selection.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
    return;
  }
  POINT client;
  if (HWND hwnd = Target(POINT{x, y}, &client)) PostMessageW(hwnd, WM_MOUSEMOVE, 0, Coords(client));
}

void ParkMouse(int* x, int* y) {
  *x = GetSystemMetrics(SM_CXSCREEN) - 1;
  *y = GetSystemMetrics(SM_CYSCREEN) - 1;
  SetCursorPos(*x, *y);
}

void PressButton(int vKey, bool down, bool inLoop) {
  POINT at;
  GetCursorPos(&at);
  POINT client;
  HWND hwnd = Target(at, &client);
  if (hwnd == nullptr) return;
  const bool left = vKey == VK_LBUTTON;
  if (!inLoop) {
    // Outside a loop a press on the frame (menu bar, window-menu icon) goes to the frame.
    const LRESULT hit = SendMessageW(hwnd, WM_NCHITTEST, 0, Coords(at));
    if (hit != HTCLIENT && hit != HTNOWHERE && hit != HTERROR) {
      const UINT msg = left ? (down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP)
                            : (down ? WM_NCRBUTTONDOWN : WM_NCRBUTTONUP);
      PostMessageW(hwnd, msg, static_cast<WPARAM>(hit), Coords(at));
      return;
    }
  }
  // In the loop the press goes in as the hardware's: the loop reads the buttons' state too,
  // and the input goes to the window that holds the capture.
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = left ? (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)
                          : (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
  SendInput(1, &input, sizeof input);
  (void)client;
}

void PressKey(Handle window, int vKey) {
  HWND hwnd = GetCapture();
  if (hwnd == nullptr) hwnd = GetFocus();
  if (hwnd == nullptr) hwnd = reinterpret_cast<HWND>(window);
  const bool alt = vKey == VK_MENU || vKey == VK_F10;
  PostMessageW(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vKey), 1);
  PostMessageW(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vKey),
               static_cast<LPARAM>(0xC0000001u));
}

void TypeChar(Handle window, char16_t ch, bool alt) {
  HWND hwnd = GetCapture();
  if (hwnd == nullptr) hwnd = GetFocus();
  if (hwnd == nullptr) hwnd = reinterpret_cast<HWND>(window);
  PostMessageW(hwnd, alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch),
               alt ? static_cast<LPARAM>(0x20000001) : 1);
}

}  // namespace qelvra::hostsys
