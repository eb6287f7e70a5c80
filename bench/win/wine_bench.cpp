// Speed on the real platform, run under Wine (Google Benchmark is not built for Windows here,
// so a small harness of our own: batches timed with the performance counter, repeated, and
// the median of the batches reported).
// - One hooked message through the registry, against a hand-written subclass and against the
//   platform's own subclassing (comctl32 SetWindowSubclass / DefSubclassProc).
// - Opening and painting a 20-entry owner-drawn popup, against the same popup with plain text
//   entries drawn by the platform.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/running_control.h"
#include "bench/win/wine_bench_system.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/isubclass.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/desktop/desktop.h"

namespace {

using qelvra::emrPreprocess;

// Seconds per operation: the median of `repetitions` batches of `batch` operations.
double Median(int repetitions, int batch, const std::function<void()>& op) {
  // One entry per batch, each already divided by the batch size, so the result does not depend on
  // how many operations a batch holds.
  std::vector<double> perOp;
  // Runs once outside the timed loops, so the cost of a first call falls in no batch.
  op();  // warm up
  for (int r = 0; r < repetitions; ++r) {
    const double start = qelvra::benchsys::Seconds();
    for (int i = 0; i < batch; ++i) op();
    perOp.push_back((qelvra::benchsys::Seconds() - start) / batch);
  }
  std::sort(perOp.begin(), perOp.end());
  // Both callers pass an odd count, so this is the true middle: index 7 of 15 batches, 4 of 9. At
  // least one repetition is needed, or there is no element to read.
  return perOp[perOp.size() / 2];
}

// The window's own procedure, the same under the plain, hooked and hand-written cases, so the
// times differ only by what sits above it.
LRESULT PreviousProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return lParam + 1;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class Client : public qelvra::ISubclass {
 public:
  Client() { SetMsgResponse(emrPreprocess); }
  // Works from lParam alone and does not call the previous procedure itself, unlike
  // HandWrittenSubclass.
  LRESULT WindowProc(HWND, Long, WPARAM, LPARAM lParam) override { return lParam + 2; }
};

// Holds the procedure replaced in a single window, so HandWrittenSubclass can serve only one
// window at a time.
LONG_PTR g_handPrevious = 0;
// Calls down first, then adjusts the answer: for WM_USER with lParam 1 PreviousProc gives 2 and
// this returns 4. Other messages pass through unchanged.
LRESULT HandWrittenSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT previous =
      CallWindowProc(reinterpret_cast<WNDPROC>(g_handPrevious), hwnd, msg, wParam, lParam);
  return msg == WM_USER ? previous + 2 : previous;
}

// Volatile, so each result must be stored and the timed calls keep a visible use.
volatile LRESULT g_sink = 0;

// Takes seconds and prints microseconds; the factor is relative to base, so the row passed as its
// own base shows x1.00.
void Report(const char* name, double seconds, double base) {
  std::printf("%-48s %10.3f us   x%.2f\n", name, seconds * 1e6, seconds / base);
}

void HookedMessages() {
  constexpr int kRepetitions = 15, kBatch = 20000;
  testhost::ResetDesktop();
  testhost::SetMessageTraceEnabled(false);
  testhost::WindowOptions options;
  options.proc = &PreviousProc;

  const HWND plain = testhost::CreateTestWindow(options);
  const double plainTime =
      Median(kRepetitions, kBatch, [&] { g_sink = SendMessage(plain, WM_USER, 0, 1); });

  // Each variant gets a fresh window, so no subclass is stacked on another one's.
  const HWND hooked = testhost::CreateTestWindow(options);
  Client client;
  qelvra::AttachMessage(client, hooked, WM_USER);
  const double hookTime =
      Median(kRepetitions, kBatch, [&] { g_sink = SendMessage(hooked, WM_USER, 0, 1); });
  // Detached while client is still in scope, so the registry is not left with a client that has
  // gone.
  qelvra::DetachMessage(client, hooked, WM_USER);

  const HWND hand = testhost::CreateTestWindow(options);
  g_handPrevious =
      SetWindowLong(hand, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HandWrittenSubclass));
  // The replaced procedure must already be stored, since each message sent here is forwarded
  // through it.
  const double handTime =
      Median(kRepetitions, kBatch, [&] { g_sink = SendMessage(hand, WM_USER, 0, 1); });

  const qelvra::benchsys::Handle comctl = qelvra::benchsys::CreateComctlSubclassedWindow();
  const double comctlTime =
      Median(kRepetitions, kBatch, [&] { g_sink = qelvra::benchsys::SendUser(comctl, 1); });
  qelvra::benchsys::DestroyComctlSubclassedWindow(comctl);

  std::printf("One WM_USER sent to a subclassed window (median of %d x %d)\n", kRepetitions,
              kBatch);
  Report("comctl32 SetWindowSubclass / DefSubclassProc", comctlTime, comctlTime);
  Report("hand-written subclass (CallWindowProc)", handTime, comctlTime);
  Report("registry hook, one pre-processing client", hookTime, comctlTime);
  Report("no subclass (the window's own procedure)", plainTime, comctlTime);
  std::printf("registry hook / hand-written subclass: x%.2f\n\n", hookTime / handTime);
  testhost::ResetDesktop();
}

void Popups() {
  constexpr int kRepetitions = 9, kBatch = 3, kEntries = 20;
  bench_support::RunningControl control;
  const Long parent = control->AddItem(u"&Popup");
  for (int i = 1; i <= kEntries; ++i) {
    // Entries run from A with Ctrl+F1 to T with Ctrl+F0; the digit is i % 10, so it repeats after
    // ten entries. The plain menu below uses the same texts, to keep the two comparable.
    const std::u16string caption = u"Entry number " + std::u16string(1, u'A' + i - 1) +
                                   u"\tCtrl+F" + std::u16string(1, u'0' + i % 10);
    control->AddItem(caption, u"", u"", 0, parent);
  }
  const HMENU ownerDrawn = control->hPopupMenu(parent);
  const HWND owner = control->FormHandle();
  const double ownerDrawnTime =
      Median(kRepetitions, kBatch, [&] { qelvra::benchsys::OpenPaintAndClose(ownerDrawn, owner); });

  const HMENU plainMenu = CreatePopupMenu();
  std::vector<std::u16string> texts;
  for (int i = 1; i <= kEntries; ++i) {
    texts.push_back(u"Entry number " + std::u16string(1, u'A' + i - 1) + u"\tCtrl+F" +
                    std::u16string(1, u'0' + i % 10));
  }
  // A second loop, because growth of the vector could move strings whose c_str() had already been
  // handed out.
  for (int i = 0; i < kEntries; ++i) {
    AppendMenu(plainMenu, MF_STRING, 1000 + i,
               MenuText(texts[static_cast<std::size_t>(i)].c_str()));
  }
  const double plainTime =
      Median(kRepetitions, kBatch, [&] { qelvra::benchsys::OpenPaintAndClose(plainMenu, owner); });
  // This popup was never attached to a window or another menu, so nothing else would destroy it.
  DestroyMenu(plainMenu);

  std::printf("Opening, painting and closing a %d-entry popup (median of %d x %d)\n", kEntries,
              kRepetitions, kBatch);
  Report("plain text entries drawn by the platform", plainTime, plainTime);
  Report("owner-drawn entries measured and drawn by VurIdav", ownerDrawnTime, plainTime);
}

}  // namespace

int main() {
  HookedMessages();
  Popups();
  return 0;
}
