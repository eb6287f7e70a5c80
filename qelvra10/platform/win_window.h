// Window services of user32 and kernel32 that the library calls: procedures, properties,
// messages, the menu bar of a window and the keyboard state.
#pragma once

#include <string_view>

#include "qelvra10/platform/types.h"

using WNDPROC = LRESULT (*)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Window messages the library handles or sends.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETTINGCHANGE = 0x001A;  // 26
constexpr UINT WM_WININICHANGE = WM_SETTINGCHANGE;
constexpr UINT WM_DRAWITEM = 0x002B;     // 43
constexpr UINT WM_MEASUREITEM = 0x002C;  // 44
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;        // 273
constexpr UINT WM_SYSCOMMAND = 0x0112;     // 274
constexpr UINT WM_INITMENU = 0x0116;       // 278
constexpr UINT WM_INITMENUPOPUP = 0x0117;  // 279
constexpr UINT WM_MENUSELECT = 0x011F;     // 287
constexpr UINT WM_MENUCHAR = 0x0120;       // 288
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;  // wParam the menu, HIWORD(lParam) MF_SYSMENU or 0
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_MDISETMENU = 0x0230;  // 560
constexpr UINT WM_USER = 0x0400;

// WM_MENUCHAR answers (high word).
constexpr LRESULT MNC_IGNORE = 0;
constexpr LRESULT MNC_CLOSE = 1;
constexpr LRESULT MNC_EXECUTE = 2;
constexpr LRESULT MNC_SELECT = 3;

// WM_MENUSELECT flags (high word of wParam) are the MF_ flags of win_menu.h.

// WM_ENTERIDLE's wParam: what is waiting for input (lParam: the dialog, or the window that
// shows the menu).
constexpr WPARAM MSGF_DIALOGBOX = 0;
constexpr WPARAM MSGF_MENU = 2;

// PeekMessage's wRemoveMsg.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Window-long indexes.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_ID = -12;

// GetWindow relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Virtual keys.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_F10 = 0x79;

BOOL IsWindow(HWND hWnd);
// The thread that owns the window, and its process in *lpdwProcessId; 0 (and 0 written) when
// the handle names no window.
DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* lpdwProcessId);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

// With GWL_WNDPROC the value is a WNDPROC cast to LONG_PTR; returns the previous value, 0 on
// failure (pointer-sized, as SetWindowLongPtr on 64-bit Windows). A null procedure is refused.
LONG_PTR SetWindowLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG_PTR GetWindowLong(HWND hWnd, int nIndex);
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// Named window properties. Reading a missing property gives 0. Names are compared exactly.
LONG_PTR GetProp(HWND hWnd, std::u16string_view lpString);
BOOL SetProp(HWND hWnd, std::u16string_view lpString, LONG_PTR hData);
LONG_PTR RemoveProp(HWND hWnd, std::u16string_view lpString);

HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetParent(HWND hWnd);
// A top-level window's client area lies inside its frame, below its caption and menu bar; a
// child's rectangle is kept in its parent's client coordinates. ClientToScreen turns a client
// point into a screen point in place; GetClientRect gives the client area at (0, 0).
BOOL ClientToScreen(HWND hWnd, POINT* lpPoint);
BOOL GetWindowRect(HWND hWnd, RECT* lpRect);
BOOL GetClientRect(HWND hWnd, RECT* lpRect);
// Calls the window's current procedure at once; 0 for a handle that names no window.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// A message taken from the thread's queue.
struct MSG {
  HWND hwnd = 0;  // 0 for a message posted to the thread
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// Puts the message at the end of the queue of the window's thread and returns at once; hWnd 0
// posts to the calling thread itself. FALSE for a handle that names no window.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// The first posted message that passes the filters, taken out with PM_REMOVE or left with
// PM_NOREMOVE; FALSE when there is none. hWnd 0 takes every message of the thread, -1 only
// those posted to the thread, any other value only that window's. The range is inclusive; 0
// and 0 take every message. WM_QUIT comes once no posted message matches, whatever the range,
// to filters that are 0 or -1.
BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// As PeekMessage with PM_REMOVE; returns 0 for WM_QUIT, -1 for a filter naming no window or
// for a null lpMsg. The platform waits for a message; the stand-in, where nothing can post
// while the thread waits, fails with -1 instead of waiting for ever.
BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Calls the procedure of the message's window and returns its answer; 0 for a message of the
// thread or of a window that is gone.
LRESULT DispatchMessage(const MSG* lpMsg);
// Asks the thread's message loop to end: GetMessage returns 0 with the exit code in wParam.
void PostQuitMessage(int nExitCode);

// High bit set while the key is down.
SHORT GetAsyncKeyState(int vKey);

// The default processing of a window message.
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
