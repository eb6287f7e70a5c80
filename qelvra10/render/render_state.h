// The rendering members of the control: the measuring surface and its font, the standard item
// height, the image list and the background picture, the checked-item pattern and the metrics
// object. The facade owns one instance; metrics, measuring, the image list, the background
// picture and the drawing code all work on it, and the lifecycle fills in the surface.
#pragma once

#include <cstdint>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/render/nc_metrics.h"

namespace qelvra {

// Heights a control starts with, before any metrics refresh or image list.
inline constexpr Long kInitialItemHeight = 22;
inline constexpr Long kInitialIconHeight = 16;

struct RenderState {
  RenderState() = default;
  // Puts the DC's own font back when the control goes without terminating, so the metrics
  // object (destroyed after this body) can delete the menu font; a selected font cannot be
  // deleted. The DC itself belongs to the lifecycle.
  ~RenderState() {
    if (m_hMemDC != 0 && m_hOldFont != 0) SelectObject(m_hMemDC, m_hOldFont);
  }
  RenderState(const RenderState&) = delete;
  RenderState& operator=(const RenderState&) = delete;

  // Memory DC on which all item text is measured (created at run-time load); the menu font is
  // selected into it from the first metrics refresh until termination.
  HDC m_hMemDC = 0;
  // The font m_hMemDC held before the menu font was first selected into it; 0 until then.
  HFONT m_hOldFont = 0;
  // Standard height of a popup item in pixels; menu-bar items use SM_CYMENU instead.
  Long m_lItemHeight = kInitialItemHeight;
  // Height of the image list's icons; the item height is derived from it.
  Long m_lIconHeight = kInitialIconHeight;
  // The host's image list (the control never creates or destroys it); 0 = none.
  HIMAGELIST m_hImageList = 0;
  // DC that holds the background picture at (0, 0), and the picture's size (the tile size).
  // m_hPicDC 0 means no picture; while it is set both sizes are above 0.
  HDC m_hPicDC = 0;
  Long m_lPicWidth = 0;
  Long m_lPicHeight = 0;
  // The 8 x 8 checked-item pattern bitmap, loaded at run-time load; 0 = none.
  HBITMAP m_hCheckedPattern = 0;
  // Counts the metrics refreshes, each of which puts a new menu font on m_hMemDC; what was
  // measured with the old one is stale afterwards.
  std::uint64_t m_lMetricsGeneration = 0;
  // Metrics and fonts; members die after the destructor body above has put the DC's own
  // font back.
  cNCMetrics m_cNCMetrics;
};

}  // namespace qelvra
