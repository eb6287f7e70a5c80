// Pictures for the Windows test host (the half that sees <windows.h>): PNG files written and
// read through WIC, the platform's own codecs, and the screen read back through GDI.
#include <wincodec.h>
#include <windows.h>

#include <string>

#include "testhost/win/host_system.h"

namespace qelvra::hostsys {

namespace {

// Carries pictures between files, bitmaps, the screen and plain vectors of COLORREF values, with
// rows from the top. PNG files go through WIC, whose interface pointers and COM initialisation are
// released by scope; a path is converted to UTF-16 first, and an empty result fails the call.
// Screen reading copies the area into a bitmap of its own and leaves the pixel conversion to
// ReadBitmap. ShotArea finds a rectangle that can be handed to ReadScreen.
std::wstring Wide(const std::string& utf8) {
  // With a length of -1 the count takes in the terminating null: "abc" gives 4, and the last
  // resize brings the string back to 3.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n - 1));
  return wide;
}

// COM for the calling thread while WIC is in use; a thread already in another apartment keeps
// it (WIC's factory is free-threaded).
class ComScope {
 public:
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    // A thread initialised before in the same mode gets S_FALSE, which is a success and must be
    // balanced too; a thread in another mode gets a failure, which must not be.
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

// Owns one reference to a COM interface and releases it at the end of the scope. Copying is barred
// because two holders would release the same reference twice. Out gives the address for a creating
// call to fill and releases nothing, so it belongs on a holder that is still empty.
template <class T>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (p_ != nullptr) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }

 private:
  T* p_ = nullptr;
};

bool Factory(Com<IWICImagingFactory>& factory) {
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(factory.Out())));
}

// Blends `a` over `b` by channel: alpha 255 gives `a`, 0 gives `b`. Black over white at alpha 128
// gives (0 * 128 + 255 * 127) / 255 = 127.
COLORREF Over(COLORREF a, COLORREF b, unsigned alpha) {
  const auto mix = [alpha](unsigned x, unsigned y) {
    return (x * alpha + y * (255 - alpha)) / 255;
  };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

// A menu this process shows: other programs on the same screen (the suites run several at a
// time) have menus of their own open now and then.
BOOL CALLBACK AddOpenMenu(HWND hwnd, LPARAM into) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  RECT r;
  // "#32768" is the window class of the platform's popup menus.
  if (lstrcmpW(name, L"#32768") == 0 && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r)) {
    RECT* all = reinterpret_cast<RECT*>(into);
    if (IsRectEmpty(all)) {
      *all = r;
    } else {
      UnionRect(all, all, &r);
    }
  }
  // The search goes on after a match, so open submenus join the rectangle as well.
  return TRUE;
}

}  // namespace

bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint32_t>& colorrefs) {
  if (width <= 0 || height <= 0 ||
      colorrefs.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  // WIC takes rows of blue, green, red and a fourth byte it ignores.
  std::vector<BYTE> bgrx(colorrefs.size() * 4);
  // A COLORREF keeps red in its lowest byte, so the channels are picked out one by one:
  // 0x00FF0000, pure blue, becomes the bytes FF 00 00 00.
  for (std::size_t i = 0; i < colorrefs.size(); ++i) {
    bgrx[i * 4] = GetBValue(colorrefs[i]);
    bgrx[i * 4 + 1] = GetGValue(colorrefs[i]);
    bgrx[i * 4 + 2] = GetRValue(colorrefs[i]);
  }
  const std::wstring wide = Wide(path);
  if (wide.empty()) return false;
  // Declared before the interface pointers, so it is destroyed after them and COM is still up when
  // they are released.
  ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  // Each step uses what the earlier ones made, and && stops at the first failure. SetPixelFormat
  // may write back another format than the one asked for; the comparison then fails the call,
  // since the bytes are laid out for this format alone. The frame must be committed before the
  // encoder.
  const bool ok =
      Factory(factory) && SUCCEEDED(factory->CreateStream(stream.Out())) &&
      SUCCEEDED(stream->InitializeFromFilename(wide.c_str(), GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) &&
      SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(frame.Out(), nullptr)) &&
      SUCCEEDED(frame->Initialize(nullptr)) &&
      SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) &&
      IsEqualGUID(format, GUID_WICPixelFormat32bppBGR) &&
      SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 4,
                                   static_cast<UINT>(bgrx.size()), bgrx.data())) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  return ok;
}

bool ReadPngFile(const std::string& path, int* width, int* height,
                 std::vector<std::uint32_t>* colorrefs) {
  const std::wstring wide = Wide(path);
  if (wide.empty()) return false;
  ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  GUID container{};
  UINT w = 0, h = 0;
  // The container check comes early because WIC would open other picture formats just as well. The
  // limit on both sides holds before anything is allocated: at 16384 by 16384 the buffer takes
  // 1073741824 bytes, which still fits the UINT that CopyPixels takes.
  if (!Factory(factory) ||
      FAILED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
      FAILED(decoder->GetContainerFormat(&container)) ||
      !IsEqualGUID(container, GUID_ContainerFormatPng) ||
      FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&w, &h)) || w == 0 ||
      h == 0 || w > 16384 || h > 16384 || FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return false;
  std::vector<BYTE> bgra(static_cast<std::size_t>(w) * h * 4);
  // A null rectangle means the whole picture; w * 4 is the length of a row in bytes.
  if (FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(bgra.size()), bgra.data())))
    return false;
  // No step from here on returns false, so a failed read leaves the caller's values as they were.
  colorrefs->resize(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < colorrefs->size(); ++i) {
    const BYTE* p = &bgra[i * 4];
    (*colorrefs)[i] = Over(RGB(p[2], p[1], p[0]), RGB(255, 255, 255), p[3]);
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

void ShowInFront(Handle window) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  // The window is shown first because a hidden one cannot take the focus; UpdateWindow comes last
  // and paints at once instead of waiting for the message loop.
  ShowWindow(hwnd, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
  SetFocus(hwnd);
  UpdateWindow(hwnd);
}

bool ScreenSize(int* width, int* height) {
  *width = GetSystemMetrics(SM_CXSCREEN);
  *height = GetSystemMetrics(SM_CYSCREEN);
  return *width > 0 && *height > 0;
}

bool ShotArea(Handle window, int margin, Rect* rect) {
  RECT all{};
  if (window != 0 && !GetWindowRect(reinterpret_cast<HWND>(window), &all)) return false;
  EnumWindows(AddOpenMenu, reinterpret_cast<LPARAM>(&all));
  InflateRect(&all, margin, margin);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Cuts off what lies outside the screen: a window at left -5 with a margin of 8 starts at -13,
  // and the result starts at 0.
  if (!IntersectRect(&all, &all, &screen)) return false;
  *rect = Rect{all.left, all.top, all.right, all.bottom};
  return true;
}

bool ReadBitmap(Handle bitmap, int* width, int* height, std::vector<std::uint32_t>* colorrefs) {
  const HBITMAP hbm = reinterpret_cast<HBITMAP>(bitmap);
  BITMAP info{};
  // GetObjectW returns the number of bytes it stored, so a handle that is no bitmap fails the
  // comparison.
  if (GetObjectW(hbm, sizeof info, &info) != sizeof info || info.bmWidth <= 0 || info.bmHeight <= 0)
    return false;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof header.bmiHeader;
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = -info.bmHeight;  // rows from the top
  header.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding and the header no colour table, so width * height * 4 bytes
  // are exactly enough.
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  std::vector<BYTE> bgrx(static_cast<std::size_t>(info.bmWidth) * info.bmHeight * 4);
  HDC screen = GetDC(nullptr);
  // GetDIBits returns the rows it copied; fewer than the full height counts as a failure.
  const bool read =
      screen != nullptr && GetDIBits(screen, hbm, 0, static_cast<UINT>(info.bmHeight), bgrx.data(),
                                     &header, DIB_RGB_COLORS) == info.bmHeight;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  if (!read) return false;
  colorrefs->resize(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
  for (std::size_t i = 0; i < colorrefs->size(); ++i)
    (*colorrefs)[i] = RGB(bgrx[i * 4 + 2], bgrx[i * 4 + 1], bgrx[i * 4]);
  *width = info.bmWidth;
  *height = info.bmHeight;
  return true;
}

bool ReadScreen(const Rect& area, std::vector<std::uint32_t>* colorrefs) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  bool read = false;
  if (memory != nullptr && bitmap != nullptr) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    // The bitmap must leave the DC before GetDIBits reads it in ReadBitmap and before it is
    // deleted below.
    SelectObject(memory, old);
    int width = 0, height = 0;
    read = ReadBitmap(reinterpret_cast<Handle>(bitmap), &width, &height, colorrefs);
  }
  // Either creation may have failed alone, so each handle is checked and freed separately.
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return read;
}

}  // namespace qelvra::hostsys
