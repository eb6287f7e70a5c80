#include "qelvra10/render/draw_look.h"

#include "qelvra10/model/caption.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra {
namespace {

// The etched separator: a 2-pixel edge whose top ring is drawn, two pixels below the top.
constexpr Long kSeparatorTop = 2;
constexpr Long kSeparatorBottom = 4;
// The XP disabled separator: a 1-pixel line at the etched line's height, starting this far
// right of the icon column and ending this far before the right edge.
constexpr Long kXPLineIndent = 5;
constexpr Long kXPLineEndInset = 2;
constexpr Long kXPLineThickness = 1;
// The menu bar's text is centred in its line less a 2-pixel frame.
constexpr Long kBarFrameHeight = 2;
// Popup captions start right of the icon column; menu-bar captions leave room for an icon.
constexpr Long kPopupTextIndent = 26;
constexpr Long kBarTextIndentWithIcon = 18;
constexpr Long kBarTextIndent = 4;
// The XP style moves enabled popup captions a little further from the icon column.
constexpr Long kXPTextIndent = 3;
// The disabled look: a light pass one pixel right and down, then the grey pass in place.
constexpr Long kEmbossOffset = 1;
// The XP box: a shadow band from 3 pixels in, the frame 1 pixel in, the inside 2 pixels in.
constexpr Long kXPShadowInset = 3;
constexpr Long kXPBorderInset = 1;
constexpr Long kXPInsideInset = 2;
// The icon column is one pixel narrower than the item height.
constexpr Long kIconColumnGap = 1;
// The button edge leaves the entry's last column.
constexpr Long kEdgeRightInset = 1;

// Ticks and icons are drawn at the list's size inside the icon column: one pixel in from the
// centring position of an 18-pixel cell, four pixels below the entry's top.
constexpr Long kMarkCell = 18;
constexpr Long kMarkInsetX = 1;
constexpr Long kMarkInsetY = 4;
// The disabled look of a mark is drawn at a fixed 16 x 16.
constexpr Long kDisabledMarkSize = 16;
// The check box fills the icon column from two pixels below the top; the brush leaves its
// sunken ring and one more pixel at the right and bottom.
constexpr Long kCheckBoxTop = 2;
constexpr Long kCheckInsideLeft = 1;
constexpr Long kCheckInsideTop = 3;
constexpr Long kCheckInsideRight = 3;
constexpr Long kCheckInsideBottom = 2;
// The XP checked box: a one-pixel frame around the highlight colour, over the icon column.
constexpr Long kXPCheckFrameInset = 1;
constexpr Long kXPCheckInsideInset = 2;
// An item whose icon index is exactly this gets a tick when checked; any other negative index
// shows the box alone.
constexpr Long kNoIcon = -1;

COLORREF Raw(Long color) {
  // Colour properties go to the platform as stored; a system-colour value is not translated.
  return static_cast<COLORREF>(color);
}

PaintStyle StyleOf(Long style) {
  switch (style) {
    case cspHighlightButton:
      return PaintStyle::Button;
    case cspHighlightXP:
      return PaintStyle::XP;
    default:
      return PaintStyle::Standard;
  }
}

// Where the caption starts: its top down to centre the caption in the available height
// (SM_CYMENU less the frame on the bar, the item height in a popup), its left past the icon
// (menu bar) or the icon column (popup).
void PositionCaption(HDC hDC, const tMenuItem& item, bool onBar, Long itemHeight, RECT& text) {
  const Long available = onBar ? GetSystemMetrics(SM_CYMENU) - kBarFrameHeight : itemHeight;
  RECT measured{};
  DrawText(hDC, item.sCaption.c_str(), static_cast<int>(item.sCaption.size()), &measured,
           DT_CALCRECT);
  const Long spare = available - (measured.bottom - measured.top);
  if (spare > 0) text.top += spare / 2;
  if (onBar)
    text.left += item.lIconIndex > -1 ? kBarTextIndentWithIcon : kBarTextIndent;
  else
    text.left += kPopupTextIndent;
}

// Resolved after the entry's state, which it reads.
MarkLook ResolveMarks(const EntryLook& look, const tMenuItem& item, Long itemHeight,
                      const AppearanceValues& appearance) {
  const Long left = look.item.left, top = look.item.top, height = itemHeight;
  MarkLook marks;
  marks.checkBox = RECT{left, top + kCheckBoxTop, left + height - kIconColumnGap, top + height};
  marks.checkInside = RECT{left + kCheckInsideLeft, top + kCheckInsideTop,
                           left + height - kCheckInsideRight, top + height - kCheckInsideBottom};
  marks.iconButton = RECT{left, top, left + height - kIconColumnGap, top + height};
  marks.xpCheckFrame =
      RECT{left + kXPCheckFrameInset, top + kXPCheckFrameInset, left + height, top + height};
  marks.xpCheckInside = RECT{left + kXPCheckInsideInset, top + kXPCheckInsideInset,
                             left + height - kXPCheckFrameInset, top + height - kXPCheckFrameInset};
  // Truncating division, as the column is centred for any item height.
  marks.imageX = (look.onBar ? left : left + (height - kMarkCell) / 2) + kMarkInsetX;
  marks.imageY = top + kMarkInsetY;
  marks.disabledImageSize = kDisabledMarkSize;
  marks.iconIndex = item.lIconIndex;
  marks.tickIndex = appearance.m_lTickIconIndex;
  marks.tick = item.lIconIndex == kNoIcon;
  marks.patternBehindTick = appearance.m_bHighlightCheckedItems;
  marks.raiseIcon = appearance.m_eHighlightStyle == cspHighlightStandard && look.selected &&
                    !look.onBar && !look.disabled && look.hasIcon;
  return marks;
}

}  // namespace

EntryLook ResolveEntryLook(HDC hDC, const DRAWITEMSTRUCT& dis, const tMenuItem& item, bool onBar,
                           const RenderState& render, const AppearanceValues& appearance) {
  EntryLook look;
  look.style = StyleOf(appearance.m_eHighlightStyle);
  const bool standard = appearance.m_eHighlightStyle == cspHighlightStandard;
  const bool picture = render.m_hPicDC != 0;
  const Long height = render.m_lItemHeight;

  look.selected = (dis.itemState & ODS_SELECTED) != 0;
  look.disabled = (dis.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  look.checked = (dis.itemState & ODS_CHECKED) != 0;
  look.onBar = onBar;
  look.separator = item.sCaption == kSeparatorCaption;
  look.hasIcon = item.lIconIndex >= 0;
  // Held down on a command the button looks pressed; an entry that opens a submenu (its menu
  // ID is then the submenu's handle) stays raised. The button is asked about for every entry
  // that gets an edge (a highlighted button-style or menu-bar entry), as each asking resets
  // the platform's "pressed since the last call" bit.
  const bool edged =
      look.selected && look.style != PaintStyle::XP && (onBar || look.style == PaintStyle::Button);
  look.pressed = edged && GetAsyncKeyState(VK_LBUTTON) != 0 && item.lMenuId == item.lCommandId;
  look.tilePicture = !onBar && picture;
  look.fillIconColumn = (look.hasIcon || look.checked) && (!picture || onBar);
  look.fillWhenIdle = !picture;
  look.xpShadow = onBar ? appearance.m_bShadowXPHighlightTopMenu : appearance.m_bShadowXPHighlight;

  const RECT& r = dis.rcItem;
  look.item = r;
  look.iconColumn = RECT{r.left, r.top, r.left + height - kIconColumnGap, r.bottom};
  look.background = r;
  if (look.fillIconColumn) look.background.left += height;
  look.text = r;
  if (!look.separator) {
    if (look.style == PaintStyle::XP && !onBar && !look.disabled) look.text.left += kXPTextIndent;
    PositionCaption(hDC, item, onBar, height, look.text);
  }
  look.shortcutLeft = item.lShortcutWidth;
  look.embossOffset = kEmbossOffset;
  look.etchedLine = RECT{r.left, r.top + kSeparatorTop, r.right, r.top + kSeparatorBottom};
  // From the surface's left edge, not from the entry's: in a popup, whose entries start at 0,
  // the line clears the icon column.
  look.xpLine = RECT{height + kXPLineIndent, r.top + kSeparatorTop, r.right - kXPLineEndInset,
                     r.top + kSeparatorTop + kXPLineThickness};
  look.edge = RECT{r.left, r.top, r.right - kEdgeRightInset, r.bottom};
  // The frame covers all of the shadow but a 1-pixel band right and below it.
  look.xpShadowBox = RECT{r.left + kXPShadowInset, r.top + kXPShadowInset, r.right, r.bottom};
  look.xpFrame = RECT{r.left + kXPBorderInset, r.top + kXPBorderInset, r.right - kXPBorderInset,
                      r.bottom - kXPBorderInset};
  look.xpInside = RECT{r.left + kXPInsideInset, r.top + kXPInsideInset, r.right - kXPInsideInset,
                       r.bottom - kXPInsideInset};

  look.textColor = Raw(appearance.m_lForeColor);
  // A style outside the enumeration highlights nothing: menu colour and ForeColor.
  look.highlightTextColor = look.style != PaintStyle::Standard || standard
                                ? Raw(appearance.m_lHighlightForeColor)
                                : look.textColor;
  look.embossLight = GetSysColor(COLOR_BTNHIGHLIGHT);
  look.embossShadow = GetSysColor(COLOR_BTNSHADOW);
  look.restoredTextColor = GetSysColor(COLOR_MENUTEXT);
  look.backgroundColorIndex = COLOR_MENU;
  look.highlightColorIndex = standard ? COLOR_HIGHLIGHT : COLOR_MENU;
  look.lineColor = Raw(appearance.m_lLineColor);
  look.shadowColor = Raw(appearance.m_lShadowColor);
  look.borderColor = Raw(appearance.m_lBorderColor);
  look.highlightColor = Raw(appearance.m_lHighlightColor);
  look.textFormat = 0;

  look.marks = ResolveMarks(look, item, height, appearance);
  return look;
}

}  // namespace qelvra
