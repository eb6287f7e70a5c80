// Scales and monitors (the system half). The per-window DPI calls came with Windows 10 1607;
// they are looked up in user32 at first use, and an older system answers at its system DPI.
#include <windows.h>

#include "backends/win/system.h"

namespace qelvra::sys {

namespace {

template <typename F>
F User32(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

template <typename T>
Handle H(T h) {
  return reinterpret_cast<Handle>(h);
}

Rect R(const RECT& r) {
  return Rect{r.left, r.top, r.right, r.bottom};
}

// Metrics that no scale changes: the screen, counts and flags, and the one-pixel borders.
bool IsUnscaledMetric(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CMONITORS:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::uint32_t DpiForWindow(Handle hwnd) {
  using Fn = UINT(WINAPI*)(HWND);
  static const Fn fn = User32<Fn>("GetDpiForWindow");
  return fn != nullptr ? fn(reinterpret_cast<HWND>(hwnd)) : 0;
}

std::uint32_t DpiForSystem() {
  using Fn = UINT(WINAPI*)();
  static const Fn fn = User32<Fn>("GetDpiForSystem");
  if (fn != nullptr) return fn();
  const HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<std::uint32_t>(dpi) : 96;
}

int SystemMetricsForDpi(int index, std::uint32_t dpi) {
  using Fn = int(WINAPI*)(int, UINT);
  static const Fn fn = User32<Fn>("GetSystemMetricsForDpi");
  if (fn != nullptr) return fn(index, dpi);
  const int value = ::GetSystemMetrics(index);
  if (IsUnscaledMetric(index)) return value;
  return MulDiv(value, static_cast<int>(dpi), static_cast<int>(DpiForSystem()));
}

Handle MonitorFromPoint(std::int32_t x, std::int32_t y, std::uint32_t flags) {
  return H(::MonitorFromPoint(POINT{x, y}, flags));
}

Handle MonitorFromWindow(Handle hwnd, std::uint32_t flags) {
  return H(::MonitorFromWindow(reinterpret_cast<HWND>(hwnd), flags));
}

bool MonitorInfo(Handle monitor, Rect* bounds, Rect* work, std::uint32_t* flags) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(reinterpret_cast<HMONITOR>(monitor), &info)) return false;
  *bounds = R(info.rcMonitor);
  *work = R(info.rcWork);
  *flags = info.dwFlags;
  return true;
}

bool DeclarePerMonitorAwareness() {
  // The awareness contexts by value: older headers lack the names. Version 2 first; a system
  // that refuses it (Wine 8 does, with ERROR_INVALID_PARAMETER) gets version 1.
  const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  const auto perMonitor = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
  constexpr int kPerMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE
  using SetContext = BOOL(WINAPI*)(HANDLE);
  using GetContext = HANDLE(WINAPI*)();
  using AwarenessOf = int(WINAPI*)(HANDLE);
  static const SetContext set = User32<SetContext>("SetProcessDpiAwarenessContext");
  static const GetContext thread = User32<GetContext>("GetThreadDpiAwarenessContext");
  static const AwarenessOf awareness = User32<AwarenessOf>("GetAwarenessFromDpiAwarenessContext");
  // Either fails once the process has declared itself: the answer is read below.
  if (set != nullptr && !set(perMonitorV2)) set(perMonitor);
  if (thread != nullptr && awareness != nullptr) return awareness(thread()) == kPerMonitorAware;
  using SetAware = BOOL(WINAPI*)();
  static const SetAware aware = User32<SetAware>("SetProcessDPIAware");
  return aware != nullptr && aware() != FALSE;
}

}  // namespace qelvra::sys
