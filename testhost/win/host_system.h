// The seam between the Windows test host's two halves, as in backends/win/system.h: the host
// files (testhost/win/*.cpp but host_system*.cpp) include platform/ and testhost headers, the
// host_system*.cpp files include <windows.h>; this header includes neither.
#pragma once

#include <cstdint>

namespace qelvra::hostsys {

using Handle = std::intptr_t;

struct WindowSpec {
  const char16_t* className;
  const char16_t* title;
  Handle parent;
  std::int32_t left, top, right, bottom;
  bool systemMenu;
};
// A real window of a class of the test host's own (registered on first use, DefWindowProc as
// its procedure): a top-level overlapped window, or a child of `parent`.
Handle CreateHostWindow(const WindowSpec& spec);
bool DestroyHostWindow(Handle hwnd);

}  // namespace qelvra::hostsys
