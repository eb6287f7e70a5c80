// What the stand-in keeps of its own for the test host (testhost/sim/ builds the test host's
// desktop on it): the objects alive, the windows made for tests, the played failures and
// settings, the registry's contents, the seam in front of TrackPopupMenu. Declarations only: each
// part of the stand-in (core, gdi, menu) defines its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra::simbackend {

// Throws away every object and starts a fresh desktop (handles keep counting upward, so a
// handle of the old desktop never names an object of the new one).
void Reset();

enum class Kind {
  Window,
  Menu,
  DC,
  Bitmap,
  Brush,
  Font,
  Pen,
  Icon,
  ImageList,
  RegistryKey,
  Theme,
  Count_
};
// Objects of the kind that are alive now (system brushes and stock objects are not counted);
// RegistryKey counts the open keys of the registry, Theme the open theme handles.
int LiveCount(Kind kind);

// ---- windows (core) -------------------------------------------------------------------------
struct WindowSpec {
  std::u16string className = u"QelvraWindow";
  std::u16string title;
  WNDPROC proc = nullptr;  // nullptr: DefWindowProc
  HWND parent = 0;
  DWORD processId = 0;  // 0: this process; another value makes a window of another process
  RECT rect{0, 0, 640, 480};
  bool menuBar = false;    // create and set an empty menu bar
  bool systemMenu = true;  // the window has the default system menu
};
HWND CreateWindowFromSpec(const WindowSpec& spec);
BOOL DestroyWindow(HWND hWnd);
// The windows without a parent, in creation order.
const std::vector<HWND>& TopLevelWindows();
// How many properties (SetProp) the window holds; -1 for a handle that is no window.
int WindowPropertyCount(HWND hWnd);
// Whether the window's own copy of the system menu has been made.
bool HasSystemMenuCopy(HWND hWnd);
// Played failure: SetWindowLong refuses every change of a window's procedure.
void SetProcedureChangeRefusal(bool refuse);

// ---- the global atom table, which names window properties (core) ---------------------------
// The window's property names as first spelled, in no particular order; empty for no window.
std::vector<std::u16string> WindowPropertyNames(HWND hWnd);
bool GlobalAtomExists(std::u16string_view name);
int GlobalAtomsInUse();
// One more reference to the name's atom, made when new; 0 when the table is full.
unsigned AddGlobalAtom(std::u16string_view name);
void DeleteGlobalAtom(unsigned atom);

// ---- pressure: creations made to fail (core, gdi, menu) ------------------------------------
enum class Creation {
  Font,           // CreateFontIndirect
  DC,             // CreateCompatibleDC
  Bitmap,         // CreateCompatibleBitmap, CreateBitmap, LoadImage of a bitmap
  Brush,          // CreateSolidBrush, CreatePatternBrush
  Pen,            // CreatePen
  Menu,           // CreateMenu, CreatePopupMenu
  MenuEntry,      // AppendMenu, InsertMenu, ModifyMenu
  ImageListDraw,  // ImageList_Draw, ImageList_GetIcon
  Count_
};
// The nth call of the kind from now fails (0: none), with andLater every one after it too.
void FailCreation(Creation kind, int nth, bool andLater);
void EndPressure();
// The calls of the kind since the last reset, failed ones included.
int CreationCalls(Creation kind);

// ---- messages and keys (core) ---------------------------------------------------------------
// Called with every message SendMessage and DispatchMessage deliver (the menu loop's among
// them), before the procedure; nullptr: none.
using MessageObserver = void (*)(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
void SetMessageObserver(MessageObserver observer);
// Holds a key (VK_LBUTTON, ...) down or lets it go, as GetAsyncKeyState reports it.
void SetAsyncKeyState(int vKey, bool down);
// Where the mouse is, in screen coordinates.
POINT CursorPosition();
void SetCursorPosition(POINT point);

// ---- settings (core) ------------------------------------------------------------------------
void SetMenuFont(const LOGFONT& font, Long menuHeight);
void SetIconTitleFont(const LOGFONT& font);
void SetSysColor(int index, COLORREF color);
void SetSystemMetric(int index, int value);
void SetWorkArea(const RECT& workArea);
void SetSystemParametersFailure(UINT action, bool fail);
// The accessibility settings SystemParametersInfo reports (testhost/desktop/settings.h).
void SetKeyboardCues(bool on);
void SetScreenReader(bool on);
void SetHighContrast(bool on);
void RestoreDefaultSettings();

// ---- scales and monitors (core) -------------------------------------------------------------
// Until SetMonitors, and after Reset, one 96-DPI monitor of the screen's size with the
// settings' work area. testhost/desktop/monitors.h says what each call does.
struct MonitorSpec {
  RECT bounds;
  RECT work;
  UINT dpi = 96;
};
bool SetMonitors(const std::vector<MonitorSpec>& monitors);
bool SetWindowDpi(HWND hWnd, UINT dpi);
bool MoveWindowTo(HWND hWnd, const RECT& rect);

// ---- the registry (core) --------------------------------------------------------------------
// One line per key and per value, in a stable order (testhost/desktop/registry.h says how).
std::vector<std::string> RegistryContents();

// ---- menus (menu) ---------------------------------------------------------------------------
// How often DrawMenuBar was called for the window (0 for a handle that is no window).
int DrawMenuBarCount(HWND hWnd);
// Played failure: AppendMenu refuses every entry.
void SetAppendMenuFailure(bool fail);
// Every menu bar is laid out and painted afresh when next shown (after a settings change).
void InvalidateMenuBars();

// The seam in front of TrackPopupMenu: the driver is called with every valid request, and its
// answer is TrackPopupMenu's; without one TrackPopupMenu returns 0. It outlives Reset.
using PopupDriver =
    std::function<BOOL(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT* prcRect)>;
PopupDriver SetPopupDriver(PopupDriver driver);
// The stand-in's modal menu loop for TrackPopupMenu, for a driver to run.
BOOL RunPopupMenuLoop(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd);

// ---- the visual style (theme) ---------------------------------------------------------------
// The menu visual style on or off, the user's app mode (AppsUseLightTheme), and the corner
// preference the library last asked of the window manager for a window (-1 if none).
void SetMenuVisualStyle(bool active);
void SetAppsUseLightTheme(bool light);
Long WindowCornerPreference(HWND hwnd);

}  // namespace qelvra::simbackend
