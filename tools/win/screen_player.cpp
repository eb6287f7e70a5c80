// The screen player's half that sees <windows.h>: a thread that drives the real menu
// loop with SendInput, and pictures of the screen (the test host's, PNG through WIC).
#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "testhost/win/host_system.h"
#include "tools/win/screen_player.h"

namespace qelvra::player {

namespace {

// Start joins the previous thread before it assigns a new one, because assigning over a joinable
// std::thread ends the process.
std::thread g_player;
std::atomic<bool> g_playing{false};
// Guards g_problems, which the player thread and the thread calling Finish both append to.
std::mutex g_problemsMutex;
std::vector<std::string> g_problems;

void Problem(std::string text) {
  std::lock_guard<std::mutex> lock(g_problemsMutex);
  g_problems.push_back(std::move(text));
}

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// "#32768" is the window class the system gives its menus.
bool IsOpenMenuWindow(HWND hwnd) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return lstrcmpW(name, L"#32768") == 0 && IsWindowVisible(hwnd);
}

BOOL CALLBACK NoteOpenMenu(HWND hwnd, LPARAM found) {
  if (!IsOpenMenuWindow(hwnd)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  // Stops the enumeration at the first hit. EnumWindows then returns FALSE too, so AnyMenuOpen
  // reads the flag and not that result.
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
    // A step without a window means a popup, for which any visible menu window will do.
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
    // Absolute mouse input runs from 0 to 65535 across the primary screen: on one 1920 pixels
    // wide, x = 960 becomes 960 * 65535 / 1919, rounded to 32785.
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

bool Snapshot(HWND window, const std::string& path) {
  hostsys::Rect area{};
  std::vector<std::uint32_t> pixels;
  return hostsys::ShotArea(reinterpret_cast<hostsys::Handle>(window), 8, &area) &&
         hostsys::ReadScreen(area, &pixels) &&
         hostsys::WritePngFile(path, area.right - area.left, area.bottom - area.top, pixels);
}

void Play(std::vector<Step> steps) {
  // COM is set up per thread, and the pictures are encoded on this one.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::ClickEntry:
      case Step::Kind::MoveToEntry: {
        RECT r;
        if (!FindEntry(step, &r)) {
          Problem("entry " + std::to_string(step.position) + " of a menu is not on screen");
          // Leaves only the switch: later steps still play, so the Escape keys at the end of a
          // script can still close what is open.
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
        // The low byte is the virtual key; the shift state in the high byte is dropped.
        const WORD vKey = LOBYTE(VkKeyScanW(static_cast<wchar_t>(step.ch)));
        // Alt goes down first and up last, so the key between arrives as a menu mnemonic.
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
  // SendInput keystrokes go to the foreground window, so the form must be in front before a script
  // starts.
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  UpdateWindow(window);
}

void Start(std::vector<Step> steps) {
  if (g_player.joinable()) g_player.join();
  // Set before the thread exists; set afterwards, it could overwrite the false of a script that
  // had already ended, and Finish would wait for its deadline.
  g_playing = true;
  g_player = std::thread(Play, std::move(steps));
}

std::vector<std::string> Finish() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      // Dispatching may enter a menu's modal loop and return only once that menu closes; the
      // player thread keeps sending input meanwhile.
      DispatchMessageW(&msg);
    }
    if (!g_playing) break;
    if (std::chrono::steady_clock::now() > deadline) {
      Problem("the script did not finish in time");
      break;
    }
    // Wakes on a message or after 50 ms, since the end of the script posts none.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  // After a timeout the thread is left running, and the next Start joins it.
  if (!g_playing && g_player.joinable()) g_player.join();
  std::lock_guard<std::mutex> lock(g_problemsMutex);
  // Empties the list, so the next script starts with no old problems.
  return std::exchange(g_problems, {});
}

}  // namespace qelvra::player
