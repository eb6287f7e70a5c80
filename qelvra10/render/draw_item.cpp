#include "qelvra10/render/draw_item.h"

#include <string_view>

#include "qelvra10/platform/win_window.h"
#include "qelvra10/render/draw_marks.h"
#include "qelvra10/render/gdi_raii.h"
#include "qelvra10/render/image_draw.h"
#include "qelvra10/render/trim.h"

namespace qelvra {
namespace {

constexpr std::u16string_view kSeparatorCaption = u"-";

// The etched separator: a 2-pixel edge whose top ring is drawn, two pixels below the top.
constexpr Long kSeparatorTop = 2;
constexpr Long kSeparatorBottom = 4;
// The XP disabled separator: a 1-pixel line at the etched line's height, starting this far
// right of the icon column and ending this far before the right edge.
constexpr Long kXPLineIndent = 5;
constexpr Long kXPLineEndInset = 2;
// The menu bar's text is centred in its line less a 2-pixel frame.
constexpr Long kBarFrameHeight = 2;
// Popup captions start right of the icon column; menu-bar captions leave room for an icon.
constexpr Long kPopupTextIndent = 26;
constexpr Long kBarTextIndentWithIcon = 18;
constexpr Long kBarTextIndent = 4;
// The XP style moves popup captions a little further from the icon column.
constexpr Long kXPTextIndent = 3;
// The disabled look: a light pass one pixel right and down, then the grey pass in place.
constexpr Long kEmbossOffset = 1;
// The XP box: a shadow band from 3 pixels in, the frame 1 pixel in, the inside 2 pixels in.
constexpr Long kXPShadowInset = 3;
constexpr Long kXPBorderInset = 1;
constexpr Long kXPInsideInset = 2;

// Draws the text as given (the callers trim it first, TrimSpaces) from the rectangle's top
// left, with the platform's prefix handling. The text is a view into the row's own, so drawing
// copies nothing.
void DrawTextInto(HDC hDC, std::u16string_view text, RECT rc) {
  DrawText(hDC, text.data(), static_cast<int>(text.size()), &rc, 0);
}

void Offset(RECT& rc, Long dx, Long dy) {
  rc.left += dx;
  rc.right += dx;
  rc.top += dy;
  rc.bottom += dy;
}

void FillSysColor(HDC hDC, const RECT& rc, int colorIndex) {
  // The system's own brush: deleting it does nothing, and every fill keeps the one shape.
  const GdiObject brush(GetSysColorBrush(colorIndex));
  FillRect(hDC, &rc, brush.get());
}

void DrawEtchedSeparator(HDC hDC, Long left, Long top, Long right) {
  RECT line{left, top + kSeparatorTop, right, top + kSeparatorBottom};
  DrawEdge(hDC, &line, EDGE_ETCHED, BF_TOP);
}

COLORREF Raw(Long color) {
  // Colour properties go to the platform as stored; a system-colour value is not translated.
  return static_cast<COLORREF>(color);
}

// The bold font of a default item, selected for the request and taken out at its end. When the
// font it replaced is unknown (the selection failed) the menu font goes in instead, so the DC
// never keeps the bold one; the bold font is deleted once it is out.
class BoldFontScope {
 public:
  BoldFontScope(HDC hDC, bool wanted, cNCMetrics& metrics) : hDC_(hDC), metrics_(metrics) {
    if (!wanted) return;
    bold_.Reset(metrics.BoldenedFontHandle(ncmfMenu));
    if (bold_) previous_ = SelectObject(hDC, bold_.get());
  }
  ~BoldFontScope() {
    if (bold_) SelectObject(hDC_, previous_ != 0 ? previous_ : metrics_.FontHandle(ncmfMenu));
  }
  BoldFontScope(const BoldFontScope&) = delete;
  BoldFontScope& operator=(const BoldFontScope&) = delete;

 private:
  HDC hDC_;
  cNCMetrics& metrics_;
  GdiObject bold_;  // destroyed after the destructor's body has taken it out of the DC
  HGDIOBJ previous_ = 0;
};

}  // namespace

void ItemPainter::PositionItemText(HDC hDC, Long row, bool onBar, RECT& rc) const {
  const tMenuItem& item = model_.m_tItems(row);
  const Long available =
      onBar ? GetSystemMetrics(SM_CYMENU) - kBarFrameHeight : render_.m_lItemHeight;
  RECT measured{};
  DrawText(hDC, item.sCaption.c_str(), static_cast<int>(item.sCaption.size()), &measured,
           DT_CALCRECT);
  const Long spare = available - (measured.bottom - measured.top);
  if (spare > 0) rc.top += spare / 2;
  if (onBar)
    rc.left += item.lIconIndex > -1 ? kBarTextIndentWithIcon : kBarTextIndent;
  else
    rc.left += kPopupTextIndent;
}

void ItemPainter::DrawItemText(HDC hDC, Long row, const RECT& rc) const {
  const tMenuItem& item = model_.m_tItems(row);
  DrawTextInto(hDC, TrimSpaces(item.sCaption), rc);
  const std::u16string_view shortcut = TrimSpaces(item.sShortcut);
  if (!shortcut.empty()) {
    RECT column = rc;
    column.left = item.lShortcutWidth;
    DrawTextInto(hDC, shortcut, column);
  }
}

void ItemPainter::DrawItem(const DRAWITEMSTRUCT& dis) {
  if (dis.CtlType != ODT_MENU) return;
  const Long row = model_.FindItemById(static_cast<Long>(dis.itemID));
  if (row == 0) return;
  const tMenuItem& item = model_.m_tItems(row);
  const HDC hDC = dis.hDC;

  SetBkMode(hDC, TRANSPARENT);
  const BoldFontScope bold(hDC, item.bDefault, render_.m_cNCMetrics);

  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  const bool disabled = (dis.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const bool checked = (dis.itemState & ODS_CHECKED) != 0;
  const bool onBar = measure_.IsMenuBarItem(row);
  const bool separator = item.sCaption == kSeparatorCaption;
  const bool hasIcon = item.lIconIndex >= 0;
  const bool picture = render_.m_hPicDC != 0;
  // Compared with the three known styles only: any other stored value takes whatever each
  // test below gives it.
  const Long style = look_.m_eHighlightStyle;
  const Long H = render_.m_lItemHeight;

  const RECT R = dis.rcItem;
  const Long L = R.left, T = R.top, Rr = R.right, B = R.bottom;
  const RECT rcHighlight = R;
  RECT rcText = R;

  if (!onBar && picture)
    TileBitmap(hDC, L, T, Rr - L, B - T, render_.m_hPicDC, render_.m_lPicWidth,
               render_.m_lPicHeight);

  if (disabled) {
    if (!separator) {
      PositionItemText(hDC, row, onBar, rcText);
      Offset(rcText, kEmbossOffset, kEmbossOffset);
      SetTextColor(hDC, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawItemText(hDC, row, rcText);
      Offset(rcText, -kEmbossOffset, -kEmbossOffset);
      SetTextColor(hDC, GetSysColor(COLOR_BTNSHADOW));
      DrawItemText(hDC, row, rcText);
      SetTextColor(hDC, GetSysColor(COLOR_MENUTEXT));
    } else if (style == cspHighlightXP) {
      // From the surface's left edge, not from L: in a popup, whose entries start at 0, the
      // line clears the icon column.
      FillSolidRect(
          hDC,
          RECT{H + kXPLineIndent, T + kSeparatorTop, Rr - kXPLineEndInset, T + kSeparatorTop + 1},
          Raw(look_.m_lLineColor));
    } else {
      DrawEtchedSeparator(hDC, L, T, Rr);
    }
  } else if (separator) {
    if (!onBar) DrawEtchedSeparator(hDC, L, T, Rr);
  } else {
    COLORREF textColor = Raw(look_.m_lForeColor);
    int fillIndex = COLOR_MENU;
    if (selected && !onBar && style == cspHighlightStandard) {
      textColor = Raw(look_.m_lHighlightForeColor);
      fillIndex = COLOR_HIGHLIGHT;
    }

    // The icon column is one pixel narrower than the item height; the fill right of it starts
    // a full item height in.
    RECT rcFill = R;
    if ((hasIcon || checked) && (!picture || onBar)) {
      FillSysColor(hDC, RECT{L, T, L + H - 1, B}, COLOR_MENU);
      rcFill.left += H;
    }
    if ((style != cspHighlightXP && style != cspHighlightButton && selected) || onBar)
      FillSysColor(hDC, rcFill, fillIndex);
    else if (!picture)
      FillSysColor(hDC, rcHighlight, fillIndex);

    SetTextColor(hDC, textColor);
    if (style == cspHighlightXP && !onBar) rcText.left += kXPTextIndent;
    PositionItemText(hDC, row, onBar, rcText);
    DrawItemText(hDC, row, rcText);

    if (selected && style == cspHighlightXP) {
      const bool shadow = onBar ? look_.m_bShadowXPHighlightTopMenu : look_.m_bShadowXPHighlight;
      // The frame covers all of the shadow but a 1-pixel band right and below it.
      if (shadow)
        FillSolidRect(hDC, RECT{L + kXPShadowInset, T + kXPShadowInset, Rr, B},
                      Raw(look_.m_lShadowColor));
      FillSolidRect(
          hDC,
          RECT{L + kXPBorderInset, T + kXPBorderInset, Rr - kXPBorderInset, B - kXPBorderInset},
          Raw(look_.m_lBorderColor));
      FillSolidRect(
          hDC,
          RECT{L + kXPInsideInset, T + kXPInsideInset, Rr - kXPInsideInset, B - kXPInsideInset},
          Raw(look_.m_lHighlightColor));
      SetTextColor(hDC, Raw(look_.m_lHighlightForeColor));
      DrawItemText(hDC, row, rcText);
    }

    if ((onBar || style == cspHighlightButton) && selected && style != cspHighlightXP) {
      RECT edge{rcHighlight.left, rcHighlight.top, rcHighlight.right - 1, rcHighlight.bottom};
      // Held down on a command the button looks pressed; an entry that opens a submenu (its
      // menu ID is then the submenu's handle) stays raised.
      const bool pressed = GetAsyncKeyState(VK_LBUTTON) != 0 && item.lMenuId == item.lCommandId;
      DrawEdge(hDC, &edge, onBar || pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
  }

  DrawItemMarks(hDC, item, MarkState{L, T, H, onBar, selected, disabled, checked}, render_, look_);
}

}  // namespace qelvra
