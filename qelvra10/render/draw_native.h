// The native highlight style: an entry drawn as the platform's own menus of today draw theirs.
//
// With a menu visual style active (and light), the parts of the theme's "MENU" class draw the
// popup background, the gutter (icon column), the item in its state, the check background and
// mark, the separator and the submenu arrow, and the theme draws the text; sizes and margins
// come from the theme. Without a visual style the style draws the same layout flat in the
// system colours; dark, in a palette of its own. Icons stay the image list's, in the gutter.
//
// The platform paints its own submenu arrow after the owner has drawn an entry; for an entry
// with a submenu the painter takes the entry out of the DC's clipping region once it has drawn
// its own arrow, so the platform's arrow does not show.
#pragma once

#include "qelvra10/model/item_table.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/render/draw_look.h"
#include "qelvra10/render/native_theme.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

// The colours of the flat and the dark look.
struct NativePalette {
  COLORREF background = 0;
  COLORREF gutter = 0;
  COLORREF text = 0;
  COLORREF hotBackground = 0;
  COLORREF hotText = 0;
  COLORREF disabledText = 0;
  COLORREF separator = 0;
  COLORREF checkBackground = 0;  // behind the check mark
  COLORREF mark = 0;             // check mark and submenu arrow of an enabled entry
};

// The dark look's own palette: every text colour reads at 4.5:1 or more on the backgrounds it
// is drawn on (normal and hot).
NativePalette DarkPalette();
// The flat look without a visual style, from the system colours (so it follows high contrast).
NativePalette FlatPalette();

// Paints the entry in the native style. `owner` is the window the theme is opened for.
void PaintNative(HDC hDC, const tMenuItem& item, const EntryLook& look, const RenderState& render,
                 NativeTheme& theme, HWND owner, bool dark);

}  // namespace qelvra
