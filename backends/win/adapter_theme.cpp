// The visual styles, window-manager attributes, DC window and clipping of
// platform/win_theme.h, and the user's DWORD settings of platform/win_registry.h (the adapter
// half). Theme handles are pointers: the library gets a table handle for each, and the
// adapter counts them while they are open.
#include <string>

#include "backends/win/adapter.h"
#include "qelvra10/platform/win_registry.h"
#include "qelvra10/platform/win_theme.h"

namespace qelvra::winbackend {
namespace {

static_assert(sizeof(MARGINS) == sizeof(sys::Margins));
static_assert(sizeof(RECT) == sizeof(sys::Rect));
static_assert(sizeof(SIZE) == sizeof(sys::Size));

const sys::Rect* R(const RECT* r) {
  return reinterpret_cast<const sys::Rect*>(r);
}

sys::Handle Theme(HTHEME h) {
  return h == 0 ? 0 : TablePointer(h);
}

}  // namespace
}  // namespace qelvra::winbackend

using namespace qelvra;
using winbackend::Kind;
using winbackend::Narrow;
using winbackend::Wide;

HTHEME OpenThemeData(HWND hwnd, std::u16string_view classList) {
  if (winbackend::MenuVisualStyleOff()) return 0;
  const sys::Handle theme = sys::OpenThemeData(Wide(hwnd), std::u16string(classList));
  if (theme == 0) return 0;
  winbackend::Created(Kind::Theme, theme);
  return winbackend::TableHandle(theme);
}

HRESULT CloseThemeData(HTHEME hTheme) {
  const sys::Handle theme = winbackend::Theme(hTheme);
  const HRESULT hr = sys::CloseThemeData(theme);
  if (hr == S_OK) {
    winbackend::Destroyed(Kind::Theme, theme);
    winbackend::ForgetTableHandle(hTheme);
  }
  return hr;
}

BOOL IsThemeActive() {
  return !winbackend::MenuVisualStyleOff() && sys::IsThemeActive() ? TRUE : FALSE;
}

BOOL IsAppThemed() {
  return !winbackend::MenuVisualStyleOff() && sys::IsAppThemed() ? TRUE : FALSE;
}

HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                            const RECT* pClipRect) {
  if (pRect == nullptr) return static_cast<HRESULT>(0x80070057);  // E_INVALIDARG
  return sys::DrawThemeBackground(winbackend::Theme(hTheme), Wide(hdc), iPartId, iStateId,
                                  winbackend::R(pRect), winbackend::R(pClipRect));
}

HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, std::u16string_view text,
                      DWORD dwTextFlags, DWORD dwTextFlags2, const RECT* pRect) {
  if (pRect == nullptr) return static_cast<HRESULT>(0x80070057);
  return sys::DrawThemeText(winbackend::Theme(hTheme), Wide(hdc), iPartId, iStateId, text,
                            dwTextFlags, dwTextFlags2, winbackend::R(pRect));
}

HRESULT GetThemePartSize(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* prc,
                         THEMESIZE eSize, SIZE* psz) {
  if (psz == nullptr) return static_cast<HRESULT>(0x80070057);
  return sys::GetThemePartSize(winbackend::Theme(hTheme), Wide(hdc), iPartId, iStateId,
                               winbackend::R(prc), eSize, reinterpret_cast<sys::Size*>(psz));
}

HRESULT GetThemeMargins(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, int iPropId,
                        const RECT* prc, MARGINS* pMargins) {
  if (pMargins == nullptr) return static_cast<HRESULT>(0x80070057);
  return sys::GetThemeMargins(winbackend::Theme(hTheme), Wide(hdc), iPartId, iStateId, iPropId,
                              winbackend::R(prc), reinterpret_cast<sys::Margins*>(pMargins));
}

HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor) {
  if (pColor == nullptr) return static_cast<HRESULT>(0x80070057);
  return sys::GetThemeColor(winbackend::Theme(hTheme), iPartId, iStateId, iPropId, pColor);
}

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, const void* pvAttribute,
                              DWORD cbAttribute) {
  if (dwAttribute == DWMWA_WINDOW_CORNER_PREFERENCE && pvAttribute != nullptr &&
      cbAttribute == sizeof(DWORD))
    winbackend::RecordCornerPreference(hwnd, *static_cast<const DWORD*>(pvAttribute));
  return sys::DwmSetWindowAttribute(Wide(hwnd), dwAttribute, pvAttribute, cbAttribute);
}

HWND WindowFromDC(HDC hDC) {
  return Narrow(sys::WindowFromDC(Wide(hDC)));
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return sys::ExcludeClipRect(Wide(hdc), left, top, right, bottom);
}

LSTATUS RegGetValue(HKEY hKey, std::u16string_view subKey, std::u16string_view valueName,
                    DWORD flags, DWORD* data) {
  // Only the user's settings are read this way; the library's own keys are strings under
  // HKEY_CLASSES_ROOT.
  if (hKey != HKEY_CURRENT_USER) return ERROR_FILE_NOT_FOUND;
  if ((flags & RRF_RT_REG_DWORD) == 0) return ERROR_UNSUPPORTED_TYPE;
  if (subKey == kPersonalizeKey && valueName == kAppsUseLightTheme) {
    if (const auto played = winbackend::AppsUseLightThemeOverride()) {
      if (data) *data = *played;
      return ERROR_SUCCESS;
    }
  }
  DWORD value = 0;
  const LSTATUS status = sys::UserDword(subKey, valueName, &value);
  if (status == ERROR_SUCCESS && data) *data = value;
  return status;
}
