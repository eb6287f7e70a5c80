// The platform's own object counts for the Windows test host (the half that sees <windows.h>).
#include <windows.h>

#include <commctrl.h>

#include "testhost/win/host_system.h"

namespace qelvra::hostsys {

namespace {

// Once, before the first count: the platform keeps some objects for the rest of the process
// once a kind of call was first made (the menu and caption fonts, cached brushes and bitmaps of
// the frame controls, the theme's pictures). Made here, they are in the count before any test
// begins, so a test that is the first to draw a menu or a check mark is not taken for a leak.
void MakeFirstUseObjects() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_SYSMENU, 0, 0, 200, 120,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return;
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING | MF_CHECKED, 1, L"&Item");
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"&File");
  SetMenu(window, bar);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  DrawMenuBar(window);
  GetSystemMenu(window, FALSE);
  GetSystemMenu(window, TRUE);  // back to the default menu: the copy is destroyed

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 32);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
  HGDIOBJ oldFont = SelectObject(memory, font);
  RECT rect{0, 0, 64, 32};
  FillRect(memory, &rect, GetSysColorBrush(COLOR_MENU));
  DrawTextW(memory, L"&Item\tCtrl+I", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
  SIZE extent{};
  GetTextExtentPoint32W(memory, L"Item", 4, &extent);
  DrawEdge(memory, &rect, EDGE_ETCHED, BF_TOP);
  RECT mark{0, 0, 16, 16};
  DrawFrameControl(memory, &mark, DFC_MENU, DFCS_MENUCHECK);
  DrawFrameControl(memory, &mark, DFC_MENU, DFCS_MENUARROW);
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
  HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
  ImageList_AddMasked(list, picture, RGB(255, 0, 255));
  ImageList_Draw(list, 0, memory, 0, 0, ILD_NORMAL);
  ImageList_Destroy(list);
  DeleteObject(picture);
  SelectObject(memory, oldFont);
  DeleteObject(font);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  DestroyWindow(window);  // destroys the menu bar and its popup with it
}

// Whether the platform counts at all: a brush made shows in its count of GDI objects.
bool PlatformCounts() {
  const HANDLE process = GetCurrentProcess();
  const DWORD before = GetGuiResources(process, GR_GDIOBJECTS);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const DWORD alive = GetGuiResources(process, GR_GDIOBJECTS);
  DeleteObject(brush);
  return alive > before;
}

}  // namespace

unsigned GuiObjectCount(bool gdi) {
  static const bool counts = PlatformCounts() && (MakeFirstUseObjects(), true);
  if (!counts) return 0;
  return GetGuiResources(GetCurrentProcess(), gdi ? GR_GDIOBJECTS : GR_USEROBJECTS);
}

}  // namespace qelvra::hostsys
