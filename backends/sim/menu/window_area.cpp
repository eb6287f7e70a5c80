// Where a window and its client area lie: the client area of a top-level window lies below
// its caption and the rows of its menu bar as the bar was last shown, so these calls sit
// above the menu bar's layout.
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_layout.h"
#include "qelvra10/platform/win_window.h"

using sim::FindWindowRecord;
using sim::Window;

namespace sim {
namespace {

// Where the window's client point (0, 0) lies on screen.
bool ClientOrigin(HWND hWnd, POINT* origin) {
  RECT screen;
  if (!::GetWindowRect(hWnd, &screen)) return false;
  const RECT client = ClientAreaRect(hWnd);
  *origin = POINT{screen.left + client.left, screen.top + client.top};
  return true;
}

}  // namespace
}  // namespace sim

BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
  const Window* window = FindWindowRecord(hWnd);
  if (window == nullptr || lpRect == nullptr) return FALSE;
  // A child's rectangle is kept relative to its parent's client area.
  POINT origin{0, 0};
  if (window->parent != 0) sim::ClientOrigin(window->parent, &origin);
  *lpRect = RECT{window->rect.left + origin.x, window->rect.top + origin.y,
                 window->rect.right + origin.x, window->rect.bottom + origin.y};
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* lpRect) {
  if (FindWindowRecord(hWnd) == nullptr || lpRect == nullptr) return FALSE;
  const RECT client = sim::ClientAreaRect(hWnd);
  *lpRect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint) {
  POINT origin;
  if (lpPoint == nullptr || !sim::ClientOrigin(hWnd, &origin)) return FALSE;
  lpPoint->x += origin.x;
  lpPoint->y += origin.y;
  return TRUE;
}
