// Handles that are pointers on 64-bit Windows reach the platform whole: an image list placed
// above 4 GB (the low 4 GB of the address space reserved and the heap's room below used up
// before it is made) and the program's module handle, given to the host kit as the
// platform's headers hold them. Exits 0 when every check holds.
#include <windows.h>
// windows.h first: commctrl.h needs its declarations.
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "win32_high_handles_check.h"

namespace {

constexpr std::uint64_t k4GB = std::uint64_t{1} << 32;

// Reserves whatever is free below 4 GB, then takes the process heap's room below it, so that
// what is allocated next lies above.
void FillTheLowAddressSpace() {
  if constexpr (sizeof(void*) == 8) {
    for (SIZE_T chunk = SIZE_T{1} << 30; chunk >= 0x10000; chunk /= 2) {
      while (true) {
        void* p = VirtualAlloc(nullptr, chunk, MEM_RESERVE, PAGE_NOACCESS);
        if (p == nullptr) break;
        if (reinterpret_cast<std::uintptr_t>(p) >= k4GB) {
          VirtualFree(p, 0, MEM_RELEASE);
          break;
        }
      }
    }
    const HANDLE heap = GetProcessHeap();
    for (int i = 0; i < 4000000; ++i) {
      void* p = HeapAlloc(heap, 0, 32);
      if (p == nullptr || reinterpret_cast<std::uintptr_t>(p) >= k4GB) break;
    }
  }
}

}  // namespace

int main() {
  FillTheLowAddressSpace();
  constexpr int kIconSize = 20, kImages = 3;
  HIMAGELIST list = ImageList_Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, kImages, 0);
  HDC screen = GetDC(nullptr);
  HBITMAP strip = CreateCompatibleBitmap(screen, kIconSize * kImages, kIconSize);
  ReleaseDC(nullptr, screen);
  ImageList_AddMasked(list, strip, RGB(255, 0, 255));
  DeleteObject(strip);
  const auto address = reinterpret_cast<std::uintptr_t>(list);
  std::printf("image list at %#llx\n", static_cast<unsigned long long>(address));
  if (sizeof(void*) == 8 && address < k4GB) {
    std::printf("the image list could not be placed above 4 GB\n");
    return 2;
  }
  HWND window = CreateWindowExW(0, L"STATIC", L"handles", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  int failures = 0;
  {
    qelvra::MenuHost host(window);
    host.SetImageList(list);
    const auto file = host.AddItem("&File", "file");
    host.AddItem("&Open", "open", "", 0, file, 1);
    failures = CheckHighHandles(host, reinterpret_cast<std::intptr_t>(list), kIconSize, kImages,
                                reinterpret_cast<std::intptr_t>(GetModuleHandleW(nullptr)));
  }
  DestroyWindow(window);
  ImageList_Destroy(list);
  if (failures == 0) std::printf("every handle reached the platform whole\n");
  return failures == 0 ? 0 : 1;
}
