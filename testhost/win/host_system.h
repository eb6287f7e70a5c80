// The seam between the Windows test host's two halves, as in backends/win/system.h: the host
// files (testhost/win/*.cpp but host_system*.cpp) include platform/ and testhost headers, the
// host_system*.cpp files include <windows.h>; this header includes neither.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Whether the platform is Wine (its ntdll exports wine_get_version).
bool RunsOnWine();

// The platform's count of this process's GDI objects (`gdi`) or user objects; 0 where it does
// not count them (a brush made does not show in the count: Wine). Where it counts, the first
// call first makes and destroys the kinds of objects the library uses, so that what the
// platform keeps once per process after a first use (fonts, brushes and bitmaps behind menus
// and drawing) is in every count, the first one too.
unsigned GuiObjectCount(bool gdi);

// ---- the scripted user (host_system_input.cpp) ----
struct Rect {
  std::int32_t left, top, right, bottom;
};
// A thread timer that calls `tick` whenever the thread's queue runs dry, in a menu loop too.
void StartScriptTimer(void (*tick)());
// Whether the thread's modal menu loop runs now; ends it with nothing chosen.
bool InMenuLoop();
void CloseMenuLoop();
// Where entry `position` of `menu` shows on screen (`window` names the window of a menu bar,
// 0 for a popup); false while it is not shown.
bool MenuEntryRect(Handle window, Handle menu, int position, Rect* rect);
// The thread's window whose menu bar `menu` is; 0 for none.
Handle MenuBarWindow(Handle menu);
// The screen point of the window-menu icon in the caption of `window`; false without one.
bool WindowMenuIcon(Handle window, int* x, int* y);
// Input as the platform posts it: to the window that has the mouse captured (the menu loop's),
// else the one under the cursor; keys to the captured or focused window, else `window`.
void MoveMouse(int x, int y, bool inLoop);
// The mouse to the screen's bottom right corner, where no test puts a window or a menu; where
// it went.
void ParkMouse(int* x, int* y);
void PressButton(int vKey, bool down, bool inLoop);
void PressKey(Handle window, int vKey);
void TypeChar(Handle window, char16_t ch, bool alt);

// ---- pictures (host_system_picture.cpp) ----
// PNG files through the platform's codecs (WIC); pixels are COLORREF values, rows from the top.
// Reading composes transparent pixels over white and fails for anything but a PNG.
bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint32_t>& colorrefs);
bool ReadPngFile(const std::string& path, int* width, int* height,
                 std::vector<std::uint32_t>* colorrefs);
// The screen: its size; the part round a window (0: none) and every menu open on screen, with
// a margin, on the screen (false for a handle that is no window, or nothing to show); what is
// shown in a rectangle of it.
// Shows a top-level window, brings it to the front, activates and paints it.
void ShowInFront(Handle window);
bool ScreenSize(int* width, int* height);
bool ShotArea(Handle window, int margin, Rect* rect);
bool ReadScreen(const Rect& area, std::vector<std::uint32_t>* colorrefs);
// A bitmap's pixels, as the platform converts them to 32 bits (a monochrome one black and
// white); it may be selected into a DC, whose drawing it then shows.
bool ReadBitmap(Handle bitmap, int* width, int* height, std::vector<std::uint32_t>* colorrefs);

// ---- the desktop's views of real windows (host_system_trace.cpp) ----
// Called for every message a window of the thread receives: sent ones as they are delivered,
// posted ones as they leave the queue.
using TraceSink = void (*)(Handle hwnd, std::uint32_t msg, std::uintptr_t wParam,
                           std::intptr_t lParam);
// Hooks the thread's messages (once); later calls only change the sink. Stop takes the hooks
// away: Wine delivers some messages otherwise while a hook watches (a message number above
// 0xFFFF never reaches the window), so only a test that reads the trace has them.
void StartMessageTrace(TraceSink sink);
void StopMessageTrace();
// How many properties the window holds, less the platform's own; -1 for a handle that is no
// window.
int PropertyCount(Handle hwnd);
// WM_SETTINGCHANGE sent to the window, its menu bar laid out afresh first.
void SendSettingChange(Handle hwnd, std::uint32_t action, const char16_t* section);

}  // namespace qelvra::hostsys
