// One running menu loop of the stand-in: the bar or popup it was started for, the popups open
// on screen, the highlight, and what the user chose. Its parts live in files of their own:
// running and delivering the choice (menu_loop.cpp), opening and closing popups
// (menu_loop_popups.cpp), moving the highlight (menu_loop_highlight.cpp), and the user's
// mouse (menu_loop_mouse.cpp) and keyboard (menu_loop_keyboard.cpp). Not for tests.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backends/sim/menu/menu_layout.h"
#include "backends/sim/menu/menu_painter.h"
#include "backends/sim/menu/menu_store.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace sim::loop {

constexpr int kNone = -1;
// The window menu's place on the bar, left of the first entry.
constexpr int kSystemSlot = -2;
// The flags WM_MENUSELECT reports of an entry.
constexpr UINT kSelectFlags =
    MF_BITMAP | MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_OWNERDRAW | MF_POPUP | MF_SEPARATOR;
constexpr WORD kMenuClosed = 0xFFFF;
// The class of the window that shows an open popup.
constexpr char16_t kMenuWindowClass[] = u"#32768";

bool IsSystemMenu(HMENU hMenu);
// Copies the entry at the position into *out; false when the menu or the entry is gone.
bool EntryAt(HMENU hMenu, int position, MenuEntry* out);
int EntryCount(HMENU hMenu);
bool Inactive(const MenuEntry& e);
bool Contains(const RECT& r, POINT p);
RECT Offset(RECT r, Long dx, Long dy);
POINT WindowOrigin(HWND hWnd);

struct OpenPopup {
  HMENU menu = 0;
  PopupLayout layout;
  POINT origin;     // screen
  HWND window = 0;  // shows the popup: what WM_ENTERIDLE names
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ previous = 0;
  std::unique_ptr<MenuDcSetup> setup;
  int selected = kNone;

  RECT ScreenRect() const {
    return RECT{origin.x, origin.y, origin.x + layout.size.cx, origin.y + layout.size.cy};
  }
  ~OpenPopup();
};

class MenuLoop;
// The loops running now, the outermost first.
std::vector<MenuLoop*>& Loops();

class MenuLoop {
 public:
  MenuLoop(HWND owner, UINT flags, bool track);
  ~MenuLoop();
  MenuLoop(const MenuLoop&) = delete;
  MenuLoop& operator=(const MenuLoop&) = delete;

  // TrackPopupMenu's loop.
  BOOL Track(HMENU hMenu, int x, int y);
  // The window's own loop, from SC_KEYMENU (mouse false) or SC_MOUSEMENU.
  void RunBar(bool mouse, LPARAM lParam);

  // Input for the loop, posted to its owner (menu_loop.h's PostMenuInput).
  BOOL PostInput(UINT msg, WPARAM wParam, POINT at);
  void End() { Cancel(); }

  void ForEachPopup(const std::function<void(const RECT&, HDC)>& fn) const;
  bool FindEntry(HMENU hMenu, int position, RECT* screen) const;

 private:
  struct Hit {
    enum Kind { None, Item, Frame, Bar } kind = None;
    int level = kNone;
    int index = kNone;  // the entry; on the bar a bar position or kSystemSlot
  };
  // Where a popup goes once its size is known.
  using Placement = std::function<POINT(SIZE size)>;

  // TPM_NONOTIFY keeps the initialisation messages and the command from the owner.
  bool Notify() const { return (flags_ & TPM_NONOTIFY) == 0; }
  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessage(owner_, msg, wParam, lParam);
  }
  int Top() const { return static_cast<int>(popups_.size()) - 1; }
  HMENU SystemMenu() const { return hasSystem_ ? GetSystemMenu(owner_, FALSE) : 0; }
  OpenPopup& At(int level) { return *popups_[static_cast<std::size_t>(level)]; }

  // The popup the keyboard works in: the deepest one, unless the deepest was opened by the
  // mouse and not entered yet; then its parent, whose entry opened it.
  int ActiveLevel() const {
    const int top = Top();
    if (top > 0 && popups_[static_cast<std::size_t>(top)]->selected == kNone) return top - 1;
    return top;
  }

  // ---- running (menu_loop.cpp) -------------------------------------------------------------
  void Run();
  // The window that shows the menu the user works in: the deepest popup's, or the owner's
  // while only the bar is active.
  HWND MenuWindow() const;
  void DropVanishedMenus();
  // Carries out an input message; false for a message that is not input.
  bool TakeInput(const MSG& msg);
  void Cancel() { done_ = true; }
  void Choose(HMENU hMenu, int position);
  void Finish();
  void Leave();
  void DeliverChoice();

  // ---- popups (menu_loop_popups.cpp) -------------------------------------------------------
  bool OpenPopupMenu(HMENU hMenu, int parentPosition, const Placement& place);
  void PaintItem(int level, int index, UINT action);
  void CloseFrom(int level);
  bool OpenSubmenu(int level, int index, bool selectFirst);
  RECT BarSlotScreenRect(int slot) const;
  bool OpenBarPopup(int slot, bool selectFirst);

  // ---- highlight (menu_loop_highlight.cpp) -------------------------------------------------
  void NotifySelect(HMENU hMenu, int position);
  void Select(int level, int index);
  // Moves the highlight by one selectable entry (separators are skipped), wrapping round.
  void SelectStep(int level, int direction);
  void SelectBar(int slot);
  // The bar's places in order: the window menu, then the entries.
  std::vector<int> BarSlots() const;
  void MoveAlongBar(int direction, bool open);

  // ---- mouse (menu_loop_mouse.cpp) ---------------------------------------------------------
  Hit HitTest(POINT at) const;
  void HoverItem(int level, int index);
  void HoverBar(int slot);
  void MouseMove(POINT at);
  bool Usable(int vKey) const;
  void ButtonDown(int vKey, POINT at);
  void ButtonUp(int vKey, POINT at);

  // ---- keyboard (menu_loop_keyboard.cpp) ---------------------------------------------------
  // Carries out a command from the keyboard (Enter, a mnemonic, MNC_EXECUTE): a grayed or
  // disabled one closes the menu with nothing chosen, where the mouse leaves the menu open.
  void ChooseByKey(HMENU hMenu, int position);
  void PressKey(int vKey);
  void Escape();
  void Vertical(int direction);
  // Into the neighbouring column of a popup with column breaks, to the entry nearest in height.
  bool CrossColumn(int level, int direction);
  void Horizontal(int direction);
  void Enter();
  // Chooses or highlights the entry at a position of the active menu (-1: the bar), as a
  // mnemonic or the owner's WM_MENUCHAR answer asks.
  void Execute(int level, int position);
  void SelectAt(int level, int position);
  // True when the character did something.
  bool TypeCharacter(char16_t ch);

  HWND owner_;
  UINT flags_;
  bool track_;
  HMENU bar_ = 0;
  // The window's own copy of the system menu is made on its first request, so it is asked for
  // only when the user reaches the window menu.
  bool hasSystem_ = false;
  int barSelected_ = kNone;
  bool dropped_ = false;  // the bar's popups open as its highlight moves
  bool mouse_ = false;    // the last action came from the mouse (MF_MOUSESELECT)
  // Mnemonics go without underlines (ODS_NOACCEL): the cues are off and the mouse opened the
  // menu; the first key shows them.
  bool hideAccel_ = false;
  void ShowAccelerators();
  // Repaints the bar's entries with or without their underlines.
  void PaintBarAccelerators(bool shown);
  std::vector<std::unique_ptr<OpenPopup>> popups_;
  bool done_ = false;
  bool idle_ = false;  // WM_ENTERIDLE was sent for the input awaited now
  bool chosen_ = false;
  Long chosenId_ = 0;
  bool chosenSystem_ = false;
  bool chosenByMouse_ = false;
  POINT cursor_;  // the point of the last mouse input
  POINT chosenAt_;
};

}  // namespace sim::loop
