// The platform's half of the Windows demo: showing the form, opening its menus as the
// keyboard does, and pictures of the screen saved with the Windows Imaging Component.
#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <wincodec.h>

#include <string>
#include <vector>

#include "tools/win/wine_demo_system.h"

namespace qelvra::demosys {

namespace {

std::wstring g_path;
HWND g_form = nullptr;
bool g_taken = false;

// Releases a COM interface at the end of the scope.
template <typename T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p != nullptr) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() { return p; }
};

bool SavePng(const std::wstring& path, int width, int height, const std::vector<BYTE>& bgra) {
  Com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)))) {
    return false;
  }
  Com<IWICStream> stream;
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE))) {
    return false;
  }
  Com<IWICBitmapEncoder> encoder;
  if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache))) {
    return false;
  }
  Com<IWICBitmapFrameEncode> frame;
  if (FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(width, height))) {
    return false;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  if (FAILED(frame->SetPixelFormat(&format))) return false;
  const UINT stride = static_cast<UINT>(width) * 4;
  if (FAILED(frame->WritePixels(height, stride, stride * height, const_cast<BYTE*>(bgra.data())))) {
    return false;
  }
  return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

BOOL CALLBACK AddPopup(HWND hwnd, LPARAM lParam) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (lstrcmpW(name, L"#32768") == 0 && IsWindowVisible(hwnd)) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    RECT* all = reinterpret_cast<RECT*>(lParam);
    UnionRect(all, all, &r);
  }
  return TRUE;
}

// The form and every open popup, copied from the screen.
bool Snapshot() {
  RECT all{};
  GetWindowRect(g_form, &all);
  EnumWindows(AddPopup, reinterpret_cast<LPARAM>(&all));
  const int width = all.right - all.left, height = all.bottom - all.top;
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, all.left, all.top, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const BYTE*>(bits);
  std::vector<BYTE> pixels(p, p + static_cast<std::size_t>(width) * height * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return SavePng(g_path, width, height, pixels);
}

void CALLBACK SnapshotTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_taken = Snapshot();
  EndMenu();
}

}  // namespace

void ShowForm(std::int32_t hwnd) {
  HWND form = reinterpret_cast<HWND>(static_cast<INT_PTR>(hwnd));
  SetWindowPos(form, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(form);
  UpdateWindow(form);
}

void ArmSnapshot(const char16_t* path, std::int32_t form) {
  static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  (void)com;
  g_path = reinterpret_cast<const wchar_t*>(path);
  g_form = reinterpret_cast<HWND>(static_cast<INT_PTR>(form));
  g_taken = false;
  // Long enough for the popups to show and paint; the timer runs inside the menu loop.
  SetTimer(nullptr, 0, 400, SnapshotTimer);
}

bool SnapshotTaken() {
  return g_taken;
}

void OpenMenuByKey(std::int32_t form, char16_t mnemonic) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(form));
  PostMessageW(hwnd, WM_SYSCOMMAND, SC_KEYMENU, mnemonic);
  // The posted command enters the menu loop; run messages until it has come and gone.
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < 3000) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (g_taken) break;
    Sleep(10);
  }
}

}  // namespace qelvra::demosys
