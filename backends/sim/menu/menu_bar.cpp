// A window's menu bar: which menu it shows and how often it was asked to redraw it.
#include "backends/sim/backend_state.h"
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_store.h"
#include "qelvra10/platform/win_menu.h"

HMENU GetMenu(HWND hWnd) {
  const sim::Window* window = sim::FindWindowRecord(hWnd);
  if (window == nullptr) return 0;
  // A menu bar destroyed behind the window's back is no menu bar any more.
  return sim::FindMenu(window->menuBar) != nullptr ? window->menuBar : 0;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  sim::Window* window = sim::FindWindowRecord(hWnd);
  // Child windows have no menu bar; 0 takes the bar away.
  if (window == nullptr || window->parent != 0) return FALSE;
  if (hMenu != 0 && sim::FindMenu(hMenu) == nullptr) return FALSE;
  // The previous bar is not destroyed: it belongs to whoever set it.
  window->menuBar = hMenu;
  return TRUE;
}

BOOL DrawMenuBar(HWND hWnd) {
  sim::Window* window = sim::FindWindowRecord(hWnd);
  if (window == nullptr) return FALSE;
  ++window->menuBarDraws;
  return TRUE;
}

int qelvra::simbackend::DrawMenuBarCount(HWND hWnd) {
  const sim::Window* window = sim::FindWindowRecord(hWnd);
  return window != nullptr ? window->menuBarDraws : 0;
}
