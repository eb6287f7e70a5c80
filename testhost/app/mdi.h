// MDI windows for the host forms, as the platform makes them: a frame window with an MDI client
// filling its client area, the child windows the client makes, activates and destroys, and the
// notice a child gets when it becomes the active one (where the host puts the child's menu on
// the frame). On Windows these are the platform's own MDICLIENT, DefFrameProc and
// DefMDIChildProc; the stand-in's client does what the host forms rely on.
#pragma once

#include <string>

#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"

namespace testhost {

// A top-level window that can hold an MDI client (on Windows its procedure hands every
// message on to DefFrameProc with that client).
HWND CreateMDIFrame(const WindowOptions& options);
// The MDI client of `frame`, filling the frame's client area; it answers WM_MDISETMENU by
// putting the new frame menu (0 keeps the current one) on the frame and returning the old one.
HWND CreateMDIClient(HWND frame);

// Called with the child that has just become the client's active child.
using MDIActivationHandler = void (*)(HWND child);
void SetMDIActivationHandler(MDIActivationHandler handler);

// A child window made by the client (WM_MDICREATE), at `rect` in the client's coordinates. The
// client makes it the active child, so the handler is called before this returns.
HWND CreateMDIChild(HWND client, const std::u16string& title, const RECT& rect);
// Makes the child the active one (WM_MDIACTIVATE); nothing happens for the active child.
void ActivateMDIChild(HWND client, HWND child);
// The client's active child; 0 for none.
HWND ActiveMDIChild(HWND client);
// Destroys the child (WM_MDIDESTROY); when it was the active one, the client activates another.
void DestroyMDIChild(HWND client, HWND child);

}  // namespace testhost
