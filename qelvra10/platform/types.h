// Basic Win32-style types shared by the platform boundary and the library above it.
//
// Handles are 32-bit Long values (the stand-in hands out 0x10000 and above). Message
// parameters, results, window properties and item data are pointer-sized because lParam
// carries structure addresses, as on 64-bit Windows.
#pragma once

#include <cstdint>

using Long = std::int32_t;
using Integer = std::int16_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t;
using SHORT = std::int16_t;
using COLORREF = std::uint32_t;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;

using HANDLE = Long;
using HWND = Long;
using HMENU = Long;
using HDC = Long;
using HGDIOBJ = Long;
using HBITMAP = Long;
using HBRUSH = Long;
using HFONT = Long;
using HPEN = Long;
using HICON = Long;
using HIMAGELIST = Long;
using HINSTANCE = Long;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct POINT {
  Long x = 0;
  Long y = 0;
};

struct SIZE {
  Long cx = 0;
  Long cy = 0;
};

struct RECT {
  Long left = 0;
  Long top = 0;
  Long right = 0;
  Long bottom = 0;
};

constexpr WORD LOWORD(std::uintptr_t v) {
  return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
  return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
  return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
  return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
  return static_cast<BYTE>((c >> 16) & 0xFF);
}
