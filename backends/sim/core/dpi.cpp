// Scales and monitors of the stand-in desktop. The process is per-monitor aware: a window's
// DPI is its monitor's (or one a test gave it), and the ...ForDpi calls scale the settings,
// which are kept at the system DPI of 96, to the DPI asked for.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "backends/sim/backend_state.h"
#include "backends/sim/core/window.h"
#include "qelvra10/platform/win_dpi.h"

namespace sim {
namespace {

using qelvra::simbackend::MonitorSpec;

constexpr UINT kSystemDpi = USER_DEFAULT_SCREEN_DPI;
// Monitor handles are fixed values far above the desktop's handles and never name an object.
constexpr HMONITOR kFirstMonitor = 0x20000000;

struct Scales {
  // Empty: the one default monitor, made from the settings when asked.
  std::vector<MonitorSpec> monitors;
  std::unordered_map<HWND, UINT> windowDpi;  // set by a test or by a move
  std::vector<MonitorSpec> fallback;         // the default monitor, kept to reuse its storage
};

Scales& Current() {
  static Scales scales;
  return scales;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { Current() = Scales{}; });
  return true;
}();

const std::vector<MonitorSpec>& Monitors() {
  if (!Current().monitors.empty()) return Current().monitors;
  MonitorSpec primary;
  primary.bounds = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &primary.work, 0)) primary.work = primary.bounds;
  primary.dpi = kSystemDpi;
  std::vector<MonitorSpec>& fallback = Current().fallback;
  fallback.assign(1, primary);
  return fallback;
}

// How far the point lies outside the rectangle (0 inside), for the nearest monitor.
long long DistanceSquared(const RECT& r, POINT pt) {
  const long long dx = pt.x < r.left ? r.left - pt.x : pt.x >= r.right ? pt.x - r.right + 1 : 0;
  const long long dy = pt.y < r.top ? r.top - pt.y : pt.y >= r.bottom ? pt.y - r.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

long long Overlap(const RECT& a, const RECT& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The index of the monitor, or -1.
int MonitorIndexFromRect(const RECT& rect, DWORD flags) {
  const std::vector<MonitorSpec>& monitors = Monitors();
  int best = -1;
  long long bestOverlap = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const long long overlap = Overlap(monitors[i].bounds, rect);
    if (overlap > bestOverlap) {
      best = static_cast<int>(i);
      bestOverlap = overlap;
    }
  }
  if (best >= 0) return best;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return 0;
  if (flags != MONITOR_DEFAULTTONEAREST) return -1;
  const POINT centre{rect.left + (rect.right - rect.left) / 2,
                     rect.top + (rect.bottom - rect.top) / 2};
  long long nearest = -1;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const long long d = DistanceSquared(monitors[i].bounds, centre);
    if (nearest < 0 || d < nearest) {
      nearest = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

HWND TopLevelOf(HWND hWnd) {
  for (const Window* w = FindWindowRecord(hWnd); w != nullptr && w->parent != 0;
       w = FindWindowRecord(hWnd))
    hWnd = w->parent;
  return hWnd;
}

UINT MonitorDpiOfWindow(HWND top) {
  RECT rect{};
  if (!::GetWindowRect(top, &rect)) return kSystemDpi;
  const int index = MonitorIndexFromRect(rect, MONITOR_DEFAULTTONEAREST);
  return index < 0 ? kSystemDpi : Monitors()[static_cast<std::size_t>(index)].dpi;
}

// The value at the DPI of one kept at the system DPI, rounded half away from zero.
Long ScaleFromSystem(Long value, UINT dpi) {
  const long long scaled = static_cast<long long>(value) * dpi;
  const long long half = kSystemDpi / 2;
  return static_cast<Long>(scaled >= 0 ? (scaled + half) / kSystemDpi
                                       : -((-scaled + half) / kSystemDpi));
}

void ScaleFont(LOGFONT& font, UINT dpi) {
  font.lfHeight = ScaleFromSystem(font.lfHeight, dpi);
  font.lfWidth = ScaleFromSystem(font.lfWidth, dpi);
}

// Metrics that are counts, flags or the screen itself, which no scale changes. The thin
// borders stay one pixel wide at every scale.
bool IsUnscaledMetric(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_CXBORDER:
    case SM_CYBORDER:
      return true;
    default:
      return false;
  }
}

}  // namespace

}  // namespace sim

namespace qelvra::simbackend {

bool SetMonitors(const std::vector<MonitorSpec>& monitors) {
  if (monitors.empty() || monitors.front().bounds.left != 0 || monitors.front().bounds.top != 0)
    return false;
  for (const MonitorSpec& m : monitors) {
    if (m.dpi == 0 || m.bounds.right <= m.bounds.left || m.bounds.bottom <= m.bounds.top)
      return false;
  }
  sim::Current().monitors = monitors;
  const MonitorSpec& primary = monitors.front();
  SetSystemMetric(SM_CXSCREEN, primary.bounds.right);
  SetSystemMetric(SM_CYSCREEN, primary.bounds.bottom);
  SetWorkArea(primary.work);
  return true;
}

bool SetWindowDpi(HWND hWnd, UINT dpi) {
  const HWND top = sim::TopLevelOf(hWnd);
  if (sim::FindWindowRecord(top) == nullptr) return false;
  if (dpi == 0)
    sim::Current().windowDpi.erase(top);
  else
    sim::Current().windowDpi[top] = dpi;
  return true;
}

bool MoveWindowTo(HWND hWnd, const RECT& rect) {
  sim::Window* window = sim::FindWindowRecord(hWnd);
  if (window == nullptr || window->parent != 0) return false;
  const UINT before = ::GetDpiForWindow(hWnd);
  window->rect = rect;
  sim::Current().windowDpi.erase(hWnd);
  const UINT after = sim::MonitorDpiOfWindow(hWnd);
  if (after == before) return true;
  // The window is at the new scale from the message on, as on the platform.
  sim::Current().windowDpi[hWnd] = after;
  RECT suggested{rect.left, rect.top,
                 rect.left + static_cast<Long>(static_cast<long long>(rect.right - rect.left) *
                                               after / before),
                 rect.top + static_cast<Long>(static_cast<long long>(rect.bottom - rect.top) *
                                              after / before)};
  ::SendMessage(hWnd, WM_DPICHANGED, MAKELONG(static_cast<WORD>(after), static_cast<WORD>(after)),
                reinterpret_cast<LPARAM>(&suggested));
  return true;
}

}  // namespace qelvra::simbackend

using sim::Current;

UINT GetDpiForWindow(HWND hwnd) {
  const HWND top = sim::TopLevelOf(hwnd);
  if (sim::FindWindowRecord(top) == nullptr) return 0;
  if (auto it = Current().windowDpi.find(top); it != Current().windowDpi.end()) return it->second;
  return sim::MonitorDpiOfWindow(top);
}

UINT GetDpiForSystem() {
  return sim::kSystemDpi;
}

int GetSystemMetricsForDpi(int nIndex, UINT dpi) {
  const int value = GetSystemMetrics(nIndex);
  if (dpi == 0 || sim::IsUnscaledMetric(nIndex)) return value;
  return sim::ScaleFromSystem(value, dpi);
}

BOOL SystemParametersInfoForDpi(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni,
                                UINT dpi) {
  if (dpi == 0) return FALSE;
  switch (uiAction) {
    case SPI_GETNONCLIENTMETRICS: {
      if (!SystemParametersInfo(uiAction, uiParam, pvParam, fWinIni)) return FALSE;
      auto& m = *static_cast<NONCLIENTMETRICS*>(pvParam);
      for (Long* size :
           {&m.iBorderWidth, &m.iScrollWidth, &m.iScrollHeight, &m.iCaptionWidth, &m.iCaptionHeight,
            &m.iSmCaptionWidth, &m.iSmCaptionHeight, &m.iMenuWidth, &m.iMenuHeight})
        *size = sim::ScaleFromSystem(*size, dpi);
      for (LOGFONT* font :
           {&m.lfCaptionFont, &m.lfSmCaptionFont, &m.lfMenuFont, &m.lfStatusFont, &m.lfMessageFont})
        sim::ScaleFont(*font, dpi);
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
      if (!SystemParametersInfo(uiAction, uiParam, pvParam, fWinIni)) return FALSE;
      sim::ScaleFont(*static_cast<LOGFONT*>(pvParam), dpi);
      return TRUE;
    default:
      return FALSE;
  }
}

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
  const int index = sim::MonitorIndexFromRect(RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, dwFlags);
  return index < 0 ? 0 : sim::kFirstMonitor + index;
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
  RECT rect{};
  if (!GetWindowRect(hwnd, &rect)) return dwFlags == MONITOR_DEFAULTTONULL ? 0 : sim::kFirstMonitor;
  const int index = sim::MonitorIndexFromRect(rect, dwFlags);
  return index < 0 ? 0 : sim::kFirstMonitor + index;
}

BOOL GetMonitorInfo(HMONITOR hMonitor, MONITORINFO* lpmi) {
  if (lpmi == nullptr || lpmi->cbSize != sizeof(MONITORINFO)) return FALSE;
  const std::vector<qelvra::simbackend::MonitorSpec>& monitors = sim::Monitors();
  const long long index = static_cast<long long>(hMonitor) - sim::kFirstMonitor;
  if (index < 0 || index >= static_cast<long long>(monitors.size())) return FALSE;
  const qelvra::simbackend::MonitorSpec& m = monitors[static_cast<std::size_t>(index)];
  lpmi->rcMonitor = m.bounds;
  lpmi->rcWork = m.work;
  lpmi->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
