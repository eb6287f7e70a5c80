#include "qelvra10/render/nc_metrics.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_dpi.h"

namespace qelvra {

namespace {

constexpr Long kBoldWeight = FW_BOLD;
constexpr Long kHeavyWeight = 900;  // what an already bold font becomes
constexpr Long kFirstKind = ncmfIconTitle;
constexpr Long kLastKind = ncmfMessage;

bool IsKind(Long eFontNum) {
  return eFontNum >= kFirstKind && eFontNum <= kLastKind;
}

}  // namespace

bool cNCMetrics::GetMetrics(UINT dpi) {
  ClearUp();
  m_tNCM.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
  const auto query = [dpi](UINT action, void* record) {
    return dpi == 0 ? SystemParametersInfo(action, 0, record, 0)
                    : SystemParametersInfoForDpi(action, 0, record, 0, dpi);
  };
  if (query(SPI_GETNONCLIENTMETRICS, &m_tNCM) == 0) return false;
  return query(SPI_GETICONTITLELOGFONT, &m_tIconTitleFont) != 0;
}

LOGFONT cNCMetrics::FontOfKind(Long eFontNum) const {
  switch (eFontNum) {
    case ncmfIconTitle:
      return m_tIconTitleFont;
    case ncmfCaption:
      return m_tNCM.lfCaptionFont;
    case ncmfSmallCaption:
      return m_tNCM.lfSmCaptionFont;
    case ncmfMenu:
      return m_tNCM.lfMenuFont;
    case ncmfStatus:
      return m_tNCM.lfStatusFont;
    case ncmfMessage:
      return m_tNCM.lfMessageFont;
    default:
      return LOGFONT{};
  }
}

HFONT cNCMetrics::FontHandle(Long eFontNum) {
  return CachedFont(eFontNum, FontOfKind(eFontNum));
}

HFONT cNCMetrics::BoldenedFontHandle(Long eFontNum) const {
  LOGFONT font = FontOfKind(eFontNum);
  font.lfWeight = font.lfWeight < kBoldWeight ? kBoldWeight : kHeavyWeight;
  return CreateFontIndirect(&font);
}

HFONT cNCMetrics::CachedFont(Long kind, const LOGFONT& font) {
  // The cache is a fixed array of the six kinds; any other kind is a subscript out of range.
  if (!IsKind(kind)) ole::Raise(ole::kErrSubscriptOutOfRange);
  HFONT& slot = m_hFont[static_cast<std::size_t>(kind - kFirstKind)];
  if (slot == 0) slot = CreateFontIndirect(&font);
  return slot;
}

void cNCMetrics::ClearUp() {
  for (HFONT& slot : m_hFont) {
    if (slot != 0) DeleteObject(slot);
    slot = 0;
  }
}

}  // namespace qelvra
