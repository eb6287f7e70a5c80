// What the parts of the stand-in's menu loop share among themselves: the menu bar as each
// window shows it and the popups that are open. Not for tests.
#pragma once

#include <functional>
#include <string>

#include "backends/sim/backend_state.h"
#include "backends/sim/menu/menu_layout.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace sim {

// ---- the menu bar as a window shows it (menu_bar_view.cpp) -------------------------------
// Lays the window's bar out and paints it on the window's surface when it is not as its
// entries, the menu font and the window's width are now (owner-drawn entries are measured and
// drawn through the owner then). nullptr when the window has no menu bar.
const BarLayout* EnsureMenuBar(HWND hWnd);
// The bar's layout as the window last showed it; nullptr when the window's bar has not been
// shown since it was set or since the last settings change.
const BarLayout* ShownMenuBar(HWND hWnd);
// Repaints one bar entry, highlighted or not, and remembers the highlight for later repaints.
void PaintBarEntry(HWND hWnd, int position, bool selected, UINT action);
// The highlighted bar entry, -1 if none.
int BarHighlight(HWND hWnd);
// Every bar is laid out and painted afresh when next shown (after a settings change).
void InvalidateMenuBars();

// ---- the running loops (menu_loop.cpp) ----------------------------------------------------
// The screen rectangle of an entry of an open popup, or of a bar entry of a window whose bar
// it is; false when the entry is not on screen.
bool FindEntryOnScreen(HMENU hMenu, int position, RECT* screen);
// Every open popup, the lowest first: where it is on screen and the DC that holds its picture.
void ForEachOpenPopup(const std::function<void(const RECT& screen, HDC dc)>& fn);
// ---- the user at the desktop (desktop_user.cpp) ---------------------------------------------
// The user's next input; false when there is no user or nothing more to do.
bool NextUserInput(qelvra::simbackend::UserInput* input);
// Takes the user's next input if it lets vKey go.
bool TakeUserRelease(int vKey);

}  // namespace sim
