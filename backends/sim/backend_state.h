// What the stand-in keeps of its own for the test host (testhost/sim/ builds the test host's
// desktop on it): the objects alive, the windows made for tests, the played failures and
// settings, the registry's contents, the seam in front of TrackPopupMenu and the user at the
// desktop. Declarations only: each part of the stand-in (core, gdi, menu) defines its own.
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
  Count_
};
// Objects of the kind that are alive now (system brushes and stock objects are not counted);
// RegistryKey counts the open keys of the registry.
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
HWND CreateWindow(const WindowSpec& spec);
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
void RestoreDefaultSettings();

// ---- the registry (core) --------------------------------------------------------------------
// One line per key and per value, in a stable order (testhost/host/registry.h says how).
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

// ---- the user (menu) ------------------------------------------------------------------------
// What the user does next inside a menu loop, resolved to the screen.
struct UserInput {
  enum class Kind {
    None,        // nothing for the menus (the user did something else): the loop waits again
    Move,        // the mouse to `point`
    ButtonDown,  // `vKey` pressed and held
    ButtonUp,    // `vKey` let go
    Key,         // `vKey` pressed and let go
    Char,        // `ch` typed (with Alt held or not)
  };
  Kind kind = Kind::None;
  POINT point;
  int vKey = 0;
  char16_t ch = 0;
};
// The user at the desktop, whom the menu loops ask for input each time they wait: `next` gives
// the next input (false: the user has nothing more to do, and the menus close as if clicked
// beside), `takeRelease` takes the next input when it lets `vKey` go (a press beside the menus
// closes them, and its release goes with them). A desktop without a user opens no menu loop.
struct User {
  std::function<bool(UserInput* input)> next;
  std::function<bool(int vKey)> takeRelease;
};
// Installs the user (an empty one removes it) until Reset.
void SetUser(User user);
bool HasUser();

}  // namespace qelvra::simbackend
