/*
 * Builds a window's default system menu on first request and keeps its handle in the window
 * record. Later requests return that same menu, so changes made to it last. A revert destroys it
 * and returns 0.
 */
#include "backends/sim/menu/system_menu.h"

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_store.h"
#include "qelvra10/platform/win_menu.h"

namespace sim {

HMENU NewSystemMenu(HWND hWnd) {
  const HMENU hMenu = NewMenu(true);
  FindMenu(hMenu)->systemMenuOf = hWnd;
  ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, SC_RESTORE, MenuText(u"&Restore"));
  ::AppendMenu(hMenu, MF_STRING, SC_MOVE, MenuText(u"&Move"));
  ::AppendMenu(hMenu, MF_STRING, SC_SIZE, MenuText(u"&Size"));
  ::AppendMenu(hMenu, MF_STRING, SC_MINIMIZE, MenuText(u"Mi&nimize"));
  ::AppendMenu(hMenu, MF_STRING, SC_MAXIMIZE, MenuText(u"Ma&ximize"));
  ::AppendMenu(hMenu, MF_SEPARATOR, 0, 0);
  ::AppendMenu(hMenu, MF_STRING | MF_DEFAULT, SC_CLOSE, MenuText(u"&Close\tAlt+F4"));
  return hMenu;
}

}  // namespace sim

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  sim::Window* window = sim::FindWindowRecord(hWnd);
  if (window == nullptr || !window->hasSystemMenu) return 0;
  if (bRevert) {
    // The window's own copy goes; the next request makes a fresh default one.
    const HMENU copy = window->systemMenu;
    // Cleared before DestroyMenu, so the record does not name a menu that is being destroyed.
    window->systemMenu = 0;
    if (copy != 0) ::DestroyMenu(copy);
    return 0;
  }
  // Testing for a live menu also replaces a handle whose menu was destroyed elsewhere.
  if (sim::FindMenu(window->systemMenu) == nullptr) {
    window->systemMenu = sim::NewSystemMenu(hWnd);
  }
  return window->systemMenu;
}
