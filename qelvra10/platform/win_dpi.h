// The scale of windows and monitors: the DPI of a window and of the system, metrics and
// non-client fonts at a given DPI, and the monitors with their work areas.
//
// Coordinates are physical pixels of the virtual screen, whose origin is the primary monitor's
// top left: a monitor left of or above the primary one has negative coordinates.
#pragma once

#include "qelvra10/platform/types.h"

// The DPI at which a scale of 100 % draws: every size of the library is written for it.
constexpr UINT USER_DEFAULT_SCREEN_DPI = 96;

// Sent to a top-level window whose DPI changed (it moved to a monitor of another scale, or the
// scale of its monitor changed): LOWORD(wParam) the new horizontal DPI, HIWORD(wParam) the
// vertical one, lParam a RECT* with the window rectangle the platform suggests at the new DPI.
constexpr UINT WM_DPICHANGED = 0x02E0;

// The DPI of the window: of its monitor for a per-monitor-aware program, of the system
// otherwise. 0 for a handle that names no window.
UINT GetDpiForWindow(HWND hwnd);
// The system DPI (the scale at which the session started). A platform without the per-window
// call answers from its screen DC.
UINT GetDpiForSystem();
// GetSystemMetrics as it reads at the DPI: sizes scaled from the system DPI, counts and flags
// as they are.
int GetSystemMetricsForDpi(int nIndex, UINT dpi);
// SystemParametersInfo of SPI_GETNONCLIENTMETRICS (a NONCLIENTMETRICS whose cbSize is set as
// for SystemParametersInfo) or SPI_GETICONTITLELOGFONT (a LOGFONT) at the DPI: fonts and sizes
// scaled from the system DPI. Any other action fails (0).
BOOL SystemParametersInfoForDpi(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni, UINT dpi);

using HMONITOR = Long;

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor;  // the monitor in virtual-screen pixels
  RECT rcWork;     // less the task bar and docked bars
  DWORD dwFlags = 0;
};

// The monitor that holds the point; outside every monitor the flags choose none (0), the
// primary or the nearest.
HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
// The monitor that holds the largest part of the window, chosen as above when it is on none.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags);
// FALSE for a handle that names no monitor or a record whose cbSize is not sizeof.
BOOL GetMonitorInfo(HMONITOR hMonitor, MONITORINFO* lpmi);
