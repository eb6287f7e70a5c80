// The scripted user: the steps as a test writes them, and the one player of them on every
// backend. Outside a menu loop PlayScript plays the steps at the form, where Alt, Alt+character
// and a press on a menu bar or a window-menu icon start the window's loop; inside a loop the
// player takes one step each time the loop waits for input with nothing queued, and plays it
// as input the loop reads as messages, so every step finds the menus the one before it opened.
// A loop whose script is used up is ended as a click beside it would: nothing is chosen. The
// hand on the mouse and keyboard is the backend's (testhost/user/input_device.h).
#include "testhost/user/input_script.h"

#include <chrono>
#include <string>
#include <utility>

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/user/input_device.h"
#include "testhost/user/screen_shot.h"

namespace testhost {
namespace {

struct ScriptState {
  InputScript script;
  POINT cursor;
  std::vector<std::string> problems;
  HWND player = 0;  // the window PlayScript plays at, 0 while a test's own call runs
  // The entry the last mouse move of a loop went to, until the loop shows it highlighted.
  HMENU movedMenu = 0;
  int movedPosition = -1;
  // The button a press in a loop holds down; a press beside every menu ends the loop, and its
  // release, left in the script, belongs to that click and not to the next loop.
  int heldInLoop = 0;
  // Since when the player has waited for the loop to show something.
  bool waiting = false;
  std::chrono::steady_clock::time_point waitingSince;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

void Problem(std::string problem) {
  State().problems.push_back(std::move(problem));
}

InputStep Make(InputStep::Kind kind) {
  InputStep step;
  step.kind = kind;
  return step;
}

}  // namespace

InputScript& InputScript::MoveTo(int x, int y) {
  InputStep step = Make(InputStep::Kind::Move);
  step.point = POINT{x, y};
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::MoveToEntry(HMENU menu, int position) {
  InputStep step = Make(InputStep::Kind::MoveToEntry);
  step.menu = menu;
  step.position = position;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::MoveToWindowMenuIcon(HWND window) {
  InputStep step = Make(InputStep::Kind::MoveToIcon);
  step.window = window;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::ButtonDown(int vKey) {
  InputStep step = Make(InputStep::Kind::ButtonDown);
  step.vKey = vKey;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::ButtonUp(int vKey) {
  InputStep step = Make(InputStep::Kind::ButtonUp);
  step.vKey = vKey;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::Click(int vKey) {
  return ButtonDown(vKey).ButtonUp(vKey);
}

InputScript& InputScript::ClickEntry(HMENU menu, int position, int vKey) {
  return MoveToEntry(menu, position).Click(vKey);
}

InputScript& InputScript::Key(int vKey) {
  InputStep step = Make(InputStep::Kind::Key);
  step.vKey = vKey;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::AltChar(char16_t ch) {
  InputStep step = Make(InputStep::Kind::AltChar);
  step.ch = ch;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::Char(char16_t ch) {
  InputStep step = Make(InputStep::Kind::Char);
  step.ch = ch;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::Snapshot(std::string path, HWND around) {
  InputStep step = Make(InputStep::Kind::Snapshot);
  step.path = std::move(path);
  step.window = around;
  Append(std::move(step));
  return *this;
}

InputScript& InputScript::Call(std::function<void()> call) {
  InputStep step = Make(InputStep::Kind::Call);
  step.call = std::move(call);
  Append(std::move(step));
  return *this;
}

bool InputScript::Take(InputStep* step) {
  if (Empty()) {
    Clear();
    return false;
  }
  *step = std::move(steps_[next_++]);
  if (Empty()) Clear();
  return true;
}

void InputScript::Clear() {
  steps_.clear();
  next_ = 0;
}

namespace {

bool MoveTo(const InputStep& step, bool inLoop) {
  ScriptState& s = State();
  POINT at = step.point;
  if (step.kind == InputStep::Kind::MoveToEntry) {
    RECT r;
    if (!device::EntryOnScreen(step.menu, step.position, &r)) {
      Problem("entry " + std::to_string(step.position) + " of menu " + std::to_string(step.menu) +
              " is not on screen");
      return false;
    }
    at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  } else if (step.kind == InputStep::Kind::MoveToIcon) {
    if (!device::WindowMenuIcon(step.window, &at)) {
      Problem("window " + std::to_string(step.window) + " shows no window-menu icon");
      return false;
    }
  }
  s.cursor = at;
  device::MoveMouse(at, inLoop);
  if (inLoop && step.kind == InputStep::Kind::MoveToEntry) {
    // A separator shows no highlight to wait for.
    const UINT state = GetMenuState(step.menu, step.position, MF_BYPOSITION);
    if (state != static_cast<UINT>(-1) && (state & MF_SEPARATOR) == 0) {
      s.movedMenu = step.menu;
      s.movedPosition = step.position;
    }
  }
  return true;
}

// One step as input; `inLoop` while a menu loop reads it.
void Perform(const InputStep& step, bool inLoop) {
  const HWND window = State().player;
  switch (step.kind) {
    case InputStep::Kind::Move:
    case InputStep::Kind::MoveToEntry:
    case InputStep::Kind::MoveToIcon:
      MoveTo(step, inLoop);
      break;
    case InputStep::Kind::ButtonDown:
      State().heldInLoop = inLoop ? step.vKey : 0;
      device::PressButton(step.vKey, true, inLoop);
      break;
    case InputStep::Kind::ButtonUp:
      State().heldInLoop = 0;
      device::PressButton(step.vKey, false, inLoop);
      break;
    case InputStep::Kind::Key:
      if (inLoop)
        device::PressKey(window, step.vKey);
      else if (step.vKey == VK_MENU || step.vKey == VK_F10)
        SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);  // other keys belong to the form
      break;
    case InputStep::Kind::AltChar:
      if (inLoop)
        device::TypeChar(window, step.ch, true);
      else
        SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(step.ch));
      break;
    case InputStep::Kind::Char:
      if (inLoop) device::TypeChar(window, step.ch, false);
      break;
    case InputStep::Kind::Snapshot:
      if (!(step.window != 0 ? SaveWindowPng(step.window, step.path) : SaveScreenPng(step.path)))
        Problem("snapshot not written: " + step.path);
      break;
    case InputStep::Kind::Call:
      if (step.call) step.call();
      break;
  }
}

// How long the player waits for the loop to show what it waits for before it says so and goes
// on: a bound for a loop that never shows it, not a pace; the steps wait for what is shown.
constexpr auto kShowTimeout = std::chrono::seconds(10);

// Whether what the player waits for is shown: the entry the mouse went to highlighted, and the
// entry the next step points at on screen (the loop may show a popup a few turns after the
// input that opens it).
bool Shown(const InputStep& next) {
  const ScriptState& s = State();
  if (s.movedMenu != 0 && !device::EntryHighlighted(s.movedMenu, s.movedPosition)) return false;
  if (next.kind != InputStep::Kind::MoveToEntry) return true;
  RECT r;
  return device::EntryOnScreen(next.menu, next.position, &r);
}

// A menu loop waits for input: its next step, or the end of a loop whose script is used up.
void Turn() {
  if (!device::InMenuLoop()) return;
  ScriptState& s = State();
  const InputStep* next = s.script.Peek();
  if (next == nullptr) {
    s.movedMenu = 0;
    device::CloseMenuLoop();
    return;
  }
  if (device::ShowsLater() && !Shown(*next)) {
    const auto now = std::chrono::steady_clock::now();
    if (!s.waiting) {
      s.waiting = true;
      s.waitingSince = now;
    }
    if (now - s.waitingSince < kShowTimeout) return;
    Problem("the menu loop did not show what the script waited for in time");
  }
  s.waiting = false;
  s.movedMenu = 0;
  InputStep step;
  s.script.Take(&step);
  Perform(step, true);
}

}  // namespace

void InputScript::Append(InputStep step) {
  ScriptState& s = State();
  device::OnMenuLoopIdle(&Turn);
  if (!device::InMenuLoop()) {
    const InputStep* left = Peek();
    if (s.heldInLoop != 0 && left != nullptr && Left() == 1 &&
        left->kind == InputStep::Kind::ButtonUp && left->vKey == s.heldInLoop) {
      InputStep release;
      Take(&release);
      Perform(release, false);
    }
    if (Empty()) device::BeginScript(&s.cursor);
  }
  steps_.push_back(std::move(step));
}

InputScript& Script() {
  return State().script;
}

POINT CursorPosition() {
  return State().cursor;
}

const std::vector<std::string>& ScriptProblems() {
  return State().problems;
}

void ResetInputScript() {
  ScriptState& s = State();
  s.script.Clear();
  s.cursor = POINT{};
  s.problems.clear();
  s.player = 0;
  s.movedMenu = 0;
  s.heldInLoop = 0;
  s.waiting = false;
}

void PlayScript(HWND hWnd) {
  ScriptState& s = State();
  const HWND outer = s.player;
  s.player = hWnd;
  InputStep step;
  DispatchPostedMessages();
  while (Script().Take(&step)) {
    Perform(step, false);
    DispatchPostedMessages();
  }
  s.player = outer;
}

void DispatchPostedMessages() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    DispatchMessage(&msg);
  }
}

}  // namespace testhost
