// The stand-in's modal menu loop: a form's menu bar and TrackPopupMenu. It reads the user's
// input as messages from the thread's queue, as the platform's loop does (mouse messages by
// their screen point, keys, characters), dispatches every other message posted meanwhile, and
// gives the user a turn each time it waits with nothing queued (the test host's scripted user,
// testhost/user/input_script.h, takes it). It sends the owner window what the platform sends:
//
//   WM_ENTERMENULOOP (wParam TRUE for TrackPopupMenu), WM_INITMENU, then for each popup as it
//   opens WM_INITMENUPOPUP (lParam: its position in the parent menu, high word TRUE for the
//   window menu), WM_MEASUREITEM for each owner-drawn entry not measured since it was created
//   or modified, WM_DRAWITEM (ODA_DRAWENTIRE) for each entry; on every highlight change
//   WM_DRAWITEM (ODA_SELECT) for the entry left and the entry reached, then WM_MENUSELECT (the
//   ID, or the position with MF_POPUP for an entry that opens a submenu; lParam the menu);
//   WM_MENUCHAR for a typed character that no string entry of the active menu has as its
//   mnemonic; WM_ENTERIDLE (MSGF_MENU, the window showing the menu) each time the loop waits
//   for input with nothing queued; for each popup as it closes, the deepest first, WM_DRAWITEM
//   (ODA_SELECT) for its highlighted entry taken off (unless it is the popup TrackPopupMenu
//   opened), then WM_UNINITMENUPOPUP (the menu; MF_SYSMENU in the high word of lParam for the
//   window menu); at the end
//   WM_MENUSELECT with 0xFFFF in the high word and menu 0, WM_EXITMENULOOP. The choice is posted to
//   the owner: WM_COMMAND (wParam the ID, lParam 0) or, for the window menu, WM_SYSCOMMAND, so it
//   arrives from the thread's message loop after the call that opened the menu (SC_KEYMENU,
//   SC_MOUSEMENU, TrackPopupMenu) has returned; with TPM_RETURNCMD TrackPopupMenu returns the ID
//   instead. Messages posted while a menu is open are dispatched by the menu's loop; a WM_QUIT
//   closes the menu and stays in the queue.
//
// How the user's input works on the menus, as on the platform:
// - Alt highlights the first bar entry; arrows move along the bar and open its popups, move
//   in a popup (skipping separators), open and close submenus and cross column breaks; Enter
//   chooses; Esc closes one level; Alt again closes everything. Left of the first bar entry
//   is the window menu; Alt+Space opens it directly.
// - A character typed in a menu chooses the string entry whose mnemonic it is (with several,
//   it moves to the next); otherwise the owner is asked with WM_MENUCHAR: MNC_EXECUTE chooses
//   the entry at the position in the low word (or opens its popup), MNC_SELECT highlights it,
//   MNC_CLOSE closes the menu, MNC_IGNORE does nothing. Alt+character on the form starts the
//   loop with that character; if it finds nothing the loop ends at once.
// - A button pressed on a bar entry opens its popup (pressed again on the open one, it closes
//   the menu); moving highlights and opens submenus at once (the script has no delays);
//   releasing the button on an enabled command chooses it; pressing beside all menus closes
//   them without a choice.
//   TrackPopupMenu takes the right button as well only with TPM_RIGHTBUTTON.
// - Moving off every menu leaves the highlight where it was.
// - TPM_NONOTIFY keeps WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP and
//   WM_COMMAND from the owner; WM_ENTERIDLE and WM_EXITMENULOOP still come.
// - Separators are highlighted by the mouse (the owner hears of it through WM_MENUSELECT) but
//   never chosen; grayed and disabled entries are highlighted but not chosen: released on by
//   the mouse they leave the menu open, carried out from the keyboard (Enter, a mnemonic,
//   MNC_EXECUTE) they close it with nothing chosen.
#pragma once

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace sim {

// Hit-test codes in the low bits of SC_MOUSEMENU: a click on the menu bar or on the
// window-menu icon.
constexpr WPARAM kHitSystemMenu = 3;
constexpr WPARAM kHitMenu = 5;

// DefWindowProc's answer to WM_SYSCOMMAND. SC_KEYMENU runs the window's menu loop from the
// keyboard (lParam: the character typed with Alt, 0 for Alt alone, ' ' for the window menu),
// SC_MOUSEMENU from a click (lParam: the screen point, x in the low word). Returns 0.
LRESULT DefMenuSysCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);

// Paints the window's menu bar as the platform does when the window is shown: the bar is laid
// out, owner-drawn bar entries not measured yet are measured, and every entry is drawn. Later
// calls repaint only if the bar changed meanwhile.
void PaintMenuBar(HWND hWnd);

// True while a menu loop runs.
bool InMenuLoop();

// The user's turn: called each time a loop waits for input with nothing queued, once
// WM_ENTERIDLE has been sent and answered. The handler puts input in the queue
// (PostMenuInput), does something else a user does (and gets another turn), or ends the loop
// (EndMenuLoop). Without a handler no user will act, and the loop ends as if the user clicked
// beside the menus. An empty handler removes it.
void SetMenuLoopIdleHandler(void (*handler)());
// Input for the innermost running loop, as the platform's input queue hands it to the window
// that holds the capture in a menu loop (the loop's owner): WM_MOUSEMOVE, WM_LBUTTONDOWN, ...
// with the screen point `at`, WM_KEYDOWN or WM_SYSKEYDOWN with the key, WM_CHAR or WM_SYSCHAR
// with the character. FALSE when no loop runs.
BOOL PostMenuInput(UINT msg, WPARAM wParam, POINT at);
// Ends the innermost running loop with nothing chosen.
void EndMenuLoop();

}  // namespace sim
