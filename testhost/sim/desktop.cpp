// The test host's desktop controls on the stand-in: its windows, counts, played failures,
// settings, registry and the seam in front of TrackPopupMenu, all kept by the stand-in itself
// (backends/sim/backend_state.h).
#include <string>
#include <utility>
#include <vector>

#include "backends/sim/backend_state.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/popup_driver.h"
#include "testhost/desktop/registry.h"
#include "testhost/desktop/setting_change.h"
#include "testhost/desktop/settings.h"

namespace testhost {

namespace {

namespace sb = qelvra::simbackend;

// LiveCount converts between the two enums by number, so their entries must stay in the same
// order. These checks catch a kind added to one enum only, but not two other kinds swapped.
static_assert(static_cast<int>(ObjectKind::Count_) == static_cast<int>(sb::Kind::Count_));
static_assert(static_cast<int>(ObjectKind::RegistryKey) == static_cast<int>(sb::Kind::RegistryKey));

}  // namespace

void ResetDesktop() {
  sb::Reset();
}

bool PlatformIsWine() {
  return false;
}

// Copies the options field by field, so a new field in WindowOptions has no effect here until it
// is added to this list.
HWND CreateTestWindow(const WindowOptions& options) {
  return sb::CreateWindowFromSpec({.className = options.className,
                                   .title = options.title,
                                   .proc = options.proc,
                                   .parent = options.parent,
                                   .processId = options.processId,
                                   .rect = options.rect,
                                   .menuBar = options.menuBar,
                                   .systemMenu = options.systemMenu});
}

BOOL DestroyWindow(HWND hWnd) {
  return sb::DestroyWindow(hWnd);
}

void SetAsyncKeyState(int vKey, bool down) {
  sb::SetAsyncKeyState(vKey, down);
}

int DrawMenuBarCount(HWND hWnd) {
  return sb::DrawMenuBarCount(hWnd);
}

// Passes on a reference, not a copy, so a caller that lets windows be made or destroyed while it
// walks the list must copy it first.
const std::vector<HWND>& TopLevelWindows() {
  return sb::TopLevelWindows();
}

int WindowPropertyCount(HWND hWnd) {
  return sb::WindowPropertyCount(hWnd);
}

bool HasSystemMenuCopy(HWND hWnd) {
  return sb::HasSystemMenuCopy(hWnd);
}

void SetAppendMenuFailure(bool fail) {
  sb::SetAppendMenuFailure(fail);
}

void SetProcedureChangeRefusal(bool refuse) {
  sb::SetProcedureChangeRefusal(refuse);
}

int LiveCount(ObjectKind kind) {
  return sb::LiveCount(static_cast<sb::Kind>(kind));
}

// The stand-in counts by kind only.
int PlatformObjectCount(PlatformObjects) {
  // No real count is negative, so -1 stays distinct from a count of zero objects.
  return -1;
}

void SetMenuFont(const LOGFONT& font, Long menuHeight) {
  sb::SetMenuFont(font, menuHeight);
}

void SetIconTitleFont(const LOGFONT& font) {
  sb::SetIconTitleFont(font);
}

void SetSysColor(int index, COLORREF color) {
  sb::SetSysColor(index, color);
}

void SetSystemMetric(int index, int value) {
  sb::SetSystemMetric(index, value);
}

void SetWorkArea(const RECT& workArea) {
  sb::SetWorkArea(workArea);
}

void SetSystemParametersFailure(UINT action, bool fail) {
  sb::SetSystemParametersFailure(action, fail);
}

void SetKeyboardCues(bool on) {
  sb::SetKeyboardCues(on);
}

void SetScreenReader(bool on) {
  sb::SetScreenReader(on);
}

void SetHighContrast(bool on) {
  sb::SetHighContrast(on);
}

void RestoreDefaultSettings() {
  sb::RestoreDefaultSettings();
}

// Menu bars are marked stale before the first window hears of the change, so a handler that shows
// its bar gets it laid out afresh. SendMessage returns only once the window has handled the
// message, so section need only stay valid for this call.
void BroadcastSettingChange(UINT action, const char16_t* section) {
  sb::InvalidateMenuBars();
  // A copy: a window may make or destroy windows while it handles the change.
  const std::vector<HWND> windows = TopLevelWindows();
  for (const HWND hWnd : windows) {
    // An earlier window's handler may have destroyed this one. With windows A, B and C, if A
    // destroys B, then B is skipped and C is still told. A window made during the broadcast is not
    // in the copy and hears nothing.
    if (!IsWindow(hWnd)) continue;
    SendMessage(hWnd, WM_SETTINGCHANGE, action, reinterpret_cast<LPARAM>(section));
  }
}

std::vector<std::string> RegistryContents() {
  return sb::RegistryContents();
}

// The caller gets the former driver back and can install it again when done.
PopupMenuDriver SetPopupMenuDriver(PopupMenuDriver driver) {
  return sb::SetPopupDriver(std::move(driver));
}

}  // namespace testhost
