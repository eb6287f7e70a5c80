// The desktop's monitors and scales, for tests and the demo: several monitors with their own
// DPI and work areas, a window's DPI, and moving a window from one monitor to another (which
// sends WM_DPICHANGED when the scale changes). The library reaches them through
// platform/win_dpi.h only.
//
// On the stand-in every call works and the process is per-monitor aware. On Windows the
// monitors and scales are the machine's: the setters return false and change nothing, and a
// test that needs them is skipped there.
#pragma once

#include <vector>

#include "qelvra10/platform/win_dpi.h"

namespace testhost {

struct MonitorDesign {
  RECT bounds;  // in virtual-screen pixels; the first monitor is the primary one, at (0, 0)
  RECT work;    // the work area inside it
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

// Replaces the monitors (at least one; the first is the primary, whose bounds must start at
// (0, 0)). The primary one's size and work area become SM_CXSCREEN, SM_CYSCREEN and
// SPI_GETWORKAREA. Until set, and after ResetDesktop, there is one 96-DPI monitor of the
// screen's size with the settings' work area.
bool SetMonitors(const std::vector<MonitorDesign>& monitors);

// Gives the window (and its children) a DPI of its own, as a per-monitor-aware window on a
// monitor of that scale has, without any message: the platform's cached sizes of its menus go
// stale until something makes it measure them again. 0 goes back to its monitor's DPI.
bool SetWindowDpi(HWND hWnd, UINT dpi);

// Moves a top-level window to the rectangle. When the monitor that then holds most of it has
// another DPI, the window takes that DPI and receives WM_DPICHANGED with the new DPI and the
// platform's suggested rectangle (the window's top left kept, its size scaled), which it may
// take with MoveWindowTo; DefWindowProc takes none.
bool MoveWindowTo(HWND hWnd, const RECT& rect);

}  // namespace testhost

namespace testhost {

// Declares the process per-monitor aware (version 2), as a host that wants its windows at
// their monitors' scale does at its start, before it makes a window (or in its manifest). The
// library never does this itself: a process's awareness is its host's to choose. True when the
// process is per-monitor aware afterwards; the stand-in always is.
bool DeclarePerMonitorDpiAwareness();

}  // namespace testhost
