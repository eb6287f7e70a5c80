// Scales and monitors on the real platform. At the system DPI every answer is the plain call's
// (with what a test changed in the settings); at another the platform's ...ForDpi calls answer,
// and a test's changed menu font and heights are scaled the same way.
#include <bit>

#include "backends/win/adapter.h"
#include "backends/win/backend_state.h"
#include "qelvra10/platform/win_dpi.h"
#include "qelvra10/platform/win_gdi.h"

using namespace qelvra;
using winbackend::Narrow;
using winbackend::Wide;

namespace {

// Converts a value given at the system DPI to another DPI, rounding halves away from zero.
// Negative values are mirrored because font heights are often negative and integer division
// truncates: with a system DPI of 96, -11 at 120 is -13.75 and becomes -14. The 64-bit product
// cannot overflow.
Long Scaled(Long value, UINT dpi) {
  const long long system = static_cast<long long>(sys::DpiForSystem());
  const long long scaled = static_cast<long long>(value) * dpi;
  return static_cast<Long>(scaled >= 0 ? (scaled + system / 2) / system
                                       : -((-scaled + system / 2) / system));
}

}  // namespace

bool qelvra::winbackend::DeclarePerMonitorAwareness() {
  return sys::DeclarePerMonitorAwareness();
}

// Answers 0 only for a handle that is no window. For a real window whose own DPI the platform
// reports as 0, the system DPI stands in.
UINT GetDpiForWindow(HWND hwnd) {
  if (!sys::IsWindow(Wide(hwnd))) return 0;
  const UINT dpi = sys::DpiForWindow(Wide(hwnd));
  return dpi != 0 ? dpi : sys::DpiForSystem();
}

UINT GetDpiForSystem() {
  return sys::DpiForSystem();
}

int GetSystemMetricsForDpi(int nIndex, UINT dpi) {
  // A dpi of 0 means the system DPI here, whereas SystemParametersInfoForDpi refuses it.
  if (dpi == 0 || dpi == sys::DpiForSystem()) return GetSystemMetrics(nIndex);
  const auto& settings = winbackend::Settings();
  if (auto it = settings.metrics.find(nIndex); it != settings.metrics.end())
    return Scaled(it->second, dpi);
  // Keeps the order and the extra pixel of GetSystemMetrics, adding the pixel before scaling: 19 +
  // 1 at 144 over 96 gives 30.
  if (nIndex == SM_CYMENU && settings.menuHeight > 0) return Scaled(settings.menuHeight + 1, dpi);
  return sys::SystemMetricsForDpi(nIndex, dpi);
}

BOOL SystemParametersInfoForDpi(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni,
                                UINT dpi) {
  if (dpi == 0 || pvParam == nullptr) return FALSE;
  if (uiAction != SPI_GETNONCLIENTMETRICS && uiAction != SPI_GETICONTITLELOGFONT) return FALSE;
  // Comes before the failure check below because SystemParametersInfo makes that check itself, so
  // it is asked once on either path.
  if (dpi == sys::DpiForSystem()) return SystemParametersInfo(uiAction, uiParam, pvParam, fWinIni);
  if (winbackend::SystemParametersFails(uiAction)) return FALSE;
  const auto& settings = winbackend::Settings();
  // Works on a copy, so the stored settings stay at the system DPI. A width of 0 stays 0.
  const auto scaleFont = [dpi](sys::LogFont font) {
    font.lfHeight = Scaled(font.lfHeight, dpi);
    font.lfWidth = Scaled(font.lfWidth, dpi);
    return font;
  };
  if (uiAction == SPI_GETICONTITLELOGFONT) {
    sys::LogFont f{};
    // Only a test's font is scaled; the platform's is requested at this dpi and would otherwise be
    // scaled twice.
    if (settings.iconTitleFont) {
      f = scaleFont(*settings.iconTitleFont);
    } else if (!sys::IconTitleLogFont(&f, dpi)) {
      return FALSE;
    }
    *static_cast<LOGFONT*>(pvParam) = std::bit_cast<LOGFONT>(f);
    return TRUE;
  }
  auto* out = static_cast<NONCLIENTMETRICS*>(pvParam);
  if (out->cbSize != NONCLIENTMETRICS_ANSI_SIZE && out->cbSize != sizeof(NONCLIENTMETRICS))
    return FALSE;
  sys::NonClientMetrics m{};
  if (!sys::NonClientMetricsOf(&m, dpi)) return FALSE;
  if (settings.menuFont) m.lfMenuFont = scaleFont(*settings.menuFont);
  if (settings.menuHeight > 0) m.iMenuHeight = Scaled(settings.menuHeight, dpi);
  // The assignment below replaces the whole structure, so the caller's own size is carried over
  // first.
  m.cbSize = out->cbSize;
  *out = std::bit_cast<NONCLIENTMETRICS>(m);
  return TRUE;
}

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
  return Narrow(sys::MonitorFromPoint(pt.x, pt.y, dwFlags));
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
  return Narrow(sys::MonitorFromWindow(Wide(hwnd), dwFlags));
}

BOOL GetMonitorInfo(HMONITOR hMonitor, MONITORINFO* lpmi) {
  if (lpmi == nullptr || lpmi->cbSize != sizeof(MONITORINFO) || hMonitor == 0) return FALSE;
  // Filled locally, so the caller's structure is unchanged if the platform call fails.
  sys::Rect bounds{};
  sys::Rect work{};
  std::uint32_t flags = 0;
  if (!sys::MonitorInfo(Wide(hMonitor), &bounds, &work, &flags)) return FALSE;
  lpmi->rcMonitor = std::bit_cast<RECT>(bounds);
  lpmi->rcWork = std::bit_cast<RECT>(work);
  lpmi->dwFlags = flags;
  return TRUE;
}
