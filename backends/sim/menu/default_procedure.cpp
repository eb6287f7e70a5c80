// DefWindowProc: what a window does with a message its procedure hands on. It runs the menu
// loop, so it sits with the menus.
#include "backends/sim/backend_state.h"
#include "backends/sim/menu/menu_loop.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

// The stand-in's windows do not move, size or beep on their own: every message's default
// answer is 0 (for WM_MENUCHAR that is MNC_IGNORE). The default actions are the platform's
// menu and close: SC_KEYMENU and SC_MOUSEMENU run the window's menu loop, SC_CLOSE sends
// WM_CLOSE, and WM_CLOSE destroys the window.
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_SYSCOMMAND:
      if (static_cast<Long>(wParam & 0xFFF0) == SC_CLOSE) {
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
      }
      return sim::DefMenuSysCommand(hWnd, wParam, lParam);
    case WM_CLOSE:
      qelvra::simbackend::DestroyWindow(hWnd);
      return 0;
    default:
      return 0;
  }
}
