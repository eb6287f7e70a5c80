// Where the stand-in puts menus: the frame, caption and menu bar of a top-level window, and the
// entries of a popup in columns, laid out from the sizes the owner gives for owner-drawn
// entries and from the menu font for the others.
#pragma once

#include <string_view>
#include <vector>

#include "qelvra10/platform/win_menu.h"

namespace sim {

// A top-level window is drawn as a raised frame, the caption below its top edge, the menu bar
// rows below the caption, and the client area in the rest (window coordinates).
constexpr Long kWindowFrame = 4;
// A popup's raised 3-D frame and the pixel of menu colour inside it.
constexpr Long kPopupBorder = 3;
// The platform's own entries of a popup: room for the check mark on the left, for the submenu
// arrow on the right, the gap before the shortcut column and the height of a separator.
constexpr Long kCheckColumn = 19;
constexpr Long kArrowColumn = 17;
constexpr Long kShortcutGap = 12;
constexpr Long kSeparatorHeight = 9;
// Columns started by MF_MENUBREAK are set apart a little; MF_MENUBARBREAK leaves room for the
// dividing line in the middle of its gap.
constexpr Long kBreakGap = 2;
constexpr Long kBarBreakGap = 6;
// Room the platform gives an owner-drawn bar entry beyond the width it asked for, and the
// padding beside the text of a string bar entry, so that neighbouring captions keep apart.
constexpr Long kBarOwnerDrawPadding = 8;
constexpr Long kBarTextPadding = 7;

// The caption band of a top-level window, in window coordinates.
RECT CaptionRect(HWND hWnd);
// The window-menu icon at the caption's left, in window coordinates.
RECT WindowMenuIconRect(HWND hWnd);
// The client area in window coordinates, which GetClientRect and ClientToScreen report: for a
// top-level window inside the frame and below the caption and the menu bar's rows as the bar
// was last shown (one row before it is first shown); a child window is all client area.
RECT ClientAreaRect(HWND hWnd);

struct PopupLayout {
  std::vector<RECT> items;     // one per entry, in popup coordinates (the frame included)
  std::vector<Long> dividers;  // x of the line of each MF_MENUBARBREAK column
  SIZE size;
};

// Lays the popup out. Each owner-drawn entry that has not been measured since it was created
// or last modified is measured first, in order, through WM_MEASUREITEM to the owner.
PopupLayout LayoutPopup(HWND owner, HMENU hMenu);

// Where a popup of that size opens on screen:
// - for TrackPopupMenu at (x, y) with its alignment flags; one that would leave the screen
//   opens on the other side of the point;
// - below a bar entry (anchor, screen coordinates), above it when there is no room below;
// - beside the entry of its parent popup, overlapping the parent's frame, on the left when
//   the right has no room.
POINT TrackPlacement(SIZE size, int x, int y, UINT flags);
POINT DropPlacement(SIZE size, const RECT& anchor);
POINT SubmenuPlacement(SIZE size, const RECT& parent, const RECT& entry);

struct BarLayout {
  std::vector<RECT> items;  // one per entry, in window coordinates
  RECT bar;                 // all rows of the bar
};

// Lays out the menu bar of hWnd (measuring as LayoutPopup does); rows wrap at the frame.
BarLayout LayoutMenuBar(HWND hWnd, HMENU hBar);

// The text of a string entry split at its tab: the label and the shortcut text.
struct EntryText {
  std::u16string_view label;
  std::u16string_view shortcut;
};
EntryText SplitEntryText(std::u16string_view text);

// The mnemonic of a label: the character after a single "&", upper-cased; 0 if none.
char16_t Mnemonic(std::u16string_view label);
char16_t UpperCase(char16_t ch);

}  // namespace sim
