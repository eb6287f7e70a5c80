// The scripted user on the stand-in: the desktop's user (backends/sim/backend_state.h), whom
// the menu loops ask for input each time they wait, plays the script's steps; outside a loop
// PlayScript plays them as the platform's default handling of the input would.
#include "testhost/host/input_script.h"

#include <utility>

#include "backends/sim/backend_state.h"
#include "backends/sim/core/handles.h"
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop.h"
#include "backends/sim/menu/menu_loop_internal.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/host/desktop.h"
#include "testhost/host/popup_driver.h"
#include "testhost/host/screen_shot.h"

namespace sim {
namespace {

namespace sb = qelvra::simbackend;

constexpr int kVkF10 = 0x79;

struct ScriptState {
  InputScript script;
  std::vector<std::string> problems;
  bool driverInstalled = false;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

sb::UserInput::Kind InputKind(InputStep::Kind kind) {
  switch (kind) {
    case InputStep::Kind::ButtonDown:
      return sb::UserInput::Kind::ButtonDown;
    case InputStep::Kind::ButtonUp:
      return sb::UserInput::Kind::ButtonUp;
    case InputStep::Kind::Key:
      return sb::UserInput::Kind::Key;
    case InputStep::Kind::AltChar:
    case InputStep::Kind::Char:
      return sb::UserInput::Kind::Char;
    default:
      return sb::UserInput::Kind::None;
  }
}

bool RunSideStep(const InputStep& step);
bool ResolvePoint(const InputStep& step, POINT* point);

// What a menu loop that waits for input gets of the script: one step, carried out as far as it
// concerns more than the menus (a snapshot, a call) and resolved to the screen.
bool NextInput(sb::UserInput* input) {
  InputStep step;
  if (!Script().Take(&step)) return false;
  *input = sb::UserInput{};
  if (RunSideStep(step)) return true;
  switch (step.kind) {
    case InputStep::Kind::Move:
    case InputStep::Kind::MoveToEntry:
    case InputStep::Kind::MoveToIcon:
      if (ResolvePoint(step, &input->point)) input->kind = sb::UserInput::Kind::Move;
      return true;
    default:
      input->kind = InputKind(step.kind);
      input->vKey = step.vKey;
      input->ch = step.ch;
      return true;
  }
}

bool TakeRelease(int vKey) {
  const InputStep* next = Script().Peek();
  if (next == nullptr || next->kind != InputStep::Kind::ButtonUp || next->vKey != vKey) {
    return false;
  }
  InputStep release;
  return Script().Take(&release);
}

// TrackPopupMenu gets the menu loop, and the desktop a user, once a script exists; the
// desktop's reset takes both away, so a fresh desktop has no user until a test writes one.
void InstallDriver() {
  ScriptState& s = State();
  if (s.driverInstalled) return;
  SetPopupMenuDriver([](HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT*) {
    return sb::RunPopupMenuLoop(hMenu, uFlags, x, y, hWnd);
  });
  sb::SetUser({&NextInput, &TakeRelease});
  s.driverInstalled = true;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] {
    ScriptState& s = State();
    s.script.Clear();
    s.problems.clear();
    if (s.driverInstalled) SetPopupMenuDriver({});
    s.driverInstalled = false;
  });
  return true;
}();

void SetCursorPosition(POINT point) {
  sb::SetCursorPosition(point);
}

void AddScriptProblem(std::string problem) {
  State().problems.push_back(std::move(problem));
}

POINT Centre(const RECT& r) {
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The top-level window at a screen point: the last made lies on top.
HWND WindowAt(POINT at) {
  const std::vector<HWND>& windows = TopLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    RECT r;
    if (GetWindowRect(*it, &r) && Contains(r, at)) return *it;
  }
  return 0;
}

LPARAM PointParam(POINT p) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// A press outside any menu loop: on a menu bar or a window-menu icon it starts the loop of
// that window, as the platform's default handling of the click does.
void PressOutsideLoop(POINT at) {
  const HWND hWnd = WindowAt(at);
  if (hWnd == 0) return;
  RECT window;
  GetWindowRect(hWnd, &window);
  const POINT local{at.x - window.left, at.y - window.top};
  const Window* w = FindWindow(hWnd);
  if (w != nullptr && w->hasSystemMenu && Contains(WindowMenuIconRect(hWnd), local)) {
    SendMessage(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_MOUSEMENU) | kHitSystemMenu,
                PointParam(at));
    return;
  }
  if (GetMenu(hWnd) == 0) return;
  PaintMenuBar(hWnd);
  RECT entry;
  const int count = GetMenuItemCount(GetMenu(hWnd));
  for (int i = 0; i < count; ++i) {
    if (FindEntryOnScreen(GetMenu(hWnd), i, &entry) && Contains(entry, at)) {
      SendMessage(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_MOUSEMENU) | kHitMenu,
                  PointParam(at));
      return;
    }
  }
}

}  // namespace

void InputScript::Append(InputStep step) {
  InstallDriver();
  steps_.push_back(std::move(step));
}

InputScript& Script() {
  return State().script;
}

POINT CursorPosition() {
  return sb::CursorPosition();
}

const std::vector<std::string>& ScriptProblems() {
  return State().problems;
}

namespace {

bool RunSideStep(const InputStep& step) {
  switch (step.kind) {
    case InputStep::Kind::Snapshot: {
      const bool saved =
          step.window != 0 ? SaveWindowPng(step.window, step.path) : SaveScreenPng(step.path);
      if (!saved) AddScriptProblem("snapshot not written: " + step.path);
      return true;
    }
    case InputStep::Kind::Call:
      if (step.call) step.call();
      return true;
    default:
      return false;
  }
}

bool ResolvePoint(const InputStep& step, POINT* point) {
  switch (step.kind) {
    case InputStep::Kind::Move:
      *point = step.point;
      return true;
    case InputStep::Kind::MoveToEntry: {
      RECT entry;
      if (!FindEntryOnScreen(step.menu, step.position, &entry)) {
        AddScriptProblem("entry " + std::to_string(step.position) + " of menu " +
                         std::to_string(step.menu) + " is not on screen");
        return false;
      }
      *point = Centre(entry);
      return true;
    }
    case InputStep::Kind::MoveToIcon: {
      RECT window;
      const Window* w = FindWindow(step.window);
      if (w == nullptr || !w->hasSystemMenu || !GetWindowRect(step.window, &window)) {
        AddScriptProblem("window " + std::to_string(step.window) + " shows no window-menu icon");
        return false;
      }
      const POINT c = Centre(WindowMenuIconRect(step.window));
      *point = POINT{window.left + c.x, window.top + c.y};
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void PlayScript(HWND hWnd) {
  InputStep step;
  DispatchPostedMessages();
  while (Script().Take(&step)) {
    if (RunSideStep(step)) continue;
    POINT point;
    switch (step.kind) {
      case InputStep::Kind::Move:
      case InputStep::Kind::MoveToEntry:
      case InputStep::Kind::MoveToIcon:
        if (ResolvePoint(step, &point)) SetCursorPosition(point);
        break;
      case InputStep::Kind::ButtonDown:
        SetAsyncKeyState(step.vKey, true);
        if (step.vKey == VK_LBUTTON) PressOutsideLoop(CursorPosition());
        break;
      case InputStep::Kind::ButtonUp:
        SetAsyncKeyState(step.vKey, false);
        break;
      case InputStep::Kind::Key:
        // Alt alone (or F10) activates the menu bar; other keys belong to the form and are
        // not played.
        if (step.vKey == VK_MENU || step.vKey == kVkF10) {
          SendMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        break;
      case InputStep::Kind::AltChar:
        SendMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(step.ch));
        break;
      default:
        break;
    }
    DispatchPostedMessages();
  }
}

}  // namespace sim
