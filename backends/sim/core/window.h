// The stand-in's window objects, for the other parts of the stand-in (messages, menus, GDI,
// the menu loop): the library reaches windows only through platform/win_window.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/sim/core/atoms.h"
#include "backends/sim/core/handles.h"
#include "qelvra10/platform/win_window.h"

namespace sim {

// A window's properties. A window has a handful (the subclassing registry keeps two per
// window, and a count and one slot per client for each hooked message) and the hook reads
// two or three for every message, so they sit in one flat list: each entry carries a key made
// of the name's length and its last three characters, which tells the registry's names apart
// ("65540#273C", "65540#274C", "65540#273#1") without touching their text; only a matching
// key compares the whole name. Names are atoms, as on the platform: the same name in another
// case is the same property, and the first spelling is the one kept. Each property holds a
// reference to its name in the global atom table (atoms.h), so a property cannot be added
// once the table is full.
//
// Any change that may move or drop an entry (a property added or removed, a list cleared or
// gone) calls NewPropertyEpoch, so GetProp's shortcuts to values it read lately know to look
// again; changing a value in place keeps every address.
void NewPropertyEpoch() noexcept;

class PropertyList {
 public:
  PropertyList() = default;
  PropertyList(const PropertyList&) = delete;
  PropertyList& operator=(const PropertyList&) = delete;
  ~PropertyList() { clear(); }

  const LONG_PTR* Find(std::u16string_view name) const noexcept {
    const std::uint64_t key = Key(name);
    for (const Property& p : items_) {
      if (p.key == key && SameText(p.name, name)) return &p.value;
    }
    return nullptr;
  }
  LONG_PTR* Find(std::u16string_view name) noexcept {
    return const_cast<LONG_PTR*>(std::as_const(*this).Find(name));
  }
  // False when the property is new and its name can have no atom (the table is full).
  bool Set(std::u16string_view name, LONG_PTR value);
  // The value of a property that was there, which is gone afterwards.
  std::optional<LONG_PTR> Remove(std::u16string_view name);
  void clear() noexcept;
  // The names, as first spelled, in no particular order.
  std::vector<std::u16string> Names() const;
  bool empty() const noexcept { return items_.empty(); }
  std::size_t size() const noexcept { return items_.size(); }

  // The name's length and its last four characters, in upper case, in one number.
  static std::uint64_t Key(std::u16string_view name) noexcept {
    const std::size_t n = name.size();
    if (n >= 4) {
      // The last four characters in one load; the length takes the place of the first.
      std::uint64_t last;
      std::memcpy(&last, name.data() + (n - 4), sizeof last);
      return (UpperFour(last) & ~std::uint64_t{0xFFFF}) | (n & 0xFFFF);
    }
    std::uint64_t key = n & 0xFFFF;
    for (std::size_t i = 1; i <= n; ++i) {
      key |= std::uint64_t{Upper(name[n - i])} << (16 * (4 - i));
    }
    return key;
  }
  // Whether two names are the same atom, eight bytes at a time: a caller whose key has matched
  // has names that are most likely equal, so every character must be looked at. Names that
  // differ only in case take the slower way from the first difference on.
  static bool SameText(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size()) return false;
    const char* p = reinterpret_cast<const char*>(a.data());
    const char* q = reinterpret_cast<const char*>(b.data());
    std::size_t bytes = a.size() * sizeof(char16_t);
    for (; bytes >= 8; bytes -= 8, p += 8, q += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, p, 8);
      std::memcpy(&y, q, 8);
      if (x != y) return SameUpper(p, q, bytes / 2);
    }
    return SameUpper(p, q, bytes / 2);
  }
  // A character in upper case, as atoms compare them (one unit to one unit).
  static char16_t Upper(char16_t c) noexcept {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
    return UpperBeyondAscii(c);
  }

 private:
  static char16_t UpperBeyondAscii(char16_t c) noexcept;
  // Four characters at once when all are ASCII: a lane from 'a' to 'z' loses 0x20.
  static std::uint64_t UpperFour(std::uint64_t v) noexcept {
    constexpr std::uint64_t kLanes = 0x0001000100010001;
    if ((v & (0xFF80 * kLanes)) != 0) {
      std::uint64_t out = 0;
      for (int i = 0; i < 4; ++i) {
        out |= std::uint64_t{Upper(static_cast<char16_t>(v >> (16 * i)))} << (16 * i);
      }
      return out;
    }
    const std::uint64_t lower = (v + 0x1F * kLanes) & ~(v + 0x05 * kLanes) & (0x80 * kLanes);
    return v - (lower >> 2);
  }
  // Whether count characters at p and q are the same in upper case.
  static bool SameUpper(const char* p, const char* q, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i, p += 2, q += 2) {
      std::uint16_t x, y;
      std::memcpy(&x, p, 2);
      std::memcpy(&y, q, 2);
      if (x != y && Upper(x) != Upper(y)) return false;
    }
    return true;
  }

  struct Property {
    std::uint64_t key;
    LONG_PTR value;
    std::u16string name;
    Atom atom;
  };
  std::vector<Property> items_;
};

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
  PropertyList properties;
  HMENU menuBar = 0;
  bool hasSystemMenu = true;
  HMENU systemMenu = 0;  // made on the first GetSystemMenu, as the platform copies it lazily
  int menuBarDraws = 0;
  bool destroying = false;
};

// What goes with a window when it is destroyed, beside what the window itself holds: the
// parts of the stand-in above the core register it (the surface a window's DCs draw on). Run
// once the window has handled WM_DESTROY, just before its handle goes.
void OnWindowDestroyed(std::function<void(HWND)> forget);

// The window of the handle, or nullptr when the handle names no live window.
inline Window* FindWindowRecord(HWND hWnd) {
  return HandleTable::Instance().Get<Window>(hWnd, Kind::Window);
}

}  // namespace sim
