// The scripted user on Windows: the steps played as real input into the platform's own menu
// loop. Outside a loop PlayScript starts it as the platform's default handling of Alt or of a
// click on the frame does; inside, a thread timer gives the loop one step each time its queue
// runs dry, so every step finds the menus the one before it opened. A loop whose script is
// used up is ended as a click beside it would: nothing is chosen.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/host/input_script.h"
#include "testhost/host/screen_shot.h"
#include "testhost/win/host_system.h"
#include "testhost/win/input_reset.h"

namespace sim {
namespace {

namespace hs = qelvra::hostsys;

struct ScriptState {
  InputScript script;
  POINT cursor;
  std::vector<std::string> problems;
  HWND player = 0;  // the window PlayScript plays at, 0 while a test's own call runs
  // Since when the next step has waited for the entry it points at to be shown.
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

bool MoveTo(const InputStep& step, bool inLoop) {
  POINT at = step.point;
  if (step.kind == InputStep::Kind::MoveToEntry) {
    hs::Rect r{};
    const hs::Handle bar = hs::MenuBarWindow(step.menu);
    if (!hs::MenuEntryRect(bar, step.menu, step.position, &r)) {
      Problem("entry " + std::to_string(step.position) + " of menu " + std::to_string(step.menu) +
              " is not on screen");
      return false;
    }
    at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  } else if (step.kind == InputStep::Kind::MoveToIcon) {
    int x = 0, y = 0;
    if (!hs::WindowMenuIcon(step.window, &x, &y)) {
      Problem("window " + std::to_string(step.window) + " shows no window-menu icon");
      return false;
    }
    at = POINT{x, y};
  }
  State().cursor = at;
  hs::MoveMouse(at.x, at.y, inLoop);
  return true;
}

// One step as real input; `inLoop` while the platform's menu loop runs.
void Perform(const InputStep& step, bool inLoop) {
  const HWND window = State().player;
  switch (step.kind) {
    case InputStep::Kind::Move:
    case InputStep::Kind::MoveToEntry:
    case InputStep::Kind::MoveToIcon:
      MoveTo(step, inLoop);
      break;
    case InputStep::Kind::ButtonDown:
      hs::PressButton(step.vKey, true, inLoop);
      break;
    case InputStep::Kind::ButtonUp:
      hs::PressButton(step.vKey, false, inLoop);
      break;
    case InputStep::Kind::Key:
      if (inLoop)
        hs::PressKey(window, step.vKey);
      else if (step.vKey == VK_MENU || step.vKey == 0x79 /* F10 */)
        SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
      break;
    case InputStep::Kind::AltChar:
      if (inLoop)
        hs::TypeChar(window, step.ch, true);
      else
        SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(step.ch));
      break;
    case InputStep::Kind::Char:
      if (inLoop) hs::TypeChar(window, step.ch, false);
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

// How long a step that points at an entry waits for the loop to show it.
constexpr auto kShowTimeout = std::chrono::seconds(3);

// Whether the step can be carried out now: an entry it points at is on screen. The loop may
// show a popup a few turns after the input that opens it (a submenu after its hover delay).
bool Ready(const InputStep& step) {
  if (step.kind != InputStep::Kind::MoveToEntry) return true;
  hs::Rect r{};
  return hs::MenuEntryRect(hs::MenuBarWindow(step.menu), step.menu, step.position, &r);
}

// The loop's queue ran dry: its next step, or the end of a loop whose script is used up.
void Tick() {
  if (!hs::InMenuLoop()) return;
  ScriptState& s = State();
  const InputStep* next = s.script.Peek();
  if (next == nullptr) {
    hs::CloseMenuLoop();
    return;
  }
  if (!Ready(*next)) {
    const auto now = std::chrono::steady_clock::now();
    if (!s.waiting) {
      s.waiting = true;
      s.waitingSince = now;
    }
    if (now - s.waitingSince < kShowTimeout) return;
  }
  s.waiting = false;
  InputStep step;
  s.script.Take(&step);
  Perform(step, true);
}

}  // namespace

void InputScript::Append(InputStep step) {
  hs::StartScriptTimer(&Tick);
  // A new script: the mouse is put out of the way first, where no menu opens, as a user's hand
  // leaves it; left where an earlier script put it, it would pick the entry of whatever menu
  // opens under it (the platform moves the mouse over a window shown under it).
  if (Empty() && !hs::InMenuLoop()) {
    POINT& at = State().cursor;
    hs::ParkMouse(&at.x, &at.y);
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
  s.waiting = false;
}

void PlayScript(HWND hWnd) {
  State().player = hWnd;
  InputStep step;
  DispatchPostedMessages();
  while (Script().Take(&step)) {
    Perform(step, false);
    DispatchPostedMessages();
  }
  State().player = 0;
}

}  // namespace sim
