// Synchronous message delivery through a window's current procedure, shown to the message
// observer (the test host's trace of delivered messages) on the way.
#include "backends/sim/backend_state.h"
#include "backends/sim/core/message_trace.h"
#include "backends/sim/core/window.h"

namespace sim {
namespace {

qelvra::simbackend::MessageObserver& Observer() {
  static qelvra::simbackend::MessageObserver observer = nullptr;
  return observer;
}

}  // namespace

void RecordMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (const auto observer = Observer()) observer(hWnd, msg, wParam, lParam);
}

}  // namespace sim

void qelvra::simbackend::SetMessageObserver(MessageObserver observer) {
  sim::Observer() = observer;
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  const sim::Window* window = sim::FindWindowRecord(hWnd);
  if (window == nullptr) return 0;
  // The procedure is read before the call: whatever the procedure does to its window (even
  // destroying it) cannot pull the code it runs from under it.
  const WNDPROC proc = window->proc;
  sim::RecordMessage(hWnd, Msg, wParam, lParam);
  return proc(hWnd, Msg, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (lpPrevWndFunc == nullptr) return 0;
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}
