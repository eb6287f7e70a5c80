// Scripted user input: what a user of the stand-in does with mouse and keyboard, written down
// before the modal call that reads it (TrackPopupMenu, or PlayScript for a form's menu bar).
//
//   testhost::Script().ClickEntry(GetMenu(form), 0).MoveToEntry(file, 2).Snapshot("open.png")
//                .Key(VK_RETURN);
//   testhost::PlayScript(form);
//
// The steps run one after the other, each at the moment the loop reaches it. A step that points
// at an entry finds the entry on screen when it runs, so it can name a popup that only an
// earlier step opens. A menu loop whose script runs out closes as if the user clicked beside
// it: nothing is chosen. The script belongs to the desktop and goes with ResetDesktop.
//
// Menus open only once a script has been written on the desktop: a desktop without a script
// has no user, so TrackPopupMenu shows nothing and returns 0, and WM_SYSCOMMAND with
// SC_KEYMENU or SC_MOUSEMENU opens nothing, without a message to the owner.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "qelvra10/platform/win_window.h"

namespace testhost {

struct InputStep {
  enum class Kind {
    Move,         // the mouse to `point` (screen)
    MoveToEntry,  // the mouse to the centre of entry `position` of `menu` as shown now
    MoveToIcon,   // the mouse to the window-menu icon in the caption of `window`
    ButtonDown,   // `vKey` (VK_LBUTTON or VK_RBUTTON) pressed and held
    ButtonUp,     // `vKey` let go
    Key,          // `vKey` pressed and let go (VK_MENU alone is a tap of Alt)
    AltChar,      // `ch` typed while Alt is held
    Char,         // `ch` typed
    Snapshot,     // a PNG of the screen (or around `window`) written to `path`
    Call,         // `call` runs, for a test that looks at the state in the middle of a loop
  };
  Kind kind = Kind::Move;
  POINT point;
  HMENU menu = 0;
  int position = -1;
  HWND window = 0;
  int vKey = 0;
  char16_t ch = 0;
  std::string path;
  std::function<void()> call;
};

// The desktop's script; each method appends steps and returns the script for the next one.
class InputScript {
 public:
  InputScript& MoveTo(int x, int y);
  InputScript& MoveToEntry(HMENU menu, int position);
  InputScript& MoveToWindowMenuIcon(HWND window);
  InputScript& ButtonDown(int vKey = VK_LBUTTON);
  InputScript& ButtonUp(int vKey = VK_LBUTTON);
  // Press and release where the mouse is.
  InputScript& Click(int vKey = VK_LBUTTON);
  InputScript& ClickEntry(HMENU menu, int position, int vKey = VK_LBUTTON);
  InputScript& Key(int vKey);
  InputScript& Alt() { return Key(VK_MENU); }
  InputScript& Escape() { return Key(VK_ESCAPE); }
  InputScript& AltChar(char16_t ch);
  InputScript& Char(char16_t ch);
  // around 0: the whole screen; a window: its rectangle and the menus open over it.
  InputScript& Snapshot(std::string path, HWND around = 0);
  InputScript& Call(std::function<void()> call);

  void Append(InputStep step);
  bool Empty() const { return next_ >= steps_.size(); }
  std::size_t Left() const { return steps_.size() - next_; }
  // The next step, taken out of the script; false when none is left.
  bool Take(InputStep* step);
  // The next step, left in the script; nullptr when none is left.
  const InputStep* Peek() const { return Empty() ? nullptr : &steps_[next_]; }
  void Clear();

 private:
  std::vector<InputStep> steps_;
  std::size_t next_ = 0;
};

InputScript& Script();

// Plays the script outside any menu loop, as the user at the form hWnd (it has the keyboard):
// Alt, Alt+character and clicks on a menu bar or a window-menu icon start the window's menu
// loop, which takes the steps that follow until it closes; then the thread's message loop
// dispatches what was posted (the command the user chose), and play goes on. Returns when the
// script is empty and the queue too.
void PlayScript(HWND hWnd);

// The thread's message loop for a while: dispatches the posted messages until none is left.
// A WM_QUIT stops it and stays in the queue. A test that calls TrackPopupMenu without
// TPM_RETURNCMD runs it afterwards to receive the command, as a host's message loop would.
void DispatchPostedMessages();

// Where the mouse is, in screen coordinates.
POINT CursorPosition();

// Steps that could not be carried out (an entry that is not on screen, a snapshot that could
// not be written), in words, so a test can show why its script went astray.
const std::vector<std::string>& ScriptProblems();

}  // namespace testhost
