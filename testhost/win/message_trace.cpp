// The message trace on Windows: what the thread's windows received, from the platform's own
// thread hooks, so the menu loop's messages to the owner are in it as the stand-in records
// them. The hooks are set when a test first clears or reads the trace after a reset. Settings
// changes go to the test host's top-level windows only, never to the desktop.
#include <cstddef>
#include <vector>

#include "testhost/desktop/desktop.h"
#include "testhost/desktop/setting_change.h"
#include "testhost/win/host_system.h"
#include "testhost/win/input_reset.h"

namespace testhost {

namespace {

namespace hs = qelvra::hostsys;

constexpr std::size_t kTraceLimit = std::size_t{1} << 16;

struct TraceState {
  std::vector<TraceEntry> entries;
  bool enabled = true;
};

TraceState& Trace() {
  static TraceState trace;
  return trace;
}

void Record(hs::Handle hwnd, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  TraceState& trace = Trace();
  if (!trace.enabled) return;
  if (trace.entries.size() >= kTraceLimit) {
    trace.entries.erase(trace.entries.begin(),
                        trace.entries.begin() + static_cast<std::ptrdiff_t>(kTraceLimit / 2));
  }
  trace.entries.push_back(TraceEntry{static_cast<HWND>(hwnd), msg, wParam, lParam});
}

}  // namespace

const std::vector<TraceEntry>& MessageTrace() {
  hs::StartMessageTrace(&Record);
  return Trace().entries;
}

void ClearMessageTrace() {
  hs::StartMessageTrace(&Record);
  Trace().entries.clear();
}

std::size_t MessageTraceLimit() {
  return kTraceLimit;
}

void SetMessageTraceEnabled(bool enabled) {
  hs::StartMessageTrace(&Record);
  Trace().enabled = enabled;
}

void ResetMessageTrace() {
  hs::StopMessageTrace();
  Trace().entries.clear();
  Trace().enabled = true;
}

void BroadcastSettingChange(UINT action, const char16_t* section) {
  // A copy: a window may make or destroy windows while it handles the change.
  const std::vector<HWND> windows = TopLevelWindows();
  for (const HWND hWnd : windows) {
    hs::SendSettingChange(static_cast<hs::Handle>(hWnd), action, section);
  }
}

int WindowPropertyCount(HWND hWnd) {
  return hs::PropertyCount(static_cast<hs::Handle>(hWnd));
}

}  // namespace testhost
