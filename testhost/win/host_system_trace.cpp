// The Windows side of the desktop's views of real windows (testhost/win/message_trace.cpp,
// desktop.cpp): thread hooks that see every message the thread's windows receive, the
// properties a window holds, and a settings change told to a window.
#include <windows.h>

#include <cwchar>

#include "testhost/win/host_system.h"

namespace qelvra::hostsys {

namespace {

TraceSink g_sink = nullptr;
HHOOK g_sent = nullptr;
HHOOK g_posted = nullptr;

LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_sink != nullptr) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    g_sink(reinterpret_cast<Handle>(m->hwnd), m->message, m->wParam, m->lParam);
  }
  return CallNextHookEx(g_sent, code, wParam, lParam);
}

// A posted message as it leaves the queue; one that is only peeked at is not delivered yet.
LRESULT CALLBACK OnPosted(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && g_sink != nullptr) {
    const auto* m = reinterpret_cast<const MSG*>(lParam);
    if (m->hwnd != nullptr)
      g_sink(reinterpret_cast<Handle>(m->hwnd), m->message, m->wParam, m->lParam);
  }
  return CallNextHookEx(g_posted, code, wParam, lParam);
}

// Wine's display driver keeps properties of its own on a window once the window has met the
// X server ("__wine_x11_whole_window", ...); they are the platform's, not the window's users'.
bool PlatformsOwn(LPCWSTR name) {
  constexpr wchar_t kWine[] = L"__wine_";
  return reinterpret_cast<ULONG_PTR>(name) > 0xFFFF &&
         std::wcsncmp(name, kWine, sizeof kWine / sizeof kWine[0] - 1) == 0;
}

BOOL CALLBACK CountProperty(HWND, LPWSTR name, HANDLE, ULONG_PTR count) {
  if (!PlatformsOwn(name)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

}  // namespace

void StartMessageTrace(TraceSink sink) {
  g_sink = sink;
  const DWORD thread = GetCurrentThreadId();
  if (g_sent == nullptr) g_sent = SetWindowsHookExW(WH_CALLWNDPROC, &OnSent, nullptr, thread);
  if (g_posted == nullptr) g_posted = SetWindowsHookExW(WH_GETMESSAGE, &OnPosted, nullptr, thread);
}

void StopMessageTrace() {
  if (g_sent != nullptr) UnhookWindowsHookEx(g_sent);
  if (g_posted != nullptr) UnhookWindowsHookEx(g_posted);
  g_sent = g_posted = nullptr;
  g_sink = nullptr;
}

int PropertyCount(Handle hwnd) {
  const HWND window = reinterpret_cast<HWND>(hwnd);
  if (!IsWindow(window)) return -1;
  int count = 0;
  EnumPropsExW(window, &CountProperty, reinterpret_cast<LPARAM>(&count));
  return count;
}

void SendSettingChange(Handle hwnd, std::uint32_t action, const char16_t* section) {
  const HWND window = reinterpret_cast<HWND>(hwnd);
  if (!IsWindow(window)) return;
  // The platform lays a menu bar out afresh after a change of the metrics; straight to the
  // platform, so the adapter's count of the library's own DrawMenuBar calls stays as it was.
  if (GetMenu(window) != nullptr) DrawMenuBar(window);
  SendMessageW(window, WM_SETTINGCHANGE, action, reinterpret_cast<LPARAM>(section));
}

}  // namespace qelvra::hostsys
