#include "qelvra10/render/draw_native.h"

#include <algorithm>
#include <string_view>

#include "qelvra10/platform/win_theme.h"
#include "qelvra10/render/dpi_scale.h"
#include "qelvra10/render/gdi_raii.h"
#include "qelvra10/render/image_draw.h"
#include "qelvra10/render/trim.h"

namespace qelvra {
namespace {

// The disabled look of an icon is drawn at 16 x 16 (at 96 DPI), as in the other styles.
constexpr Long kDisabledIconSize = 16;
// Text is drawn on one line, centred in the entry's height.
constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
// The flat and dark separator: a 1-pixel line, centred in the separator's height.
constexpr Long kFlatSeparatorThickness = 1;
// The flat and dark check mark, centred in the mark's rectangle: a short stroke down to the
// right, then a longer one up, each kTickThickness pixels thick.
constexpr Long kTickWidth = 7;
constexpr Long kTickShortStroke = 2;
constexpr Long kTickThickness = 3;
// The flat and dark submenu arrow: a solid triangle pointing right, this many pixels high on
// each side of its centre.
constexpr Long kArrowHalfHeight = 3;

// The project's own dark palette.
constexpr COLORREF kDarkBackground = RGB(44, 44, 44);
constexpr COLORREF kDarkGutter = RGB(44, 44, 44);
constexpr COLORREF kDarkText = RGB(240, 240, 240);
constexpr COLORREF kDarkHot = RGB(62, 62, 62);
constexpr COLORREF kDarkDisabledText = RGB(172, 172, 172);
constexpr COLORREF kDarkSeparator = RGB(86, 86, 86);
constexpr COLORREF kDarkCheckBackground = RGB(80, 80, 80);

// Where the parts of one popup entry go, from the theme's sizes.
struct NativeLayout {
  RECT gutter{};           // the icon column
  RECT checkBackground{};  // behind the check mark (or the icon of a checked entry)
  RECT mark{};             // the check mark
  RECT text{};             // the caption; the shortcut starts at the shortcut column
  RECT shortcut{};
  RECT arrow{};      // the submenu arrow
  RECT separator{};  // the separator part
  Long iconX = 0;
  Long iconY = 0;
  int itemState = MPI_NORMAL;
  bool submenu = false;
};

Long Centred(Long start, Long length, Long size) {
  return start + (length - size) / 2;
}

NativeLayout Layout(const EntryLook& look, const tMenuItem& item, const NativeMetrics& m,
                    const RenderState& render) {
  NativeLayout l;
  const RECT& r = look.item;
  const Long height = r.bottom - r.top;
  const Long icon = render.IconSize();
  const Long markWidth = std::max<Long>(m.check.cx, icon);
  const Long markHeight = std::max<Long>(m.check.cy, icon);
  const Long gutterWidth = m.checkBackgroundMargins.cxLeftWidth + m.checkMargins.cxLeftWidth +
                           markWidth + m.checkMargins.cxRightWidth +
                           m.checkBackgroundMargins.cxRightWidth;
  l.gutter = RECT{r.left, r.top, r.left + gutterWidth, r.bottom};

  const Long backgroundWidth = m.checkMargins.cxLeftWidth + markWidth + m.checkMargins.cxRightWidth;
  const Long backgroundHeight =
      m.checkMargins.cyTopHeight + markHeight + m.checkMargins.cyBottomHeight;
  const Long backgroundLeft = r.left + m.checkBackgroundMargins.cxLeftWidth;
  const Long backgroundTop = Centred(r.top, height, backgroundHeight);
  l.checkBackground = RECT{backgroundLeft, backgroundTop, backgroundLeft + backgroundWidth,
                           backgroundTop + backgroundHeight};
  const Long markLeft = Centred(backgroundLeft, backgroundWidth, m.check.cx);
  const Long markTop = Centred(backgroundTop, backgroundHeight, m.check.cy);
  l.mark = RECT{markLeft, markTop, markLeft + m.check.cx, markTop + m.check.cy};
  l.iconX = Centred(r.left, gutterWidth, icon);
  l.iconY = Centred(r.top, height, icon);

  const Long arrowRight = r.right - m.submenuMargins.cxRightWidth;
  const Long arrowTop = Centred(r.top, height, m.submenu.cy);
  l.arrow = RECT{arrowRight - m.submenu.cx, arrowTop, arrowRight, arrowTop + m.submenu.cy};

  l.text = RECT{l.gutter.right + m.itemMargins.cxLeftWidth, r.top,
                r.right - m.itemMargins.cxRightWidth, r.bottom};
  l.shortcut = l.text;
  l.shortcut.left = std::max(l.text.left, look.shortcutLeft);

  const Long separatorTop = Centred(r.top, height, m.separatorHeight);
  l.separator = RECT{l.gutter.right, separatorTop, r.right, separatorTop + m.separatorHeight};

  if (look.disabled)
    l.itemState = look.selected ? MPI_DISABLEDHOT : MPI_DISABLED;
  else
    l.itemState = look.selected ? MPI_HOT : MPI_NORMAL;
  // An entry that opens a submenu has the submenu's handle as its menu ID.
  l.submenu = item.lMenuId != item.lCommandId;
  return l;
}

void DrawCaptionAndShortcut(HDC hDC, const tMenuItem& item, const NativeLayout& l, UINT format,
                            HTHEME theme, int part, int state) {
  const std::u16string_view caption = TrimSpaces(item.sCaption);
  const std::u16string_view shortcut = TrimSpaces(item.sShortcut);
  auto draw = [&](std::u16string_view text, RECT rc) {
    if (theme != 0)
      DrawThemeText(theme, hDC, part, state, text, format, 0, &rc);
    else
      DrawText(hDC, text.data(), static_cast<int>(text.size()), &rc, format);
  };
  draw(caption, l.text);
  if (!shortcut.empty()) draw(shortcut, l.shortcut);
}

void DrawIcon(HDC hDC, const EntryLook& look, const NativeLayout& l, const RenderState& render) {
  if (!look.hasIcon) return;
  if (look.disabled)
    DrawImageListImageDisabled(hDC, render.IconList(), look.marks.iconIndex, l.iconX, l.iconY,
                               ScaleForDpi(kDisabledIconSize, render.m_lDpi));
  else
    DrawImageListImage(hDC, render.IconList(), look.marks.iconIndex, l.iconX, l.iconY);
}

// The tick and the arrow keep their shape at every scale: their sizes are scaled, their
// strokes still one column of pixels wide each.
void DrawTick(HDC hDC, const RECT& mark, COLORREF color, UINT dpi) {
  const Long width = ScaleForDpi(kTickWidth, dpi);
  const Long shortStroke = ScaleForDpi(kTickShortStroke, dpi);
  const Long thickness = ScaleForDpi(kTickThickness, dpi);
  const Long x = Centred(mark.left, mark.right - mark.left, width);
  const Long y = (mark.top + mark.bottom) / 2;
  for (Long i = 0; i < width; ++i) {
    const Long bottom = i <= shortStroke ? y + i : y + 2 * shortStroke - i;
    FillSolidRect(hDC, RECT{x + i, bottom - thickness + 1, x + i + 1, bottom + 1}, color);
  }
}

void DrawArrow(HDC hDC, const RECT& arrow, COLORREF color, UINT dpi) {
  const Long half = ScaleForDpi(kArrowHalfHeight, dpi);
  const Long x = Centred(arrow.left, arrow.right - arrow.left, half + 1);
  const Long y = (arrow.top + arrow.bottom) / 2;
  for (Long i = 0; i <= half; ++i)
    FillSolidRect(hDC, RECT{x + i, y - half + i, x + i + 1, y + half - i + 1}, color);
}

// The visual style's parts, light.
void PaintThemedPopupEntry(HDC hDC, const tMenuItem& item, const EntryLook& look,
                           const NativeLayout& l, HTHEME theme, const RenderState& render) {
  DrawThemeBackground(theme, hDC, MENU_POPUPBACKGROUND, 0, &look.item, nullptr);
  DrawThemeBackground(theme, hDC, MENU_POPUPGUTTER, 0, &l.gutter, nullptr);
  if (look.separator) {
    DrawThemeBackground(theme, hDC, MENU_POPUPSEPARATOR, 0, &l.separator, nullptr);
    return;
  }
  DrawThemeBackground(theme, hDC, MENU_POPUPITEM, l.itemState, &look.item, nullptr);
  if (look.checked) {
    const int background = look.disabled ? MCB_DISABLED : look.hasIcon ? MCB_BITMAP : MCB_NORMAL;
    DrawThemeBackground(theme, hDC, MENU_POPUPCHECKBACKGROUND, background, &l.checkBackground,
                        nullptr);
    if (!look.hasIcon) {
      const int mark = look.disabled ? MC_CHECKMARKDISABLED : MC_CHECKMARKNORMAL;
      DrawThemeBackground(theme, hDC, MENU_POPUPCHECK, mark, &l.mark, nullptr);
    }
  }
  DrawIcon(hDC, look, l, render);
  DrawCaptionAndShortcut(hDC, item, l, kTextFlags | look.textFormat, theme, MENU_POPUPITEM,
                         l.itemState);
  if (l.submenu)
    DrawThemeBackground(theme, hDC, MENU_POPUPSUBMENU, look.disabled ? MSM_DISABLED : MSM_NORMAL,
                        &l.arrow, nullptr);
}

// The same layout in the palette's flat colours.
void PaintFlatPopupEntry(HDC hDC, const tMenuItem& item, const EntryLook& look,
                         const NativeLayout& l, const NativePalette& p, const RenderState& render) {
  const bool hot = look.selected;
  FillSolidRect(hDC, look.item, hot && !look.separator ? p.hotBackground : p.background);
  if (p.gutter != p.background && !hot) FillSolidRect(hDC, l.gutter, p.gutter);
  if (look.separator) {
    const Long y = (l.separator.top + l.separator.bottom) / 2;
    FillSolidRect(hDC,
                  RECT{l.separator.left, y, l.separator.right,
                       y + ScaleForDpi(kFlatSeparatorThickness, render.m_lDpi)},
                  p.separator);
    return;
  }
  const COLORREF text = look.disabled ? p.disabledText : hot ? p.hotText : p.text;
  if (look.checked) {
    // On a hot entry the mark stands on the hot colour, in the hot text colour.
    if (!hot) FillSolidRect(hDC, l.checkBackground, p.checkBackground);
    if (!look.hasIcon) DrawTick(hDC, l.mark, look.disabled ? p.disabledText : text, render.m_lDpi);
  }
  DrawIcon(hDC, look, l, render);
  SetTextColor(hDC, text);
  DrawCaptionAndShortcut(hDC, item, l, kTextFlags | look.textFormat, 0, 0, 0);
  if (l.submenu) DrawArrow(hDC, l.arrow, text, render.m_lDpi);
}

// A menu-bar entry: the theme's bar item, or the system colours. The bar around the entries
// is the platform's, so a bar entry stays light.
void PaintBarEntry(HDC hDC, const tMenuItem& item, const EntryLook& look, HTHEME theme,
                   const RenderState& render) {
  NativeLayout l;
  l.text = look.text;
  l.text.bottom = look.item.bottom;
  l.text.top = look.item.top;
  l.shortcut = l.text;
  l.iconX = look.marks.imageX;
  l.iconY = look.marks.imageY;
  const UINT format = DT_SINGLELINE | DT_VCENTER | look.textFormat;
  if (theme != 0) {
    const int state = look.disabled ? (look.selected ? MBI_DISABLEDPUSHED : MBI_DISABLED)
                                    : (look.selected ? MBI_PUSHED : MBI_NORMAL);
    // The bar's own colour under the item, as the platform paints the bar around it.
    FillSysColor(hDC, look.item, COLOR_MENU);
    DrawThemeBackground(theme, hDC, MENU_BARITEM, state, &look.item, nullptr);
    DrawIcon(hDC, look, l, render);
    DrawCaptionAndShortcut(hDC, item, l, format, theme, MENU_BARITEM, state);
    return;
  }
  FillSysColor(hDC, look.item, look.selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  DrawIcon(hDC, look, l, render);
  SetTextColor(hDC, GetSysColor(look.disabled   ? COLOR_GRAYTEXT
                                : look.selected ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_MENUTEXT));
  DrawCaptionAndShortcut(hDC, item, l, format, 0, 0, 0);
}

}  // namespace

NativePalette DarkPalette() {
  return NativePalette{kDarkBackground, kDarkGutter,       kDarkText,      kDarkHot,
                       kDarkText,       kDarkDisabledText, kDarkSeparator, kDarkCheckBackground,
                       kDarkText};
}

NativePalette FlatPalette() {
  NativePalette p;
  p.background = GetSysColor(COLOR_MENU);
  p.gutter = p.background;
  p.text = GetSysColor(COLOR_MENUTEXT);
  p.hotBackground = GetSysColor(COLOR_HIGHLIGHT);
  p.hotText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  p.disabledText = GetSysColor(COLOR_GRAYTEXT);
  p.separator = GetSysColor(COLOR_BTNSHADOW);
  p.checkBackground = GetSysColor(COLOR_BTNFACE);
  p.mark = p.text;
  return p;
}

void PaintNative(HDC hDC, const tMenuItem& item, const EntryLook& look, const RenderState& render,
                 NativeTheme& theme, HWND owner, bool dark) {
  const NativeMetrics* metrics = nullptr;
  const HTHEME menuTheme = theme.MenuTheme(owner, render.m_lDpi, hDC, &metrics);
  if (look.onBar) {
    PaintBarEntry(hDC, item, look, menuTheme, render);
    return;
  }
  theme.RoundCorners(WindowFromDC(hDC));
  const NativeLayout layout = Layout(look, item, *metrics, render);
  if (menuTheme != 0 && !dark)
    PaintThemedPopupEntry(hDC, item, look, layout, menuTheme, render);
  else
    PaintFlatPopupEntry(hDC, item, look, layout, dark ? DarkPalette() : FlatPalette(), render);
  // The platform's own arrow would follow, over the one drawn here.
  if (layout.submenu && !look.separator) {
    const RECT& r = look.item;
    ExcludeClipRect(hDC, r.left, r.top, r.right, r.bottom);
  }
}

}  // namespace qelvra
