// Re-reading the menu metrics: the menu font on the measuring surface and the standard popup
// item height derived from it and the icon height.
#pragma once

#include "qelvra10/model/shared_state.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

// Space above and below the taller of the text and the icon in a popup item (at 96 DPI).
inline constexpr Long kItemHeightPadding = 6;

class MenuMetrics {
 public:
  MenuMetrics(const ControlState& state, RenderState& render) : state_(state), render_(render) {}
  MenuMetrics(const MenuMetrics&) = delete;
  MenuMetrics& operator=(const MenuMetrics&) = delete;

  // Re-reads the platform metrics (which deletes the fonts cached before), selects the new
  // menu font into m_hMemDC, sets m_lItemHeight to the "yY" text height + 6 or the icon height
  // + 6, whichever is more, and asks the platform to redraw the owner's menu bar. Run at
  // run-time load, when an image list is given and after a settings change. m_hOldFont stays
  // the font the DC had before any menu font, however often this runs.
  //
  // Everything is read at the owner window's DPI (DpiOfOwner), which becomes m_lDpi: the menu
  // font and metrics as the platform reports them at that scale, the padding scaled, and the
  // icons' list chosen for their size there (ChooseIconList).
  void RefreshMenuMetrics();

  // True when the owner window's DPI is no longer the one the metrics were read at (it moved
  // to a monitor of another scale, or was given another): what was measured is stale.
  bool ScaleChanged() const;

 private:
  const ControlState& state_;
  RenderState& render_;
};

}  // namespace qelvra
