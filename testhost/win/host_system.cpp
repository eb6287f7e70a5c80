// Real windows for the Windows test host (the half that sees <windows.h>).
#include <windows.h>

#include <set>
#include <string>

#include "testhost/win/host_system.h"

namespace qelvra::hostsys {

namespace {

// Makes and destroys the test host's real windows, top-level or child, and tells whether the
// platform is Wine. Creating a window first sees to its class: the names already dealt with stay
// in a set for the life of the process, so a later window of the same class skips the
// registration. Handles cross the header as integers and are cast back here.
bool EnsureClass(const std::u16string& name) {
  static std::set<std::u16string> registered;
  if (registered.count(name) != 0) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = reinterpret_cast<const wchar_t*>(name.c_str());
  // A class of this name that already exists counts as success and keeps its own procedure, which
  // is how frames of a class from RegisterMDIFrameClass are made.
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  registered.insert(name);
  return true;
}

}  // namespace

Handle CreateHostWindow(const WindowSpec& spec) {
  const std::u16string className = spec.className;
  if (!EnsureClass(className)) return 0;
  DWORD style = spec.parent != 0 ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
  if (!spec.systemMenu) style &= ~WS_SYSMENU;
  // The spec holds edges, the call takes a size: left 10 and right 110 give a width of 100.
  HWND hwnd = CreateWindowExW(0, reinterpret_cast<const wchar_t*>(className.c_str()),
                              reinterpret_cast<const wchar_t*>(spec.title), style, spec.left,
                              spec.top, spec.right - spec.left, spec.bottom - spec.top,
                              reinterpret_cast<HWND>(spec.parent), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  return reinterpret_cast<Handle>(hwnd);
}

bool RunsOnWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool DestroyHostWindow(Handle hwnd) {
  return DestroyWindow(reinterpret_cast<HWND>(hwnd)) != FALSE;
}

}  // namespace qelvra::hostsys
