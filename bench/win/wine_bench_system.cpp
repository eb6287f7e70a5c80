// The platform's half of the Windows benchmark: the clock, comctl32's subclassing and a menu
// loop that closes itself once it has painted.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "bench/win/wine_bench_system.h"

namespace qelvra::benchsys {

namespace {

constexpr wchar_t kClassName[] = L"QelvraBenchWindow";

// With the subclass in place, a WM_USER carrying lParam 5 returns 6 here and 8 to the sender, so a
// result of lParam + 3 shows that both procedures ran.
LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return lParam + 1;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  const LRESULT previous = DefSubclassProc(hwnd, msg, wParam, lParam);
  return msg == WM_USER ? previous + 2 : previous;
}

void CALLBACK EndMenuTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed, so it goes first; otherwise it would keep firing after the
  // menu has closed.
  KillTimer(nullptr, id);
  EndMenu();
}

}  // namespace

double Seconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

Handle CreateComctlSubclassedWindow() {
  // The class is registered once per process, on the first call. A failure is remembered too, and
  // later calls then return 0.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ClassProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return 0;
  HWND hwnd = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hwnd != nullptr) SetWindowSubclass(hwnd, Subclass, 1, 0);
  return reinterpret_cast<Handle>(hwnd);
}

void DestroyComctlSubclassedWindow(Handle hwnd) {
  // The procedure and id 1 must match those given to SetWindowSubclass, and the handle must still
  // name a live window.
  RemoveWindowSubclass(reinterpret_cast<HWND>(hwnd), Subclass, 1);
  DestroyWindow(reinterpret_cast<HWND>(hwnd));
}

std::intptr_t SendUser(Handle hwnd, std::intptr_t lParam) {
  return SendMessageW(reinterpret_cast<HWND>(hwnd), WM_USER, 0, lParam);
}

void OpenPaintAndClose(std::int32_t menu, std::int32_t owner) {
  // Timer messages come after painting in the loop's queue.
  SetTimer(nullptr, 0, 0, EndMenuTimer);
  // This call blocks in the menu's own loop, so the timer has to be set beforehand. TPM_RETURNCMD
  // keeps a choice from being sent to the owner as WM_COMMAND.
  TrackPopupMenu(reinterpret_cast<HMENU>(static_cast<Handle>(menu)), TPM_RETURNCMD, 100, 100, 0,
                 reinterpret_cast<HWND>(static_cast<Handle>(owner)), nullptr);
}

}  // namespace qelvra::benchsys
