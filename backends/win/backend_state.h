// What the Windows backend's adapter keeps of its own, for the test host: the objects the
// library created and has not destroyed, the platform failures a test plays and the settings
// a test changes. None of it touches the real desktop: the adapter sees every call the
// library makes and answers from here where a test asked it to.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_registry.h"

namespace qelvra::winbackend {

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

// Objects of the kind that the library (or the test host, for windows) created through the
// adapter and that are still alive.
int LiveCount(Kind kind);
// The test host's windows, counted while IsWindow holds for them.
void TrackWindow(HWND hwnd);

// How often DrawMenuBar was called for the window.
int DrawMenuBarCount(HWND hwnd);

// Played platform failures and settings, until changed or Reset.
void SetAppendMenuFailure(bool fail);
void SetProcedureChangeRefusal(bool refuse);
// Creations made to fail, by the kinds of testhost/desktop/pressure.h (testhost::Creation's
// numbers): the nth call of the kind from now (0: none), and with andLater every one after it too.
enum CreationKind : int {
  kCreateFont,
  kCreateDC,
  kCreateBitmap,
  kCreateBrush,
  kCreatePen,
  kCreateMenu,
  kCreateMenuEntry,
  kCreateImageListDraw,
  kCreationKinds
};
void SetCreationFailure(int kind, int nth, bool andLater);
void EndCreationFailures();
int CreationCalls(int kind);
void SetSystemParametersFailure(UINT action, bool fail);
void SetAsyncKeyState(int vKey, bool down);
void SetMenuFont(const LOGFONT& font, Long menuHeight);
void SetIconTitleFont(const LOGFONT& font);
void SetWorkArea(const RECT& workArea);
// Declares the process per-monitor aware (v2) for a host that asks; true when it is then.
bool DeclarePerMonitorAwareness();
void SetSysColor(int index, COLORREF color);
void SetSystemMetric(int index, int value);
void SetKeyboardCues(bool on);
void SetScreenReader(bool on);
void SetHighContrast(bool on);
void RestoreDefaultSettings();
// The visual style as a test plays it: off, OpenThemeData answers 0 and IsAppThemed FALSE
// (as with the classic theme); the user's app mode as RegGetValue reads AppsUseLightTheme
// (without a call, the platform's own value). Reset turns the style on and forgets the mode.
void SetMenuVisualStyle(bool active);
void SetAppsUseLightTheme(bool light);
// The DWMWA_WINDOW_CORNER_PREFERENCE the library last asked for the window, -1 if none
// (whatever the platform answered).
Long WindowCornerPreference(HWND hwnd);

// The seam in front of TrackPopupMenu, for a test that wants to see what the library asks for:
// the driver is called with the request once the menu and the owner window are known to be
// alive, and its answer is TrackPopupMenu's. Without one the platform shows the menu. The
// driver outlives Reset, being code and not a desktop object.
using PopupDriver =
    std::function<BOOL(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT* prcRect)>;
// Installs the driver (an empty one removes it) and returns the one it replaces.
PopupDriver SetPopupDriver(PopupDriver driver);
// The platform's own TrackPopupMenu, past any driver.
BOOL TrackPopupMenuOnPlatform(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd,
                              const RECT* prcRect);

// The library's HKEY_CLASSES_ROOT, for tests that register the library: once the test host has
// named a key of the current user's own (its path below HKEY_CURRENT_USER), every call the
// library makes on HKEY_CLASSES_ROOT goes below that key, so registering needs no rights over
// the machine's classes and leaves nothing in them. The key is deleted and made afresh, empty;
// false when it cannot be. An empty path deletes the last key named and lets the calls reach
// the platform's classes again; so does the end of the process. Reset leaves it as it is.
bool UseClassesRoot(std::u16string_view userKeyPath);
// What an open key holds: its subkeys' names and its string values (name, data), as the
// platform lists them.
struct RegistryListing {
  std::vector<std::u16string> subKeys;
  std::vector<std::pair<std::u16string, std::u16string>> values;
};
LSTATUS ListRegistryKey(HKEY hKey, RegistryListing* listing);

// Forgets the counts, failures and settings (a fresh desktop for the next test).
void Reset();

}  // namespace qelvra::winbackend
