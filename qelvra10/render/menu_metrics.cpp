#include "qelvra10/render/menu_metrics.h"

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/render/dpi_scale.h"
#include "qelvra10/render/icon_lists.h"

namespace qelvra {

namespace {

// Measured for the text height: a capital and a letter with a descender span the whole line.
constexpr char16_t kHeightSample[] = u"yY";

}  // namespace

void MenuMetrics::RefreshMenuMetrics() {
  RenderState& r = render_;
  ++r.m_lMetricsGeneration;
  // The old menu font is about to be deleted; it must not be selected into the DC then.
  if (r.m_hOldFont != 0) SelectObject(r.m_hMemDC, r.m_hOldFont);
  // The menus are measured at the scale of the window that shows them.
  r.m_lDpi = DpiOfOwner(state_.m_hWndOwner);
  // A failed query still leaves a usable (if default) record.
  r.m_cNCMetrics.GetMetrics(r.m_lDpi);

  // After the line above the DC holds its own font again, so what this selection replaces is
  // that font, never an earlier menu font.
  r.m_hOldFont = SelectObject(r.m_hMemDC, r.m_cNCMetrics.FontHandle(ncmfMenu));

  RECT rc{};
  DrawText(r.m_hMemDC, kHeightSample, 2, &rc, DT_CALCRECT);
  const Long textHeight = rc.bottom - rc.top;
  const Long padding = ScaleForDpi(kItemHeightPadding, r.m_lDpi);
  const Long iconHeight = r.IconSize();
  r.m_lItemHeight = textHeight > iconHeight + padding ? textHeight + padding : iconHeight + padding;
  ChooseIconList(r);

  DrawMenuBar(state_.m_hWndOwner);
}

}  // namespace qelvra

namespace qelvra {

bool MenuMetrics::ScaleChanged() const {
  return DpiOfOwner(state_.m_hWndOwner) != render_.m_lDpi;
}

}  // namespace qelvra
