#include "qelvra10/render/draw_item.h"

#include <string_view>

#include "qelvra10/render/draw_look.h"
#include "qelvra10/render/draw_marks.h"
#include "qelvra10/render/gdi_raii.h"
#include "qelvra10/render/image_draw.h"
#include "qelvra10/render/trim.h"

namespace qelvra {
namespace {

// Draws the text as given (trimmed first, TrimSpaces) from the rectangle's top left. The text
// is a view into the row's own, so drawing copies nothing.
void DrawTextInto(HDC hDC, std::u16string_view text, RECT rc, UINT format) {
  DrawText(hDC, text.data(), static_cast<int>(text.size()), &rc, format);
}

// The row's trimmed caption at the look's text rectangle, and its trimmed shortcut, if any,
// at the same rectangle moved to start at the shortcut column, in the DC's current font and
// text colour. `offset` moves both right and down (the light pass of disabled text).
void DrawEntryText(HDC hDC, const tMenuItem& item, const EntryLook& look, Long offset = 0) {
  RECT caption = look.text;
  caption.left += offset;
  caption.right += offset;
  caption.top += offset;
  caption.bottom += offset;
  DrawTextInto(hDC, TrimSpaces(item.sCaption), caption, look.textFormat);
  const std::u16string_view shortcut = TrimSpaces(item.sShortcut);
  if (!shortcut.empty()) {
    RECT column = caption;
    column.left = look.shortcutLeft;
    DrawTextInto(hDC, shortcut, column, look.textFormat);
  }
}

void DrawEtchedSeparator(HDC hDC, const EntryLook& look) {
  RECT line = look.etchedLine;
  DrawEdge(hDC, &line, EDGE_ETCHED, BF_TOP);
}

// The disabled look of every style: a light pass right and down, then the grey pass in place;
// the DC keeps the menu-text colour.
void PaintEmbossedText(HDC hDC, const tMenuItem& item, const EntryLook& look) {
  SetTextColor(hDC, look.embossLight);
  DrawEntryText(hDC, item, look, look.embossOffset);
  SetTextColor(hDC, look.embossShadow);
  DrawEntryText(hDC, item, look);
  SetTextColor(hDC, look.restoredTextColor);
}

// The icon column (when it is filled apart), the rest of the entry and the text: the highlight
// colours for a highlighted popup entry, else the menu colour and ForeColor. An entry that is
// not highlighted is left to the background picture when there is one.
void PaintBackgroundAndText(HDC hDC, const tMenuItem& item, const EntryLook& look,
                            bool highlighted) {
  const bool popupHighlight = highlighted && !look.onBar;
  if (look.fillIconColumn) FillSysColor(hDC, look.iconColumn, look.backgroundColorIndex);
  if (highlighted || look.onBar)
    FillSysColor(hDC, look.background,
                 popupHighlight ? look.highlightColorIndex : look.backgroundColorIndex);
  else if (look.fillWhenIdle)
    FillSysColor(hDC, look.item, look.backgroundColorIndex);
  SetTextColor(hDC, popupHighlight ? look.highlightTextColor : look.textColor);
  DrawEntryText(hDC, item, look);
}

// The navy bar: a highlighted popup entry is filled in the highlight colour, its icon raised;
// a menu-bar entry is sunken.
void PaintStandard(HDC hDC, const tMenuItem& item, const EntryLook& look,
                   const RenderState& render) {
  if (look.separator) {
    if (look.disabled || !look.onBar) DrawEtchedSeparator(hDC, look);
  } else if (look.disabled) {
    PaintEmbossedText(hDC, item, look);
  } else {
    PaintBackgroundAndText(hDC, item, look, look.selected);
    if (look.onBar && look.selected) {
      RECT edge = look.edge;
      DrawEdge(hDC, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
  }
  if (look.checked)
    DrawCheckBox(hDC, look, render);
  else if (look.marks.raiseIcon)
    DrawRaisedIconButton(hDC, look);
  DrawItemIcon(hDC, look, render);
}

// The button edge: a highlighted entry keeps the menu colour and is raised, or sunken while a
// command is held down and on the menu bar.
void PaintButton(HDC hDC, const tMenuItem& item, const EntryLook& look, const RenderState& render) {
  if (look.separator) {
    if (look.disabled || !look.onBar) DrawEtchedSeparator(hDC, look);
  } else if (look.disabled) {
    PaintEmbossedText(hDC, item, look);
  } else {
    PaintBackgroundAndText(hDC, item, look, false);
    if (look.selected) {
      RECT edge = look.edge;
      DrawEdge(hDC, &edge, look.onBar || look.pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
  }
  if (look.checked) DrawCheckBox(hDC, look, render);
  DrawItemIcon(hDC, look, render);
}

// The XP box: a highlighted entry gets a framed box in the highlight colour (with a shadow
// when asked), its text drawn again over it; a disabled separator is a thin line in the line
// colour; a checked entry gets a framed box in the icon column.
void PaintXP(HDC hDC, const tMenuItem& item, const EntryLook& look, const RenderState& render) {
  if (look.separator) {
    if (look.disabled)
      FillSolidRect(hDC, look.xpLine, look.lineColor);
    else if (!look.onBar)
      DrawEtchedSeparator(hDC, look);
  } else if (look.disabled) {
    PaintEmbossedText(hDC, item, look);
  } else {
    PaintBackgroundAndText(hDC, item, look, false);
    if (look.selected) {
      if (look.xpShadow) FillSolidRect(hDC, look.xpShadowBox, look.shadowColor);
      FillSolidRect(hDC, look.xpFrame, look.borderColor);
      FillSolidRect(hDC, look.xpInside, look.highlightColor);
      SetTextColor(hDC, look.highlightTextColor);
      DrawEntryText(hDC, item, look);
    }
  }
  if (look.checked) DrawXPCheckBox(hDC, look);
  DrawItemIcon(hDC, look, render);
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

void ItemPainter::DrawItem(const DRAWITEMSTRUCT& dis) {
  if (dis.CtlType != ODT_MENU) return;
  const Long row = model_.FindItemById(static_cast<Long>(dis.itemID));
  if (row == 0) return;
  const tMenuItem& item = model_.m_tItems(row);
  const HDC hDC = dis.hDC;

  SetBkMode(hDC, TRANSPARENT);
  const BoldFontScope bold(hDC, item.bDefault, render_.m_cNCMetrics);
  const EntryLook look =
      ResolveEntryLook(hDC, dis, item, measure_.IsMenuBarItem(row), render_, look_);

  if (look.tilePicture) {
    const RECT& entry = look.item;
    TileBitmap(hDC, entry.left, entry.top, entry.right - entry.left, entry.bottom - entry.top,
               render_.m_hPicDC, render_.m_lPicWidth, render_.m_lPicHeight);
  }
  switch (look.style) {
    case PaintStyle::Standard:
      PaintStandard(hDC, item, look, render_);
      break;
    case PaintStyle::Button:
      PaintButton(hDC, item, look, render_);
      break;
    case PaintStyle::XP:
      PaintXP(hDC, item, look, render_);
      break;
  }
}

}  // namespace qelvra
