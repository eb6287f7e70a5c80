// The look of one owner-drawn entry, worked out before anything is painted: which style paints
// it, the entry's state, every rectangle (icon column, background, caption, separator line,
// highlight box, edges, check box), every colour and the marks.
//
// ResolveEntryLook is the one place that turns the request, the item, the rendering members and
// the appearance values into pixels and colours; the painter of each style reads only the look
// (and the item's texts for drawing them). Distances are named constants of draw_look.cpp, at
// the platform's standard 96 pixels per inch; colours are as they go to the platform.
#pragma once

#include "qelvra10/model/item_table.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/render/appearance_values.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

// The painter an entry goes to. A stored highlight style outside the enumeration is painted as
// the standard style without its highlight colours or raised icon button.
enum class PaintStyle { Standard, Button, XP };

// The icon column's marks: the check box with its pattern and tick, the raised button around a
// highlighted icon, the XP checked box, and the icon.
struct MarkLook {
  RECT checkBox{};      // the sunken ring of the check box
  RECT checkInside{};   // filled inside the ring (not when disabled)
  RECT iconButton{};    // the raised button around a highlighted icon
  RECT xpCheckFrame{};  // the XP checked box: frame, then inside
  RECT xpCheckInside{};
  Long imageX = 0;  // where ticks and icons are drawn, at the image list's size
  Long imageY = 0;
  Long disabledImageSize = 0;      // disabled ticks and icons are drawn at this size
  Long iconIndex = -1;             // the item's icon; below 0 none
  Long tickIndex = 0;              // the image drawn as the tick
  bool tick = false;               // a checked item without an icon (index exactly -1) shows it
  bool patternBehindTick = false;  // HighlightCheckedItems: the dithered pattern in the box
  bool raiseIcon = false;  // the standard style raises the icon of a highlighted popup entry
};

struct EntryLook {
  PaintStyle style = PaintStyle::Standard;

  // The entry's state, from the request and the item.
  bool selected = false;
  bool disabled = false;
  bool checked = false;
  bool onBar = false;
  bool separator = false;
  bool hasIcon = false;
  bool pressed = false;         // a selected command held down with the left button
  bool tilePicture = false;     // the background picture is tiled under a popup entry
  bool fillIconColumn = false;  // the icon column is filled apart (icon or check, no picture)
  bool fillWhenIdle = false;    // an entry that is not highlighted is filled (no picture)
  bool xpShadow = false;        // the XP highlight has its shadow

  // Rectangles, in the request's DC.
  RECT item{};            // the entry
  RECT iconColumn{};      // one pixel narrower than the item height
  RECT background{};      // right of the icon column when that is filled apart, else the entry
  RECT text{};            // where the caption starts; the shortcut column shares its top
  Long shortcutLeft = 0;  // the shortcut column's left edge, from the surface's left edge
  Long embossOffset = 0;  // the light pass of disabled text, right and down
  RECT etchedLine{};      // the etched separator's edge (its top ring is drawn)
  RECT xpLine{};          // the XP style's disabled separator line
  RECT edge{};            // the button edge of the button style and the menu bar
  RECT xpShadowBox{};     // the XP highlight: shadow, frame, inside
  RECT xpFrame{};
  RECT xpInside{};

  // Colours.
  COLORREF textColor = 0;           // enabled text
  COLORREF highlightTextColor = 0;  // highlighted text
  COLORREF embossLight = 0;         // the two passes of disabled text
  COLORREF embossShadow = 0;
  COLORREF restoredTextColor = 0;  // the DC's text colour after a disabled entry
  int backgroundColorIndex = 0;    // system colour of the background and the icon column
  int highlightColorIndex = 0;     // system colour of a highlighted popup entry's background
  COLORREF lineColor = 0;          // XP disabled separator
  COLORREF shadowColor = 0;        // XP highlight
  COLORREF borderColor = 0;
  COLORREF highlightColor = 0;
  UINT textFormat = 0;  // DrawText flags of the caption and the shortcut

  MarkLook marks;
};

// Resolves the look of `item` for the request. `hDC` is the request's DC with the entry's font
// selected (the caption is measured on it to centre it); `onBar` tells a menu-bar entry.
EntryLook ResolveEntryLook(HDC hDC, const DRAWITEMSTRUCT& dis, const tMenuItem& item, bool onBar,
                           const RenderState& render, const AppearanceValues& appearance);

}  // namespace qelvra
