// The scripted user's steps as a test writes them, and the thread's message loop; playing the
// steps is the backend's own (testhost/sim/, testhost/win/).
#include "testhost/host/input_script.h"

#include <utility>

#include "qelvra10/platform/win_window.h"

namespace sim {
namespace {

InputStep Make(InputStep::Kind kind) {
  InputStep step;
  step.kind = kind;
  // The fields a kind does not use keep their defaults, so each builder method below sets only
  // what its own step needs.
  return step;
}

}  // namespace

InputScript& InputScript::MoveTo(int x, int y) {
  InputStep step = Make(InputStep::Kind::Move);
  step.point = POINT{x, y};
  Append(std::move(step));
  return *this;
}

// The step keeps the menu and position, not a point, so where the entry lies on screen is left to
// be found when the step is played.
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

// Appends three steps in order: move to the entry, button down, button up.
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

// The function is only stored here, so whatever it captures must still be alive when the step is
// played.
InputScript& InputScript::Call(std::function<void()> call) {
  InputStep step = Make(InputStep::Kind::Call);
  step.call = std::move(call);
  Append(std::move(step));
  return *this;
}

// Hands out the steps in the order they were appended, moving each out of the list. With none left
// it returns false and leaves *step as it was.
bool InputScript::Take(InputStep* step) {
  if (Empty()) {
    Clear();
    return false;
  }
  *step = std::move(steps_[next_++]);
  // Dropping the used-up steps with the last one puts next_ back to 0, so a step appended later is
  // the next one taken.
  if (Empty()) Clear();
  return true;
}

void InputScript::Clear() {
  steps_.clear();
  next_ = 0;
}

void DispatchPostedMessages() {
  MSG msg;
  // Looks before removing, so that WM_QUIT stays in the queue for an outer loop to find. An empty
  // queue ends the loop without waiting.
  while (PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    DispatchMessage(&msg);
  }
}

}  // namespace sim
