// The stand-in desktop's own controls, for tests, tools and the container stand-in: creating
// windows, resetting the desktop, reading the message trace and live-object counts.
// The library never includes this header; it reaches the desktop through platform/.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "qelvra10/platform/win_window.h"

namespace testhost {

// Throws away every object and starts a fresh desktop (handles keep counting upward, so a
// handle of the old desktop never names an object of the new one).
void ResetDesktop();

// Whether the desktop is Wine's: a test that states the platform's documented answer leaves out
// a case where Wine is known to answer otherwise.
bool PlatformIsWine();

struct WindowOptions {
  std::u16string className = u"QelvraWindow";
  std::u16string title;
  WNDPROC proc = nullptr;  // nullptr: DefWindowProc
  HWND parent = 0;
  DWORD processId = 0;  // 0: this process; another value makes a window of another process
  RECT rect{0, 0, 640, 480};
  bool menuBar = false;    // create and set an empty menu bar
  bool systemMenu = true;  // the window has the default system menu
};
HWND CreateTestWindow(const WindowOptions& options);
BOOL DestroyWindow(HWND hWnd);

// The messages delivered through SendMessage and DispatchMessage (the menu loop's among them),
// in order: the most recent ones, at least MessageTraceLimit() / 2 of them once that many
// were delivered.
struct TraceEntry {
  HWND hwnd = 0;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
const std::vector<TraceEntry>& MessageTrace();
void ClearMessageTrace();
std::size_t MessageTraceLimit();
// Tracing is on after every reset; a benchmark that sends millions of messages turns it off so
// the trace does not allocate on the measured path.
void SetMessageTraceEnabled(bool enabled);

// Holds a key (VK_LBUTTON, ...) down or lets it go, as GetAsyncKeyState reports it.
void SetAsyncKeyState(int vKey, bool down);

// How often DrawMenuBar was called for the window (0 for a handle that is no window).
int DrawMenuBarCount(HWND hWnd);

// The windows without a parent, in creation order.
const std::vector<HWND>& TopLevelWindows();
// How many properties (SetProp) the window holds; -1 for a handle that is no window. Those the
// platform keeps on a window for itself (Wine's display driver's) are not counted.
int WindowPropertyCount(HWND hWnd);
// Whether the window's own copy of the system menu has been made and is among the live menus:
// the platform makes it on the first GetSystemMenu, so it belongs to the window, not to
// whoever asked for it first. (On Windows the platform keeps the copy out of the live counts.)
bool HasSystemMenuCopy(HWND hWnd);

// Makes AppendMenu refuse every entry (return FALSE, menu unchanged) until turned off or the
// desktop is reset, to play a platform that cannot add to a menu.
void SetAppendMenuFailure(bool fail);
// Makes SetWindowLong refuse every change of a window's procedure (return 0, procedure
// unchanged) until turned off or the desktop is reset, to play a window that will not be
// subclassed.
void SetProcedureChangeRefusal(bool refuse);

enum class ObjectKind {
  Window,
  Menu,
  DC,
  Bitmap,
  Brush,
  Font,
  Pen,
  Icon,
  ImageList,
  RegistryKey,
  Theme,
  Count_
};
// Objects of the kind that are alive now (system brushes and stock objects are not counted);
// RegistryKey counts the open keys of the registry, Theme the open theme handles of visual
// styles.
int LiveCount(ObjectKind kind);
// The live objects of every kind at once, indexed by ObjectKind, and each kind's name in words.
inline constexpr int kObjectKinds = static_cast<int>(ObjectKind::Count_);
using LiveObjects = std::array<int, kObjectKinds>;
LiveObjects LiveCounts();
const char* ObjectKindName(ObjectKind kind);

// The platform's own count of this process's objects, beside the counts by kind above: its GDI
// objects, or its user objects (windows, menus, icons, ...). Taken after the platform has made
// the objects it makes once per process on first use, so a later count that is higher means an
// object was left alive. -1 where the platform gives no count: the stand-in counts by kind only,
// and Wine answers 0.
enum class PlatformObjects { Gdi, User };
int PlatformObjectCount(PlatformObjects which);

}  // namespace testhost
