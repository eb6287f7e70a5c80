// The stand-in's window objects, for the other parts of the stand-in (messages, menus, GDI,
// the menu loop): the library reaches windows only through platform/win_window.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win_window.h"

namespace sim {

// Property names are looked up by std::u16string_view without building a string, because the
// subclassing hook reads two properties for every message of a hooked window.
struct PropertyNameHash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view name) const noexcept {
    return std::hash<std::u16string_view>{}(name);
  }
};
using PropertyMap = std::unordered_map<std::u16string, LONG_PTR, PropertyNameHash, std::equal_to<>>;

struct Window {
  std::u16string className;
  std::u16string title;
  WNDPROC proc = nullptr;  // never null: DefWindowProc when the creator gave none
  HWND parent = 0;
  std::vector<HWND> children;  // in creation order, which is the order GetWindow walks
  DWORD processId = 0;
  DWORD threadId = 0;
  RECT rect;  // relative to the parent's client area (screen for a top-level window)
  LONG_PTR style = 0;
  LONG_PTR id = 0;
  PropertyMap properties;
  HMENU menuBar = 0;
  bool hasSystemMenu = true;
  HMENU systemMenu = 0;  // made on the first GetSystemMenu, as the platform copies it lazily
  int menuBarDraws = 0;
  bool destroying = false;
};

// The window of the handle, or nullptr when the handle names no live window.
Window* FindWindow(HWND hWnd);

// The windows without a parent, in creation order.
const std::vector<HWND>& TopLevelWindows();

}  // namespace sim
