// The platform's non-client metrics and the fonts made from them.
//
// cNCMetrics keeps the last NONCLIENTMETRICS record and icon-title font the platform reported,
// and hands out one cached font per kind (owned here, borrowed by callers) and, on request, a
// fresh bold variant (owned by the caller, who deletes it at the end of the same request).
#pragma once

#include <array>

#include "qelvra10/platform/win_gdi.h"

namespace qelvra {

// The font kinds cNCMetrics knows; the values are the slots of its font cache.
enum ENCMFontKind : Long {
  ncmfIconTitle = 1,
  ncmfCaption = 2,
  ncmfSmallCaption = 3,
  ncmfMenu = 4,
  ncmfStatus = 5,
  ncmfMessage = 6,
};

class cNCMetrics {
 public:
  cNCMetrics() = default;
  // Deletes the cached fonts. None of them may still be selected into a DC by then.
  ~cNCMetrics() { ClearUp(); }
  cNCMetrics(const cNCMetrics&) = delete;
  cNCMetrics& operator=(const cNCMetrics&) = delete;

  // Deletes the cached fonts and re-reads both platform records, at the DPI when one is given
  // (fonts and sizes as a window of that scale sees them), else as the system reports them.
  // True when both queries succeed; after a failed metrics query the icon-title font is not
  // asked for.
  bool GetMetrics(UINT dpi = 0);

  // The cached font of the kind, created on the first request after a GetMetrics or ClearUp.
  // The handle stays ours: callers never delete it, and it dies at the next GetMetrics. A
  // failed creation caches nothing, so the next request tries again. A kind outside 1..6
  // raises 9 (subscript out of range).
  HFONT FontHandle(Long eFontNum);
  // A new bold font of the kind, never cached: weight 700, or 900 for a font that is already
  // bold. The caller deletes it. A kind outside 1..6 gives a bold font of an all-zero LOGFONT.
  HFONT BoldenedFontHandle(Long eFontNum) const;

  // What the last GetMetrics stored; 0 before the first.
  Long CaptionHeight() const { return m_tNCM.iCaptionHeight; }
  Long CaptionWIdth() const { return m_tNCM.iCaptionWidth; }
  Long MenuHeight() const { return m_tNCM.iMenuHeight; }
  Long MenuWidth() const { return m_tNCM.iMenuWidth; }
  Long ScrollHeight() const { return m_tNCM.iScrollHeight; }
  Long ScrollWidth() const { return m_tNCM.iScrollWidth; }
  Long SMCaptionHeight() const { return m_tNCM.iSmCaptionHeight; }
  Long SMCaptionWIdth() const { return m_tNCM.iSmCaptionWidth; }
  Long BorderWidth() const { return m_tNCM.iBorderWidth; }

  // Deletes the cached fonts, kind 1 to 6, and empties their slots.
  void ClearUp();

  // The records as the last queries left them (for tests and diagnostics).
  const NONCLIENTMETRICS& Metrics() const { return m_tNCM; }
  const LOGFONT& IconTitleFont() const { return m_tIconTitleFont; }

 private:
  // The LOGFONT of the kind; an all-zero one for a kind outside 1..6.
  LOGFONT FontOfKind(Long eFontNum) const;
  HFONT CachedFont(Long kind, const LOGFONT& font);

  NONCLIENTMETRICS m_tNCM;
  LOGFONT m_tIconTitleFont;
  std::array<HFONT, 6> m_hFont{};  // slot k - 1 holds kind k; 0 = not created yet
};

}  // namespace qelvra
