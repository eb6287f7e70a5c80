// The rendering members of the control: the measuring surface and its font, the standard item
// height, the image list and the background picture, the checked-item pattern and the metrics
// object. The facade owns one instance; metrics, measuring, the image list, the background
// picture and the drawing code all work on it, and the lifecycle fills in the surface.
#pragma once

#include <cstdint>
#include <vector>

#include "qelvra10/platform/win_dpi.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/render/dpi_scale.h"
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
    if (m_hScaledIcons != 0) ImageList_Destroy(m_hScaledIcons);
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
  // Height of the image list's icons, the size they have at 96 DPI; the item height is derived
  // from it (IconSize() at other scales).
  Long m_lIconHeight = kInitialIconHeight;
  // The host's image list (the control never creates or destroys it); 0 = none.
  HIMAGELIST m_hImageList = 0;
  // The host's lists of the same icons at other sizes (AddImageList), in the order given; the
  // host owns them too.
  std::vector<HIMAGELIST> m_hSizedImageLists;
  // The list the icons are drawn from at m_lDpi: the host's list of the size closest to
  // m_lIconHeight without going over, or m_hScaledIcons when no list has that size.
  HIMAGELIST m_hIconList = 0;
  // The control's own copy of the chosen list's images at m_lIconHeight, scaled with a filter;
  // 0 when a list of the right size is given (or there is no list).
  HIMAGELIST m_hScaledIcons = 0;
  // The DPI the metrics, fonts and icons were last read at.
  UINT m_lDpi = USER_DEFAULT_SCREEN_DPI;

  // The icons' height as drawn at m_lDpi.
  Long IconSize() const { return ScaleForDpi(m_lIconHeight, m_lDpi); }
  // The list the icons are drawn from now. At 96 DPI with one list that is the host's list
  // itself, whatever was chosen before.
  HIMAGELIST IconList() const {
    if (m_lDpi == USER_DEFAULT_SCREEN_DPI && m_hSizedImageLists.empty()) return m_hImageList;
    return m_hIconList;
  }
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
