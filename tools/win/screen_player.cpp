// The screen player's half that sees <windows.h>: a thread that drives the real menu
// loop with SendInput, and pictures of the screen (BitBlt from the screen DC, PNG through WIC).
#include <wincodec.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "tools/win/screen_player.h"

namespace qelvra::player {

namespace {

std::thread g_player;
std::atomic<bool> g_playing{false};
std::mutex g_problemsMutex;
std::vector<std::string> g_problems;

void Problem(std::string text) {
  std::lock_guard<std::mutex> lock(g_problemsMutex);
  g_problems.push_back(std::move(text));
}

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool IsOpenMenuWindow(HWND hwnd) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return lstrcmpW(name, L"#32768") == 0 && IsWindowVisible(hwnd);
}

BOOL CALLBACK NoteOpenMenu(HWND hwnd, LPARAM found) {
  if (!IsOpenMenuWindow(hwnd)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool AnyMenuOpen() {
  bool open = false;
  EnumWindows(NoteOpenMenu, reinterpret_cast<LPARAM>(&open));
  return open;
}

// The entry's rectangle on screen, once its menu is shown (a popup must be open, a bar's
// window must be visible); waits up to two seconds.
bool FindEntry(const Step& step, RECT* rect) {
  const HWND window = reinterpret_cast<HWND>(step.window);
  const HMENU menu = reinterpret_cast<HMENU>(step.menu);
  for (int tries = 0; tries < 40; ++tries) {
    const bool shown = window != nullptr ? IsWindowVisible(window) != FALSE : AnyMenuOpen();
    if (shown && GetMenuItemRect(window, menu, step.position, rect) && rect->right > rect->left &&
        rect->bottom > rect->top)
      return true;
    Pause(50);
  }
  return false;
}

void SendMouse(DWORD flags, POINT at = {}) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_MOVE) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = MulDiv(at.x, 65535, w - 1);
    in.mi.dy = MulDiv(at.y, 65535, h - 1);
    in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
  }
  SendInput(1, &in, sizeof in);
}

void SendKey(WORD vKey, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vKey;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vKey, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

BOOL CALLBACK AddOpenMenu(HWND hwnd, LPARAM into) {
  RECT r;
  if (IsOpenMenuWindow(hwnd) && GetWindowRect(hwnd, &r)) {
    RECT* all = reinterpret_cast<RECT*>(into);
    if (IsRectEmpty(all)) {
      *all = r;
    } else {
      UnionRect(all, all, &r);
    }
  }
  return TRUE;
}

// The part of the screen round the window and every open menu, with a margin, on the screen.
RECT ShotRect(HWND window) {
  RECT all{};
  if (window != nullptr) GetWindowRect(window, &all);
  EnumWindows(AddOpenMenu, reinterpret_cast<LPARAM>(&all));
  InflateRect(&all, 8, 8);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&all, &all, &screen);
  return all;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<BYTE>& bgrx) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* frame = nullptr;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  bool ok =
      SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromFilename(wide.c_str(), GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
      SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) &&
      SUCCEEDED(frame->WritePixels(height, width * 4, static_cast<UINT>(bgrx.size()),
                                   const_cast<BYTE*>(bgrx.data()))) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  if (frame != nullptr) frame->Release();
  if (encoder != nullptr) encoder->Release();
  if (stream != nullptr) stream->Release();
  if (factory != nullptr) factory->Release();
  return ok;
}

bool Snapshot(HWND window, const std::string& path) {
  const RECT r = ShotRect(window);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<BYTE> pixels(static_cast<std::size_t>(w) * h * 4);
  const bool read = GetDIBits(memory, bitmap, 0, h, pixels.data(), &info, DIB_RGB_COLORS) == h;
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return read && WritePng(path, w, h, pixels);
}

void Play(std::vector<Step> steps) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::ClickEntry:
      case Step::Kind::MoveToEntry: {
        RECT r;
        if (!FindEntry(step, &r)) {
          Problem("entry " + std::to_string(step.position) + " of a menu is not on screen");
          break;
        }
        SendMouse(MOUSEEVENTF_MOVE, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        if (step.kind == Step::Kind::ClickEntry) {
          Pause(50);
          SendMouse(MOUSEEVENTF_LEFTDOWN);
          SendMouse(MOUSEEVENTF_LEFTUP);
        }
        break;
      }
      case Step::Kind::Key:
        SendKey(static_cast<WORD>(step.vKey), false);
        SendKey(static_cast<WORD>(step.vKey), true);
        break;
      case Step::Kind::AltChar: {
        const WORD vKey = LOBYTE(VkKeyScanW(static_cast<wchar_t>(step.ch)));
        SendKey(VK_MENU, false);
        SendKey(vKey, false);
        SendKey(vKey, true);
        SendKey(VK_MENU, true);
        break;
      }
      case Step::Kind::Snapshot:
        Pause(600);  // submenus open after the menu's show delay; let every menu paint
        if (!Snapshot(reinterpret_cast<HWND>(step.window), step.path))
          Problem("cannot write " + step.path);
        break;
    }
    Pause(250);
  }
  CoUninitialize();
  g_playing = false;
}

}  // namespace

void ShowForm(Handle hwnd) {
  const HWND window = reinterpret_cast<HWND>(hwnd);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  UpdateWindow(window);
}

void Start(std::vector<Step> steps) {
  if (g_player.joinable()) g_player.join();
  g_playing = true;
  g_player = std::thread(Play, std::move(steps));
}

std::vector<std::string> Finish() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!g_playing) break;
    if (std::chrono::steady_clock::now() > deadline) {
      Problem("the script did not finish in time");
      break;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  if (!g_playing && g_player.joinable()) g_player.join();
  std::lock_guard<std::mutex> lock(g_problemsMutex);
  return std::exchange(g_problems, {});
}

}  // namespace qelvra::player
