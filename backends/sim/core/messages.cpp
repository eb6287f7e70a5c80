// Synchronous message delivery through a window's current procedure, and the trace of the
// delivered messages that tests read.
#include <cstddef>
#include <vector>

#include "backends/sim/core/handles.h"
#include "backends/sim/core/message_trace.h"
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop.h"
#include "testhost/host/desktop.h"

namespace sim {
namespace {

// The most recent deliveries are kept: a long run (a benchmark, a soak of the menu loop) would
// otherwise hold every message it ever sent. Half the trace goes at a time, so recording stays
// cheap on average.
constexpr std::size_t kTraceLimit = std::size_t{1} << 16;

struct Trace {
  std::vector<TraceEntry> entries;
  bool enabled = true;
};

Trace& TheTrace() {
  static Trace trace;
  return trace;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] {
    TheTrace().entries.clear();
    TheTrace().enabled = true;
  });
  return true;
}();

}  // namespace

void RecordMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Trace& trace = TheTrace();
  if (!trace.enabled) return;
  if (trace.entries.size() >= kTraceLimit) {
    trace.entries.erase(trace.entries.begin(),
                        trace.entries.begin() + static_cast<std::ptrdiff_t>(kTraceLimit / 2));
  }
  trace.entries.push_back(TraceEntry{hWnd, msg, wParam, lParam});
}

std::size_t MessageTraceLimit() {
  return kTraceLimit;
}

const std::vector<TraceEntry>& MessageTrace() {
  return TheTrace().entries;
}
void ClearMessageTrace() {
  TheTrace().entries.clear();
}
void SetMessageTraceEnabled(bool enabled) {
  TheTrace().enabled = enabled;
}

}  // namespace sim

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  const sim::Window* window = sim::FindWindow(hWnd);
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

// The stand-in's windows do not move, size or beep on their own: every message's default
// answer is 0 (for WM_MENUCHAR that is MNC_IGNORE). The default actions are the platform's
// menu and close: SC_KEYMENU and SC_MOUSEMENU run the window's menu loop, SC_CLOSE sends
// WM_CLOSE, and WM_CLOSE destroys the window.
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_SYSCOMMAND:
      if (static_cast<Long>(wParam & 0xFFF0) == SC_CLOSE) {
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
      }
      return sim::DefMenuSysCommand(hWnd, wParam, lParam);
    case WM_CLOSE:
      sim::DestroyWindow(hWnd);
      return 0;
    default:
      return 0;
  }
}
