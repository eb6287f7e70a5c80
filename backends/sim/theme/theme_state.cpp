// The visual-style settings, the app mode in the user's registry, and the stand-in's window
// manager, which keeps the corner preference of every window it is given (it draws none).
#include "backends/sim/theme/theme_state.h"

#include <map>

#include "backends/sim/backend_state.h"
#include "backends/sim/core/handles.h"
#include "qelvra10/platform/win_registry.h"
#include "qelvra10/platform/win_theme.h"
#include "qelvra10/platform/win_window.h"

namespace sim {
namespace {

constexpr HRESULT kInvalidHandle = static_cast<HRESULT>(0x80070006);    // E_HANDLE
constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057);  // E_INVALIDARG

struct VisualStyle {
  bool active = true;
  std::optional<DWORD> appsUseLightTheme;
  std::map<HWND, DWORD> corners;
};

VisualStyle& State() {
  static VisualStyle state;
  return state;
}

[[maybe_unused]] const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { State() = VisualStyle{}; });
  return true;
}();

// Registry names compare without regard to case.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char16_t c) {
      return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

bool MenuVisualStyleActive() {
  return State().active;
}

std::optional<DWORD> AppsUseLightThemeValue() {
  return State().appsUseLightTheme;
}

}  // namespace sim

void qelvra::simbackend::SetMenuVisualStyle(bool active) {
  sim::State().active = active;
}

void qelvra::simbackend::SetAppsUseLightTheme(bool light) {
  sim::State().appsUseLightTheme = light ? 1 : 0;
}

Long qelvra::simbackend::WindowCornerPreference(HWND hwnd) {
  const auto& corners = sim::State().corners;
  const auto it = corners.find(hwnd);
  return it == corners.end() ? -1 : static_cast<Long>(it->second);
}

using namespace sim;

// The stand-in's user registry holds the one value of the personalisation settings; the rest
// of HKEY_CURRENT_USER, and DWORD values anywhere else, are not there.
LSTATUS RegGetValue(HKEY hKey, std::u16string_view subKey, std::u16string_view valueName,
                    DWORD flags, DWORD* data) {
  if (hKey != HKEY_CURRENT_USER || !SameName(subKey, kPersonalizeKey) ||
      !SameName(valueName, kAppsUseLightTheme) || !AppsUseLightThemeValue())
    return ERROR_FILE_NOT_FOUND;
  if ((flags & RRF_RT_REG_DWORD) == 0) return ERROR_UNSUPPORTED_TYPE;
  if (data) *data = *AppsUseLightThemeValue();
  return ERROR_SUCCESS;
}

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, const void* pvAttribute,
                              DWORD cbAttribute) {
  if (!IsWindow(hwnd)) return kInvalidHandle;
  if (dwAttribute != DWMWA_WINDOW_CORNER_PREFERENCE || pvAttribute == nullptr ||
      cbAttribute != sizeof(DWORD))
    return kInvalidArgument;
  State().corners[hwnd] = *static_cast<const DWORD*>(pvAttribute);
  return S_OK;
}
