// The message trace on the stand-in: what the stand-in delivered through SendMessage and
// DispatchMessage, as its message observer shows it (backends/sim/backend_state.h).
#include <cstddef>
#include <vector>

#include "backends/sim/backend_state.h"
#include "backends/sim/core/handles.h"
#include "testhost/desktop/desktop.h"

namespace testhost {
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

void Record(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Trace& trace = TheTrace();
  if (!trace.enabled) return;
  if (trace.entries.size() >= kTraceLimit) {
    trace.entries.erase(trace.entries.begin(),
                        trace.entries.begin() + static_cast<std::ptrdiff_t>(kTraceLimit / 2));
  }
  trace.entries.push_back(TraceEntry{hWnd, msg, wParam, lParam});
}

const bool kInstalled = [] {
  qelvra::simbackend::SetMessageObserver(&Record);
  sim::HandleTable::Instance().OnReset([] {
    TheTrace().entries.clear();
    TheTrace().enabled = true;
  });
  return true;
}();

}  // namespace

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

}  // namespace testhost
