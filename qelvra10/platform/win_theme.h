// Visual styles (uxtheme) as far as the menus use them, the window attributes of the desktop
// window manager, and the window a DC paints, with their documented meaning and failure values.
//
// Theme handles are the library's 32-bit values like every other handle; 0 is no theme (no
// visual style active, or none for the class).
#pragma once

#include <string_view>

#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/types.h"

using HTHEME = Long;

// The parts and states of the "MENU" class that menu bars and popup menus are drawn with.
constexpr int MENU_BARBACKGROUND = 7;
constexpr int MENU_BARITEM = 8;
constexpr int MENU_POPUPBACKGROUND = 9;
constexpr int MENU_POPUPBORDERS = 10;
constexpr int MENU_POPUPCHECK = 11;
constexpr int MENU_POPUPCHECKBACKGROUND = 12;
constexpr int MENU_POPUPGUTTER = 13;
constexpr int MENU_POPUPITEM = 14;
constexpr int MENU_POPUPSEPARATOR = 15;
constexpr int MENU_POPUPSUBMENU = 16;

constexpr int MB_ACTIVE = 1;
constexpr int MB_INACTIVE = 2;

constexpr int MBI_NORMAL = 1;
constexpr int MBI_HOT = 2;
constexpr int MBI_PUSHED = 3;
constexpr int MBI_DISABLED = 4;
constexpr int MBI_DISABLEDHOT = 5;
constexpr int MBI_DISABLEDPUSHED = 6;

constexpr int MPI_NORMAL = 1;
constexpr int MPI_HOT = 2;
constexpr int MPI_DISABLED = 3;
constexpr int MPI_DISABLEDHOT = 4;

constexpr int MC_CHECKMARKNORMAL = 1;
constexpr int MC_CHECKMARKDISABLED = 2;
constexpr int MC_BULLETNORMAL = 3;
constexpr int MC_BULLETDISABLED = 4;

constexpr int MCB_DISABLED = 1;
constexpr int MCB_NORMAL = 2;
constexpr int MCB_BITMAP = 3;

constexpr int MSM_NORMAL = 1;
constexpr int MSM_DISABLED = 2;

// GetThemePartSize: the smallest size, the size the part is drawn at, or the size that fits.
enum THEMESIZE { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

// Property identifiers.
constexpr int TMT_SIZINGMARGINS = 3601;
constexpr int TMT_CONTENTMARGINS = 3602;
constexpr int TMT_TEXTCOLOR = 3803;

struct MARGINS {
  int cxLeftWidth = 0;
  int cxRightWidth = 0;
  int cyTopHeight = 0;
  int cyBottomHeight = 0;
};

// The theme data of the first class in the list that the active visual style has for the
// window (hwnd 0: for no window); 0 when no visual style is active or it lacks the classes. The
// caller closes it.
HTHEME OpenThemeData(HWND hwnd, std::u16string_view classList);
HRESULT CloseThemeData(HTHEME hTheme);
// Whether a visual style is active for the user, and for this program's windows.
BOOL IsThemeActive();
BOOL IsAppThemed();
// Draws the part in the state into the rectangle, clipped to pClipRect when it is given.
HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                            const RECT* pClipRect);
// Draws text in the part's font colour for the state (DrawText's format flags); the DC's
// font is used.
HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, std::u16string_view text,
                      DWORD dwTextFlags, DWORD dwTextFlags2, const RECT* pRect);
HRESULT GetThemePartSize(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* prc,
                         THEMESIZE eSize, SIZE* psz);
HRESULT GetThemeMargins(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, int iPropId,
                        const RECT* prc, MARGINS* pMargins);
HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor);

// The window a DC paints; 0 for a memory DC.
HWND WindowFromDC(HDC hDC);
// Takes the rectangle out of the DC's clipping region: what is drawn there afterwards on the
// DC is not shown. Returns the region's kind (NULLREGION 1, SIMPLEREGION 2, COMPLEXREGION 3),
// ERROR 0 on failure.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);

// The desktop window manager's attributes of a top-level window. Where the platform has no
// window manager, or the attribute is unknown to it, the call fails and changes nothing.
constexpr DWORD DWMWA_WINDOW_CORNER_PREFERENCE = 33;
constexpr DWORD DWMWCP_DEFAULT = 0;
constexpr DWORD DWMWCP_DONOTROUND = 1;
constexpr DWORD DWMWCP_ROUND = 2;
constexpr DWORD DWMWCP_ROUNDSMALL = 3;
HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, const void* pvAttribute,
                              DWORD cbAttribute);

// The user's app mode, from the personalisation settings: HKEY_CURRENT_USER's
// kPersonalizeKey, value kAppsUseLightTheme, a DWORD (0 dark, otherwise light). A missing value
// means light.
inline constexpr std::u16string_view kPersonalizeKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr std::u16string_view kAppsUseLightTheme = u"AppsUseLightTheme";
// The lParam text of the WM_SETTINGCHANGE that follows a change of the app mode.
inline constexpr std::u16string_view kImmersiveColorSet = u"ImmersiveColorSet";
