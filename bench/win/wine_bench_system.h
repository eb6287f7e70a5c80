// The seam of the Windows benchmark (as backends/win/system.h): wine_bench.cpp sees platform/,
// wine_bench_system.cpp sees <windows.h>; this header includes neither.
#pragma once

#include <cstdint>

namespace qelvra::benchsys {

using Handle = std::intptr_t;

// Seconds from the performance counter.
double Seconds();

// A real window whose class procedure answers WM_USER with lParam + 1, subclassed through
// comctl32 (SetWindowSubclass) by a procedure that calls DefSubclassProc and adds 2: what the
// registry's hook and a hand-written subclass do, by the platform's own service.
Handle CreateComctlSubclassedWindow();
void DestroyComctlSubclassedWindow(Handle hwnd);
std::intptr_t SendUser(Handle hwnd, std::intptr_t lParam);

// Opens the popup for the owner at a fixed point and closes it once the menu loop has painted
// it and waits for input (a zero-delay timer that ends the menu); returns after the loop.
void OpenPaintAndClose(std::int32_t menu, std::int32_t owner);

}  // namespace qelvra::benchsys
