// The test host's desktop controls on Windows: real windows, and the counts, played failures
// and settings the backend's adapter keeps (the real desktop is never changed).
#include <algorithm>
#include <vector>

#include "backends/win/backend_state.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/settings.h"
#include "testhost/user/input_device.h"
#include "testhost/win/host_system.h"
#include "testhost/win/input_reset.h"
#include "testhost/win/registry_reset.h"

namespace testhost {

namespace {

namespace wb = qelvra::winbackend;

std::vector<HWND>& HostWindows() {
  static std::vector<HWND> windows;
  return windows;
}

}  // namespace

void ResetDesktop() {
  // Children go with their parents; destroy the newest first.
  auto& windows = HostWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (IsWindow(*it))
      qelvra::hostsys::DestroyHostWindow(static_cast<qelvra::hostsys::Handle>(*it));
  }
  windows.clear();
  ResetMessageTrace();
  ResetInputScript();
  ResetRegistry();
  wb::Reset();
}

bool PlatformIsWine() {
  return qelvra::hostsys::RunsOnWine();
}

HWND CreateTestWindow(const WindowOptions& options) {
  if (options.processId != 0 && options.processId != GetCurrentProcessId()) return 0;
  const qelvra::hostsys::WindowSpec spec{options.className.c_str(),
                                         options.title.c_str(),
                                         static_cast<qelvra::hostsys::Handle>(options.parent),
                                         options.rect.left,
                                         options.rect.top,
                                         options.rect.right,
                                         options.rect.bottom,
                                         options.systemMenu};
  const HWND hwnd = static_cast<HWND>(qelvra::hostsys::CreateHostWindow(spec));
  if (hwnd == 0) return 0;
  HostWindows().push_back(hwnd);
  wb::TrackWindow(hwnd);
  if (options.menuBar) SetMenu(hwnd, CreateMenu());
  if (options.proc != nullptr)
    SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(options.proc));
  return hwnd;
}

BOOL DestroyWindow(HWND hWnd) {
  return qelvra::hostsys::DestroyHostWindow(static_cast<qelvra::hostsys::Handle>(hWnd)) ? TRUE
                                                                                        : FALSE;
}

const std::vector<HWND>& TopLevelWindows() {
  static std::vector<HWND> top;
  top.clear();
  for (const HWND hwnd : HostWindows()) {
    if (IsWindow(hwnd) && GetParent(hwnd) == 0) top.push_back(hwnd);
  }
  return top;
}

// The platform makes and keeps a window's copy itself, out of the adapter's sight: it is never
// among the live menus.
bool HasSystemMenuCopy(HWND) {
  return false;
}

void SetAsyncKeyState(int vKey, bool down) {
  wb::SetAsyncKeyState(vKey, down);
}

int DrawMenuBarCount(HWND hWnd) {
  return wb::DrawMenuBarCount(hWnd);
}

void SetAppendMenuFailure(bool fail) {
  wb::SetAppendMenuFailure(fail);
}

void SetProcedureChangeRefusal(bool refuse) {
  wb::SetProcedureChangeRefusal(refuse);
}

// The test host's kinds mirror the backend's one for one (the backend cannot see the test host).
static_assert(static_cast<int>(ObjectKind::Count_) == static_cast<int>(wb::Kind::Count_) &&
              static_cast<int>(ObjectKind::RegistryKey) == static_cast<int>(wb::Kind::RegistryKey));

int LiveCount(ObjectKind kind) {
  return wb::LiveCount(static_cast<wb::Kind>(kind));
}

int PlatformObjectCount(PlatformObjects which) {
  // Windows counts every process's objects; Wine answers 0 for both kinds. A process that uses
  // the desktop at all holds a few, so 0 is no count.
  const unsigned count = qelvra::hostsys::GuiObjectCount(which == PlatformObjects::Gdi);
  return count == 0 ? -1 : static_cast<int>(count);
}

void SetSystemParametersFailure(UINT action, bool fail) {
  wb::SetSystemParametersFailure(action, fail);
}

void SetMenuFont(const LOGFONT& font, Long menuHeight) {
  wb::SetMenuFont(font, menuHeight);
}

void SetIconTitleFont(const LOGFONT& font) {
  wb::SetIconTitleFont(font);
}

void SetWorkArea(const RECT& workArea) {
  wb::SetWorkArea(workArea);
}

void SetKeyboardCues(bool on) {
  wb::SetKeyboardCues(on);
}

void SetScreenReader(bool on) {
  wb::SetScreenReader(on);
}

void SetHighContrast(bool on) {
  wb::SetHighContrast(on);
}

void SetSysColor(int index, COLORREF color) {
  wb::SetSysColor(index, color);
}

void SetSystemMetric(int index, int value) {
  wb::SetSystemMetric(index, value);
}

void RestoreDefaultSettings() {
  wb::RestoreDefaultSettings();
}

}  // namespace testhost
