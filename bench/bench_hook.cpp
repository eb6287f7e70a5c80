// The cost of one hooked message with one pre-processing client, beside calling the window's
// previous procedure and the client directly; every benchmark also counts heap allocations
// per message (the dispatch path should make none).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/isubclass.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/desktop/desktop.h"

namespace {

using qelvra::emrPreprocess;

LRESULT PreviousProc(HWND /*hwnd*/, UINT /*msg*/, WPARAM wParam, LPARAM lParam) {
  benchmark::DoNotOptimize(wParam);
  return lParam + 1;
}

class Client : public qelvra::ISubclass {
 public:
  Client() { SetMsgResponse(emrPreprocess); }
  LRESULT WindowProc(HWND /*hwnd*/, Long /*iMsg*/, WPARAM wParam, LPARAM lParam) override {
    benchmark::DoNotOptimize(wParam);
    return lParam + 2;
  }
};

// One window of the stand-in with the client attached to WM_USER.
struct HookedWindow {
  HookedWindow() {
    testhost::ResetDesktop();
    testhost::SetMessageTraceEnabled(false);
    testhost::WindowOptions options;
    options.proc = &PreviousProc;
    hwnd = testhost::CreateTestWindow(options);
    qelvra::AttachMessage(client, hwnd, WM_USER);
  }
  ~HookedWindow() {
    qelvra::DetachMessage(client, hwnd, WM_USER);
    testhost::DestroyWindow(hwnd);
    testhost::ResetDesktop();
  }
  Client client;
  HWND hwnd = 0;
};

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/msg"] = benchmark::Counter(
      static_cast<double>(alloc_counter::Total() - before), benchmark::Counter::kAvgIterations);
}

// What a hand-written subclass would do: the previous procedure, then the client.
void BM_DirectCalls(benchmark::State& state) {
  Client client;
  qelvra::ISubclass* iface = &client;
  WNDPROC prev = &PreviousProc;
  const long long before = alloc_counter::Total();
  LPARAM lParam = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(iface);
    benchmark::DoNotOptimize(prev);
    benchmark::DoNotOptimize(CallWindowProc(prev, 0x10000, WM_USER, 0, lParam));
    benchmark::DoNotOptimize(iface->WindowProc(0x10000, WM_USER, 0, lParam));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_DirectCalls);

// A hand-written subclass procedure for one window: what the registry replaces.
qelvra::ISubclass* handWrittenClient = nullptr;
LRESULT HandWrittenSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CallWindowProc(&PreviousProc, hwnd, msg, wParam, lParam);
  return handWrittenClient->WindowProc(hwnd, static_cast<Long>(msg), wParam, lParam);
}

void BM_SendMessageHandWritten(benchmark::State& state) {
  testhost::ResetDesktop();
  testhost::SetMessageTraceEnabled(false);
  Client client;
  handWrittenClient = &client;
  testhost::WindowOptions options;
  options.proc = &HandWrittenSubclass;
  const HWND hwnd = testhost::CreateTestWindow(options);
  const long long before = alloc_counter::Total();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER, 0, 0));
  ReportAllocations(state, before);
  testhost::DestroyWindow(hwnd);
  testhost::ResetDesktop();
}
BENCHMARK(BM_SendMessageHandWritten);

// The same message through the registry's hook procedure.
void BM_HookWindowProc(benchmark::State& state) {
  HookedWindow w;
  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    benchmark::DoNotOptimize(qelvra::HookWindowProc(w.hwnd, WM_USER, 0, 0));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_HookWindowProc);

// The same message sent to the window, as the platform delivers it.
void BM_SendMessageHooked(benchmark::State& state) {
  HookedWindow w;
  const long long before = alloc_counter::Total();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(w.hwnd, WM_USER, 0, 0));
  ReportAllocations(state, before);
}
BENCHMARK(BM_SendMessageHooked);

// A message of a hooked window that no client attached: two property reads and the previous
// procedure.
void BM_SendMessageNotAttached(benchmark::State& state) {
  HookedWindow w;
  const long long before = alloc_counter::Total();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(w.hwnd, WM_USER + 1, 0, 0));
  ReportAllocations(state, before);
}
BENCHMARK(BM_SendMessageNotAttached);

// One property read of a hooked window (its first client of WM_USER), the platform call the
// hook makes most.
void BM_GetPropHooked(benchmark::State& state) {
  HookedWindow w;
  std::u16string name;
  for (const char c : std::to_string(w.hwnd) + "#" + std::to_string(WM_USER) + "#1") {
    name.push_back(static_cast<char16_t>(c));
  }
  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    benchmark::DoNotOptimize(name.data());
    benchmark::DoNotOptimize(GetProp(w.hwnd, name));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_GetPropHooked);

}  // namespace

BENCHMARK_MAIN();
