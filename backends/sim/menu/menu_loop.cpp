#include "backends/sim/menu/menu_loop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "backends/sim/core/message_queue.h"
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"
#include "backends/sim/menu/menu_loop_session.h"
#include "qelvra10/platform/win_gdi.h"

namespace sim {
namespace loop {

bool IsSystemMenu(HMENU hMenu) {
  const Menu* menu = FindMenu(hMenu);
  return menu != nullptr && menu->systemMenuOf != 0;
}

// Copies the entry out rather than returning a pointer, so the caller's data stays valid when a
// message to the owner changes the menu. False, with *out untouched, for a vanished menu or a
// position out of range.
bool EntryAt(HMENU hMenu, int position, MenuEntry* out) {
  const Menu* menu = FindMenu(hMenu);
  if (menu == nullptr || position < 0 ||
      static_cast<std::size_t>(position) >= menu->entries.size()) {
    return false;
  }
  *out = menu->entries[static_cast<std::size_t>(position)];
  return true;
}

int EntryCount(HMENU hMenu) {
  const Menu* menu = FindMenu(hMenu);
  return menu != nullptr ? static_cast<int>(menu->entries.size()) : 0;
}

bool Inactive(const MenuEntry& e) {
  return (e.state & (MF_GRAYED | MF_DISABLED)) != 0;
}

// The right and bottom edges are outside, so touching entries never share a point: with rows 0 to
// 20 and 20 to 40, y = 20 belongs to the second.
bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT Offset(RECT r, Long dx, Long dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

POINT WindowOrigin(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  return POINT{r.left, r.top};
}

OpenPopup::~OpenPopup() {
  if (window != 0) qelvra::simbackend::DestroyWindow(window);
  if (dc == 0) return;
  setup.reset();
  if (previous != 0) SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The innermost loop is last. The pointers are not owned: each loop adds itself when constructed
// and takes itself out in Leave.
std::vector<MenuLoop*>& Loops() {
  static std::vector<MenuLoop*> loops;
  return loops;
}

MenuLoop::MenuLoop(HWND owner, UINT flags, bool track)
    : owner_(owner), flags_(flags), track_(track) {
  // A popup of TrackPopupMenu follows the window's state, which the mouse leaves hidden.
  hideAccel_ = track_ && !KeyboardCuesOn();
  Loops().push_back(this);
}

// Also covers RunBar's early returns, which never reach Finish; after Finish, Leave finds nothing
// to erase.
MenuLoop::~MenuLoop() {
  popups_.clear();
  Leave();
}

// With TPM_NONOTIFY the owner hears nothing of the menu (WM_ENTERMENULOOP is one of its
// notifications), except that the loop has ended: WM_EXITMENULOOP comes all the same, as on
// the platform.
BOOL MenuLoop::Track(HMENU hMenu, int x, int y) {
  if (Notify()) Send(WM_ENTERMENULOOP, TRUE, 0);
  if (Notify()) Send(WM_INITMENU, static_cast<WPARAM>(hMenu), 0);
  if (OpenPopupMenu(hMenu, 0, [&](SIZE size) { return TrackPlacement(size, x, y, flags_); })) {
    Run();
  }
  Finish();
  if ((flags_ & TPM_RETURNCMD) != 0) return chosen_ ? chosenId_ : 0;
  if (chosen_ && (flags_ & TPM_NONOTIFY) == 0) DeliverChoice();
  return TRUE;
}

// The point of a click decides what opens; the hit-test code in SC_MOUSEMENU's low bits says
// no more than the point does.
void MenuLoop::RunBar(bool mouse, LPARAM lParam) {
  bar_ = GetMenu(owner_);
  const Window* window = FindWindowRecord(owner_);
  hasSystem_ = window != nullptr && window->hasSystemMenu;
  if (bar_ == 0 && !hasSystem_) return;
  if (bar_ != 0) EnsureMenuBar(owner_);
  int startSlot = kNone;
  if (mouse) {
    const POINT at{static_cast<Long>(static_cast<SHORT>(LOWORD(static_cast<WPARAM>(lParam)))),
                   static_cast<Long>(static_cast<SHORT>(HIWORD(static_cast<WPARAM>(lParam))))};
    const Hit h = HitTest(at);
    if (h.kind != Hit::Bar) return;  // a click on neither the bar nor the icon opens nothing
    startSlot = h.index;
  }
  const bool onSystem = (mouse && startSlot == kSystemSlot) || (!mouse && lParam == u' ') ||
                        (!mouse && lParam == 0 && EntryCount(bar_) == 0);
  if (onSystem && !hasSystem_) return;
  Send(WM_ENTERMENULOOP, FALSE, 0);
  Send(WM_INITMENU, static_cast<WPARAM>(onSystem ? SystemMenu() : bar_), 0);
  hideAccel_ = mouse && !KeyboardCuesOn();
  // Entered from the keyboard, the bar shows its underlines whatever the cues.
  if (!mouse && !KeyboardCuesOn()) PaintBarAccelerators(true);
  if (mouse) {
    mouse_ = true;
    SelectBar(startSlot);
    dropped_ = true;
    OpenBarPopup(startSlot, false);
  } else if (onSystem) {
    SelectBar(kSystemSlot);
    if (lParam == u' ') OpenBarPopup(kSystemSlot, true);
  } else if (lParam == 0) {
    SelectBar(0);
  } else if (!TypeCharacter(static_cast<char16_t>(lParam))) {
    Cancel();
  }
  Run();
  Finish();
  if (chosen_) DeliverChoice();
}

void MenuLoop::ForEachPopup(const std::function<void(const RECT&, HDC)>& fn) const {
  for (const auto& p : popups_) fn(p->ScreenRect(), p->dc);
}

// Searches the deepest popup first. Layout rectangles are relative to the popup, so its origin is
// added: left 3 in a popup at x = 100 gives 103.
bool MenuLoop::FindEntry(HMENU hMenu, int position, RECT* screen) const {
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
    const OpenPopup& p = **it;
    if (p.menu != hMenu) continue;
    if (position < 0 || static_cast<std::size_t>(position) >= p.layout.items.size()) {
      return false;
    }
    *screen = Offset(p.layout.items[static_cast<std::size_t>(position)], p.origin.x, p.origin.y);
    return true;
  }
  return false;
}

void (*&IdleHandler())() {
  static void (*handler)() = nullptr;
  return handler;
}

void MenuLoop::Run() {
  while (!done_) {
    if (!IsWindow(owner_)) {
      done_ = true;
      break;
    }
    DropVanishedMenus();
    if (done_) break;
    // Input is the loop's own; every other message posted while the menu is open is
    // dispatched as the thread's own loop would, and a WM_QUIT closes the menu and stays for
    // the thread's loop.
    MSG msg;
    if (PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
      if (msg.message == WM_QUIT) {
        Cancel();
        break;
      }
      PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
      if (!TakeInput(msg)) DispatchMessage(&msg);
      continue;
    }
    // Waiting for the user with nothing queued: the owner may do its idle work, and what it
    // does (even closing the menu) is looked at again before the user acts.
    if (!idle_) {
      idle_ = true;
      Send(WM_ENTERIDLE, MSGF_MENU, static_cast<LPARAM>(MenuWindow()));
      continue;
    }
    idle_ = false;
    void (*const turn)() = IdleHandler();
    if (turn == nullptr) {
      Cancel();  // no user: as if the user clicked beside the menus
      break;
    }
    turn();
  }
}

BOOL MenuLoop::PostInput(UINT msg, WPARAM wParam, POINT at) {
  POINT client{0, 0};
  ClientToScreen(owner_, &client);
  const LPARAM lParam = static_cast<LPARAM>(
      MAKELONG(static_cast<WORD>(at.x - client.x), static_cast<WORD>(at.y - client.y)));
  return PostInputMessage(owner_, msg, wParam, lParam, at);
}

HWND MenuLoop::MenuWindow() const {
  return popups_.empty() ? owner_ : popups_.back()->window;
}

// A menu the owner destroyed while it was open closes with everything below it.
void MenuLoop::DropVanishedMenus() {
  // Going from the lowest level up, the first vanished menu takes all deeper ones with it, so the
  // search can stop there. Without its first popup a tracked menu has nothing left and is
  // cancelled, while a bar loop goes on.
  for (int level = 0; level <= Top(); ++level) {
    if (FindMenu(At(level).menu) != nullptr) continue;
    CloseFrom(level);
    if (level == 0 && track_) Cancel();
    break;
  }
}

bool MenuLoop::TakeInput(const MSG& msg) {
  const int key = static_cast<int>(msg.wParam);
  switch (msg.message) {
    case WM_MOUSEMOVE:
      cursor_ = msg.pt;
      MouseMove(msg.pt);
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      cursor_ = msg.pt;
      ButtonDown(msg.message == WM_LBUTTONDOWN ? VK_LBUTTON : VK_RBUTTON, msg.pt);
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      cursor_ = msg.pt;
      ButtonUp(msg.message == WM_LBUTTONUP ? VK_LBUTTON : VK_RBUTTON, msg.pt);
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      PressKey(key);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
      TypeCharacter(static_cast<char16_t>(msg.wParam));
      return true;
    default:
      return false;
  }
}

void MenuLoop::Choose(HMENU hMenu, int position) {
  MenuEntry e;
  if (!EntryAt(hMenu, position, &e)) return;
  if ((e.type & MF_SEPARATOR) != 0 || Inactive(e) || e.IsPopup()) return;
  chosen_ = true;
  chosenId_ = e.id;
  chosenSystem_ = IsSystemMenu(hMenu);
  chosenByMouse_ = mouse_;
  chosenAt_ = cursor_;
  done_ = true;
}

void MenuLoop::Finish() {
  CloseFrom(0);
  // With the cues off the bar hides its underlines again once its loop is over.
  const bool cuesShown = !hideAccel_ && !KeyboardCuesOn();
  if (!track_ && barSelected_ >= 0) {
    PaintBarEntry(owner_, barSelected_, false, ODA_SELECT, !KeyboardCuesOn());
  }
  if (!track_ && cuesShown) PaintBarAccelerators(false);
  barSelected_ = kNone;
  Send(WM_MENUSELECT, MAKELONG(0, kMenuClosed), 0);
  Send(WM_EXITMENULOOP, track_ ? TRUE : FALSE, 0);
  // The loop is over before the choice is posted, and the command arrives through the
  // thread's message loop once the call that opened the menu has returned.
  Leave();
}

void MenuLoop::Leave() {
  auto it = std::find(Loops().begin(), Loops().end(), this);
  if (it != Loops().end()) Loops().erase(it);
}

// WM_COMMAND carries just the low word of the ID, with a high word of 0 for a menu: 0x12345
// arrives as 0x2345. A window-menu choice keeps its whole ID and adds the cursor position if made
// by mouse.
void MenuLoop::DeliverChoice() {
  if (chosenSystem_) {
    const LPARAM at = chosenByMouse_ ? static_cast<LPARAM>(MAKELONG(static_cast<WORD>(chosenAt_.x),
                                                                    static_cast<WORD>(chosenAt_.y)))
                                     : 0;
    PostMessage(owner_, WM_SYSCOMMAND, static_cast<WPARAM>(chosenId_), at);
  } else {
    PostMessage(owner_, WM_COMMAND, MAKELONG(LOWORD(static_cast<WPARAM>(chosenId_)), 0), 0);
  }
}

}  // namespace loop

using loop::Loops;
using loop::MenuLoop;
using loop::Offset;
using loop::WindowOrigin;

BOOL RunPopupMenuLoop(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd) {
  // One menu at a time, unless the caller asks for a menu inside a menu.
  if (!Loops().empty() && (uFlags & TPM_RECURSE) == 0) return 0;
  MenuLoop loop(hWnd, uFlags, true);
  return loop.Track(hMenu, x, y);
}

LRESULT DefMenuSysCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  const Long command = static_cast<Long>(wParam & 0xFFF0);
  if (command != SC_KEYMENU && command != SC_MOUSEMENU) return 0;
  const Window* window = FindWindowRecord(hWnd);
  if (window == nullptr || window->parent != 0 || !Loops().empty() ||
      loop::IdleHandler() == nullptr) {
    return 0;
  }
  MenuLoop loop(hWnd, 0, false);
  loop.RunBar(command == SC_MOUSEMENU, lParam);
  return 0;
}

void PaintMenuBar(HWND hWnd) {
  EnsureMenuBar(hWnd);
}

bool InMenuLoop() {
  return !Loops().empty();
}

void SetMenuLoopIdleHandler(void (*handler)()) {
  loop::IdleHandler() = handler;
}

BOOL PostMenuInput(UINT msg, WPARAM wParam, POINT at) {
  return Loops().empty() ? FALSE : Loops().back()->PostInput(msg, wParam, at);
}

void EndMenuLoop() {
  if (!Loops().empty()) Loops().back()->End();
}

bool FindEntryOnScreen(HMENU hMenu, int position, RECT* screen) {
  for (auto it = Loops().rbegin(); it != Loops().rend(); ++it) {
    if ((*it)->FindEntry(hMenu, position, screen)) return true;
  }
  for (const HWND hWnd : qelvra::simbackend::TopLevelWindows()) {
    if (GetMenu(hWnd) != hMenu) continue;
    const BarLayout* bar = EnsureMenuBar(hWnd);
    if (bar == nullptr || position < 0 || static_cast<std::size_t>(position) >= bar->items.size()) {
      return false;
    }
    const POINT origin = WindowOrigin(hWnd);
    *screen = Offset(bar->items[static_cast<std::size_t>(position)], origin.x, origin.y);
    return true;
  }
  return false;
}

// Outer loops come first, so popups of a nested loop follow those they were opened over.
void ForEachOpenPopup(const std::function<void(const RECT& screen, HDC dc)>& fn) {
  for (const MenuLoop* loop : Loops()) loop->ForEachPopup(fn);
}

}  // namespace sim

BOOL qelvra::simbackend::RunPopupMenuLoop(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd) {
  return sim::RunPopupMenuLoop(hMenu, uFlags, x, y, hWnd);
}
