// Pictures of the stand-in's screen as a user would see it: the desktop, every top-level window
// with its frame, caption, menu bar and client area, and the menus that are open over them.
#pragma once

#include <optional>
#include <string>

#include "qelvra10/platform/win_window.h"
#include "testhost/user/png.h"

namespace testhost {

// The whole screen (SM_CXSCREEN x SM_CYSCREEN) now.
std::optional<sim::Pixels> CaptureScreen();
// The part of the screen around a window: its rectangle and the open menus, with a margin of
// desktop round them, clipped to the screen. nullopt for a handle that is no window.
std::optional<sim::Pixels> CaptureWindow(HWND hWnd);

// Brings a top-level window to the front of the screen, shown, active and painted, as a user
// has it before looking at its menus. The stand-in's screen shows every top-level window as it
// is made, so there this does nothing.
void ShowOnScreen(HWND hWnd);

// The same, written as PNG; false when nothing could be captured or written.
bool SaveScreenPng(const std::string& path);
bool SaveWindowPng(HWND hWnd, const std::string& path);

}  // namespace testhost
