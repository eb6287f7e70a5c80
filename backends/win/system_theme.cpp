// Visual styles, the window manager's attributes, the window of a DC, clipping and the user's
// DWORD settings (the system half). Only the declarations of uxtheme.h are used: its functions
// are looked up at run time.
#include <windows.h>
// After windows.h, which they need.
#include <uxtheme.h>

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

// uxtheme and dwmapi are loaded when first used, so a program links against neither and runs
// where either is missing (no visual styles; no window manager): the calls then fail.
template <typename Fn>
Fn Load(const wchar_t* library, const char* name) {
  const HMODULE module = LoadLibraryW(library);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

struct Uxtheme {
  decltype(&::OpenThemeData) open =
      Load<decltype(&::OpenThemeData)>(L"uxtheme.dll", "OpenThemeData");
  decltype(&::CloseThemeData) close =
      Load<decltype(&::CloseThemeData)>(L"uxtheme.dll", "CloseThemeData");
  decltype(&::IsThemeActive) active =
      Load<decltype(&::IsThemeActive)>(L"uxtheme.dll", "IsThemeActive");
  decltype(&::IsAppThemed) appThemed =
      Load<decltype(&::IsAppThemed)>(L"uxtheme.dll", "IsAppThemed");
  decltype(&::DrawThemeBackground) background =
      Load<decltype(&::DrawThemeBackground)>(L"uxtheme.dll", "DrawThemeBackground");
  decltype(&::DrawThemeText) text =
      Load<decltype(&::DrawThemeText)>(L"uxtheme.dll", "DrawThemeText");
  decltype(&::GetThemePartSize) partSize =
      Load<decltype(&::GetThemePartSize)>(L"uxtheme.dll", "GetThemePartSize");
  decltype(&::GetThemeMargins) margins =
      Load<decltype(&::GetThemeMargins)>(L"uxtheme.dll", "GetThemeMargins");
  decltype(&::GetThemeColor) color =
      Load<decltype(&::GetThemeColor)>(L"uxtheme.dll", "GetThemeColor");
};

const Uxtheme& Ux() {
  static const Uxtheme functions;
  return functions;
}

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

DwmSetWindowAttributeFn DwmFunction() {
  static const DwmSetWindowAttributeFn fn =
      Load<DwmSetWindowAttributeFn>(L"dwmapi.dll", "DwmSetWindowAttribute");
  return fn;
}

const HRESULT kMissing = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

}  // namespace

Handle OpenThemeData(Handle hwnd, const std::u16string& classList) {
  if (!Ux().open) return 0;
  return reinterpret_cast<Handle>(
      Ux().open(reinterpret_cast<HWND>(hwnd), reinterpret_cast<LPCWSTR>(classList.c_str())));
}

std::int32_t CloseThemeData(Handle theme) {
  return Ux().close ? Ux().close(T(theme)) : kMissing;
}

bool IsThemeActive() {
  return Ux().active && Ux().active() != FALSE;
}

bool IsAppThemed() {
  return Ux().appThemed && Ux().appThemed() != FALSE;
}

std::int32_t DrawThemeBackground(Handle theme, Handle dc, int part, int state, const Rect* rect,
                                 const Rect* clip) {
  const RECT r = R(*rect);
  RECT c{};
  if (clip) c = R(*clip);
  if (!Ux().background) return kMissing;
  return Ux().background(T(theme), D(dc), part, state, &r, clip ? &c : nullptr);
}

std::int32_t DrawThemeText(Handle theme, Handle dc, int part, int state, std::u16string_view text,
                           std::uint32_t flags, std::uint32_t flags2, const Rect* rect) {
  const RECT r = R(*rect);
  if (!Ux().text) return kMissing;
  return Ux().text(T(theme), D(dc), part, state, reinterpret_cast<LPCWSTR>(text.data()),
                   static_cast<int>(text.size()), flags, flags2, &r);
}

std::int32_t GetThemePartSize(Handle theme, Handle dc, int part, int state, const Rect* rect,
                              int themeSize, Size* size) {
  RECT r{};
  if (rect) r = R(*rect);
  SIZE s{};
  if (!Ux().partSize) return kMissing;
  const HRESULT hr = Ux().partSize(T(theme), D(dc), part, state, rect ? &r : nullptr,
                                   static_cast<THEMESIZE>(themeSize), &s);
  if (SUCCEEDED(hr)) *size = {s.cx, s.cy};
  return hr;
}

std::int32_t GetThemeMargins(Handle theme, Handle dc, int part, int state, int property,
                             const Rect* rect, Margins* margins) {
  RECT r{};
  if (rect) r = R(*rect);
  MARGINS m{};
  if (!Ux().margins) return kMissing;
  const HRESULT hr = Ux().margins(T(theme), D(dc), part, state, property, rect ? &r : nullptr, &m);
  if (SUCCEEDED(hr)) *margins = {m.cxLeftWidth, m.cxRightWidth, m.cyTopHeight, m.cyBottomHeight};
  return hr;
}

std::int32_t GetThemeColor(Handle theme, int part, int state, int property, std::uint32_t* color) {
  COLORREF c = 0;
  if (!Ux().color) return kMissing;
  const HRESULT hr = Ux().color(T(theme), part, state, property, &c);
  if (SUCCEEDED(hr)) *color = c;
  return hr;
}

std::int32_t DwmSetWindowAttribute(Handle hwnd, std::uint32_t attribute, const void* value,
                                   std::uint32_t size) {
  const DwmSetWindowAttributeFn fn = DwmFunction();
  if (fn == nullptr) return kMissing;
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
