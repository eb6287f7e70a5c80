#include "qelvra10/render/draw_marks.h"

#include "qelvra10/render/gdi_raii.h"
#include "qelvra10/render/image_draw.h"

namespace qelvra {
namespace {

// Ticks and icons are drawn at the list's size inside the icon column: one pixel in from the
// centring position of an 18-pixel cell, four pixels below the entry's top.
constexpr Long kMarkCell = 18;
constexpr Long kMarkInsetX = 1;
constexpr Long kMarkInsetY = 4;
// The disabled look is drawn at a fixed 16 x 16.
constexpr int kDisabledMarkSize = 16;
// An item whose icon index is exactly this gets a tick when checked; any other negative index
// shows the box alone.
constexpr Long kNoIcon = -1;

void DrawMarkImage(HDC hDC, HIMAGELIST himl, Long index, Long x, Long y, bool disabled) {
  if (disabled)
    DrawImageListImageDisabled(hDC, himl, index, x, y, kDisabledMarkSize);
  else
    DrawImageListImage(hDC, himl, index, x, y);
}

HBRUSH CheckBoxBrush(const MarkState& m, const RenderState& render, const AppearanceValues& look) {
  if (m.selected) return GetSysColorBrush(COLOR_BTNFACE);
  if (look.m_bHighlightCheckedItems) return CreatePatternBrush(render.m_hCheckedPattern);
  return CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

}  // namespace

void DrawItemMarks(HDC hDC, const tMenuItem& item, const MarkState& m, const RenderState& render,
                   const AppearanceValues& look) {
  const Long L = m.L, T = m.T, H = m.H;
  const Long style = look.m_eHighlightStyle;
  const HIMAGELIST himl = render.m_hImageList;
  const bool hasIcon = item.lIconIndex >= 0;
  // Truncating division, as the column is centred for any item height.
  const Long x = (m.onBar ? L : L + (H - kMarkCell) / 2) + kMarkInsetX;
  const Long y = T + kMarkInsetY;

  if (m.checked && style != cspHighlightXP) {
    // The box fills the icon column from two pixels below the top; the brush leaves its
    // sunken ring and one more pixel at the right and bottom.
    RECT box{L, T + 2, L + H - 1, T + H};
    DrawEdge(hDC, &box, BDR_SUNKENOUTER, BF_RECT);
    if (!m.disabled) {
      const GdiObject brush(CheckBoxBrush(m, render, look));
      const RECT inside{L + 1, T + 3, L + H - 3, T + H - 2};
      FillRect(hDC, &inside, brush.get());
    }
    if (item.lIconIndex == kNoIcon)
      DrawMarkImage(hDC, himl, look.m_lTickIconIndex, x, y, m.disabled);
  } else if (m.selected && !m.onBar && !m.disabled && hasIcon && style == cspHighlightStandard) {
    RECT button{L, T, L + H - 1, T + H};
    DrawEdge(hDC, &button, BDR_RAISEDINNER, BF_RECT);
  }

  if (style == cspHighlightXP && m.checked) {
    // The XP box: a one-pixel frame around the highlight colour, over the icon column.
    FillSolidRect(hDC, RECT{L + 1, T + 1, L + H, T + H},
                  static_cast<COLORREF>(look.m_lBorderColor));
    FillSolidRect(hDC, RECT{L + 2, T + 2, L + H - 1, T + H - 1},
                  static_cast<COLORREF>(look.m_lHighlightColor));
  }

  if (hasIcon) DrawMarkImage(hDC, himl, item.lIconIndex, x, y, m.disabled);
}

}  // namespace qelvra
