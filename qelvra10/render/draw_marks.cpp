/*
 * Draws an entry's marks from its resolved look, taking tick and icon images from one image list.
 * Both go through the same helper, so they share a position and a disabled form.
 */
#include "qelvra10/render/draw_marks.h"

#include "qelvra10/render/gdi_raii.h"
#include "qelvra10/render/image_draw.h"

namespace qelvra {
namespace {

void DrawMarkImage(HDC hDC, const EntryLook& look, const RenderState& render, Long index) {
  const MarkLook& marks = look.marks;
  if (look.disabled)
    DrawImageListImageDisabled(hDC, render.m_hImageList, index, marks.imageX, marks.imageY,
                               marks.disabledImageSize);
  else
    DrawImageListImage(hDC, render.m_hImageList, index, marks.imageX, marks.imageY);
}

}  // namespace

void DrawCheckBox(HDC hDC, const EntryLook& look, const RenderState& render) {
  const MarkLook& marks = look.marks;
  // DrawEdge takes a writable rectangle, and the look is const, so it gets a copy.
  RECT box = marks.checkBox;
  DrawEdge(hDC, &box, BDR_SUNKENOUTER, BF_RECT);
  if (!look.disabled) {
    if (look.selected) {
      FillSysColor(hDC, marks.checkInside, COLOR_BTNFACE);
    } else {
      const GdiObject brush(marks.patternBehindTick ? CreatePatternBrush(render.m_hCheckedPattern)
                                                    : CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
      FillRect(hDC, &marks.checkInside, brush.get());
    }
  }
  // Icon index -1 gives a tick; -2 gives neither tick nor icon, since DrawItemIcon needs 0 or
  // more.
  if (marks.tick) DrawMarkImage(hDC, look, render, marks.tickIndex);
}

void DrawRaisedIconButton(HDC hDC, const EntryLook& look) {
  RECT button = look.marks.iconButton;
  DrawEdge(hDC, &button, BDR_RAISEDINNER, BF_RECT);
}

void DrawXPCheckBox(HDC hDC, const EntryLook& look) {
  FillSolidRect(hDC, look.marks.xpCheckFrame, look.borderColor);
  // Must follow the frame fill, which covers this area too: for height 22 at 0,0 the frame spans 1
  // to 22, this 2 to 21.
  FillSolidRect(hDC, look.marks.xpCheckInside, look.highlightColor);
}

void DrawItemIcon(HDC hDC, const EntryLook& look, const RenderState& render) {
  if (look.hasIcon) DrawMarkImage(hDC, look, render, look.marks.iconIndex);
}

}  // namespace qelvra
