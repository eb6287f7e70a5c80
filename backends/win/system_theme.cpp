// Visual styles, the window manager's attributes, the window of a DC, clipping and the user's
// DWORD settings (the system half).
#include <windows.h>
// After windows.h, which they need.
#include <uxtheme.h>
#include <vssym32.h>

#include <string>

#include "backends/win/system.h"

namespace qelvra::sys {

namespace {

HTHEME T(Handle h) {
  return reinterpret_cast<HTHEME>(h);
}
HDC D(Handle h) {
  return reinterpret_cast<HDC>(h);
}
RECT R(const Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Loaded once; systems without the window manager's library, or without the function, get
// the failure instead.
DwmSetWindowAttributeFn DwmFunction() {
  static const DwmSetWindowAttributeFn fn = [] {
    const HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (dwm == nullptr) return DwmSetWindowAttributeFn{nullptr};
    return reinterpret_cast<DwmSetWindowAttributeFn>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
  }();
  return fn;
}

}  // namespace

Handle OpenThemeData(Handle hwnd, const std::u16string& classList) {
  return reinterpret_cast<Handle>(
      ::OpenThemeData(reinterpret_cast<HWND>(hwnd), reinterpret_cast<LPCWSTR>(classList.c_str())));
}

std::int32_t CloseThemeData(Handle theme) {
  return ::CloseThemeData(T(theme));
}

bool IsThemeActive() {
  return ::IsThemeActive() != FALSE;
}

bool IsAppThemed() {
  return ::IsAppThemed() != FALSE;
}

std::int32_t DrawThemeBackground(Handle theme, Handle dc, int part, int state, const Rect* rect,
                                 const Rect* clip) {
  const RECT r = R(*rect);
  RECT c{};
  if (clip) c = R(*clip);
  return ::DrawThemeBackground(T(theme), D(dc), part, state, &r, clip ? &c : nullptr);
}

std::int32_t DrawThemeText(Handle theme, Handle dc, int part, int state, std::u16string_view text,
                           std::uint32_t flags, std::uint32_t flags2, const Rect* rect) {
  const RECT r = R(*rect);
  return ::DrawThemeText(T(theme), D(dc), part, state, reinterpret_cast<LPCWSTR>(text.data()),
                         static_cast<int>(text.size()), flags, flags2, &r);
}

std::int32_t GetThemePartSize(Handle theme, Handle dc, int part, int state, const Rect* rect,
                              int themeSize, Size* size) {
  RECT r{};
  if (rect) r = R(*rect);
  SIZE s{};
  const HRESULT hr = ::GetThemePartSize(T(theme), D(dc), part, state, rect ? &r : nullptr,
                                        static_cast<THEMESIZE>(themeSize), &s);
  if (SUCCEEDED(hr)) *size = {s.cx, s.cy};
  return hr;
}

std::int32_t GetThemeMargins(Handle theme, Handle dc, int part, int state, int property,
                             const Rect* rect, Margins* margins) {
  RECT r{};
  if (rect) r = R(*rect);
  MARGINS m{};
  const HRESULT hr =
      ::GetThemeMargins(T(theme), D(dc), part, state, property, rect ? &r : nullptr, &m);
  if (SUCCEEDED(hr)) *margins = {m.cxLeftWidth, m.cxRightWidth, m.cyTopHeight, m.cyBottomHeight};
  return hr;
}

std::int32_t GetThemeColor(Handle theme, int part, int state, int property, std::uint32_t* color) {
  COLORREF c = 0;
  const HRESULT hr = ::GetThemeColor(T(theme), part, state, property, &c);
  if (SUCCEEDED(hr)) *color = c;
  return hr;
}

std::int32_t DwmSetWindowAttribute(Handle hwnd, std::uint32_t attribute, const void* value,
                                   std::uint32_t size) {
  const DwmSetWindowAttributeFn fn = DwmFunction();
  if (fn == nullptr) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  return fn(reinterpret_cast<HWND>(hwnd), attribute, value, size);
}

Handle WindowFromDC(Handle dc) {
  return reinterpret_cast<Handle>(::WindowFromDC(D(dc)));
}

int ExcludeClipRect(Handle dc, int left, int top, int right, int bottom) {
  return ::ExcludeClipRect(D(dc), left, top, right, bottom);
}

std::int32_t UserDword(std::u16string_view subKey, std::u16string_view value, std::uint32_t* data) {
  const std::wstring key(subKey.begin(), subKey.end());
  const std::wstring name(value.begin(), value.end());
  DWORD out = 0;
  DWORD size = sizeof out;
  const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(),
                                      RRF_RT_REG_DWORD, nullptr, &out, &size);
  if (status == ERROR_SUCCESS) *data = out;
  return status;
}

}  // namespace qelvra::sys
