// The Windows side of testhost/win/atoms.cpp and foreign_procedure.cpp.
#include <windows.h>

#include <cwchar>
#include <map>

#include "testhost/win/host_system_atoms.h"

namespace qelvra::hostsys {

namespace {

// Wine's display driver keeps properties of its own on a window ("__wine_x11_whole_window").
bool PlatformsOwn(LPCWSTR name) {
  constexpr wchar_t kWine[] = L"__wine_";
  // The array's size counts its terminating null, so the - 1 leaves the seven characters of the
  // prefix; with the null compared too, just a property of exactly that name would match.
  return std::wcsncmp(name, kWine, sizeof kWine / sizeof kWine[0] - 1) == 0;
}

BOOL CALLBACK AddName(HWND, LPWSTR name, HANDLE, ULONG_PTR names) {
  auto* list = reinterpret_cast<std::vector<std::u16string>*>(names);
  // Values up to 0xFFFF are atoms with no string behind them, so they must not be read as
  // pointers.
  if (reinterpret_cast<ULONG_PTR>(name) <= 0xFFFF) {
    // A property set by atom: its name is the atom's.
    wchar_t text[256];
    const UINT n =
        GlobalGetAtomNameW(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)), text, 256);
    list->emplace_back(reinterpret_cast<const char16_t*>(text), n);
  } else if (!PlatformsOwn(name)) {
    list->emplace_back(reinterpret_cast<const char16_t*>(name));
  }
  return TRUE;
}

// `found` is the procedure that was replaced; `restored` marks an entry whose procedure was put
// back but which is kept.
struct Foreign {
  LONG_PTR found = 0;
  int messages = 0;
  bool restored = false;
};
std::map<HWND, Foreign>& Foreigners() {
  static std::map<HWND, Foreign> foreigners;
  return foreigners;
}

LRESULT CALLBACK ForeignProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& all = Foreigners();
  const auto it = all.find(hwnd);
  if (it == all.end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
  ++it->second.messages;
  const auto found = reinterpret_cast<WNDPROC>(it->second.found);
  // The entry ends with the window, as the system may reuse its handle. `found` was copied out
  // first because erasing invalidates the iterator.
  if (msg == WM_NCDESTROY) all.erase(it);
  return CallWindowProcW(found, hwnd, msg, wParam, lParam);
}

}  // namespace

bool PropertyNames(Handle hwnd, std::vector<std::u16string>* names) {
  const HWND window = reinterpret_cast<HWND>(hwnd);
  if (!IsWindow(window)) return false;
  EnumPropsExW(window, &AddName, reinterpret_cast<LPARAM>(names));
  return true;
}

bool GlobalAtomFound(const char16_t* name) {
  return GlobalFindAtomW(reinterpret_cast<const wchar_t*>(name)) != 0;
}

int GlobalAtomCount() {
  int count = 0;
  wchar_t text[2];
  // The counter is wider than an ATOM: a 16-bit one would wrap from 0xFFFF to 0 and the loop would
  // not end.
  for (UINT atom = 0xC000; atom <= 0xFFFF; ++atom) {
    if (GlobalGetAtomNameW(static_cast<ATOM>(atom), text, 2) != 0) ++count;
  }
  return count;
}

unsigned GlobalAtomAdd(const char16_t* name) {
  return GlobalAddAtomW(reinterpret_cast<const wchar_t*>(name));
}

void GlobalAtomDelete(unsigned atom) {
  GlobalDeleteAtom(static_cast<ATOM>(atom));
}

bool InstallForeignProc(Handle hwnd) {
  const HWND window = reinterpret_cast<HWND>(hwnd);
  const auto it = Foreigners().find(window);
  // Installing again before a restore would store a procedure that leads back to ForeignProc, and
  // a message would go round without end.
  if (!IsWindow(window) || (it != Foreigners().end() && !it->second.restored)) return false;
  const LONG_PTR found =
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc));
  if (found == 0) return false;
  // Replaces a restored entry as well, so the count starts again at zero.
  Foreigners()[window] = Foreign{found, 0};
  return true;
}

bool RestoreForeignProc(Handle hwnd) {
  const HWND window = reinterpret_cast<HWND>(hwnd);
  const auto it = Foreigners().find(window);
  if (it == Foreigners().end() || it->second.restored) return false;
  // The entry stays, since a procedure installed later may have saved ForeignProc and still call
  // it; it then needs `found` to hand the message on.
  it->second.restored = true;
  return SetWindowLongPtrW(window, GWLP_WNDPROC, it->second.found) != 0;
}

bool ForeignProcOnTop(Handle hwnd) {
  return GetWindowLongPtrW(reinterpret_cast<HWND>(hwnd), GWLP_WNDPROC) ==
         reinterpret_cast<LONG_PTR>(&ForeignProc);
}

int ForeignProcMessages(Handle hwnd) {
  const auto it = Foreigners().find(reinterpret_cast<HWND>(hwnd));
  return it != Foreigners().end() ? it->second.messages : -1;
}

}  // namespace qelvra::hostsys
