// A long run on a menu that keeps its size: 200,000 seeded random operations (property lets,
// replaces, and removes each followed by an add) on a running control with a few hundred
// items, with one of its popups opened every few hundred operations as the platform opens it
// (WM_INITMENUPOPUP, then WM_MEASUREITEM for every entry, through the hook). The cost of an
// operation and the heap in use should be the same at the end as at the start: the counters
// give both for the first and the last tenth of the run, and their ratios.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "bench/running_control.h"
#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"

namespace {

constexpr int kParents = 30;
constexpr int kChildrenEach = 9;  // 30 + 270 = 300 items
constexpr long kOperations = 200'000;
constexpr long kPopupEvery = 250;
constexpr int kTenths = 10;

std::u16string Number(long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

class Soak {
 public:
  explicit Soak(std::uint32_t seed) : random_(seed) {
    for (int p = 0; p < kParents; ++p) {
      const Long parent = control_->AddItem(u"&Top " + Number(p), u"top" + Number(p));
      for (int c = 0; c < kChildrenEach; ++c) AddChild(parent);
    }
    size_ = control_->Count();
  }

  // One random operation; the table has the same number of rows afterwards.
  void Step(long op) {
    const int roll = Pick(100);
    if (roll < 45) {
      Let(1 + Pick(size_));
    } else if (roll < 65) {
      control_->ReplaceItem(Long{1 + Pick(size_)}, ole::Variant(Caption()));
    } else {
      // A child leaves and another one comes, under any parent.
      const Long child = RandomChild();
      control_->RemoveItem(Long{child});
      AddChild(control_->MenuIndex(ole::Variant(u"top" + Number(Pick(kParents)))));
    }
    if (op % kPopupEvery == 0) OpenPopup();
  }

  long Rows() { return control_->Count(); }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  std::u16string Caption() {
    std::u16string caption =
        u"Item &" + std::u16string(static_cast<std::size_t>(1 + Pick(12)), u'x');
    if (Pick(3) == 0)
      caption += u"\tCtrl+" + std::u16string(1, static_cast<char16_t>(u'A' + Pick(26)));
    return caption;
  }

  void AddChild(Long parent) {
    control_->AddItem(Caption(), u"c" + Number(nextKey_++), u"help", 0, parent);
  }

  // A row that is not a top-level one: found by key, since rows move with every removal.
  Long RandomChild() {
    for (;;) {
      const Long index = 1 + Pick(size_);
      if (control_->MenuKey(index).starts_with(u"c")) return index;
    }
  }

  void Let(Long index) {
    const ole::Variant key(index);
    switch (Pick(6)) {
      case 0:
        control_->SetCaption(key, Caption());
        break;
      case 1:
        control_->SetChecked(key, Pick(2) == 0);
        break;
      case 2:
        control_->SetEnabled(key, Pick(2) == 0);
        break;
      case 3:
        control_->SetMenuTag(key, u"tag" + Number(Pick(1000)));
        break;
      case 4:
        control_->SetMenuDefault(key, Pick(8) == 0);
        break;
      default:
        control_->SetHelpText(key, u"help " + Number(Pick(1000)));
        break;
    }
  }

  // What the platform sends before it shows a popup.
  void OpenPopup() {
    const HWND owner = Internals(*control_).State().m_hWndOwner;
    const HMENU popup = control_->hPopupMenu(ole::Variant(u"top" + Number(Pick(kParents))));
    SendMessage(owner, WM_INITMENUPOPUP, static_cast<WPARAM>(popup), 0);
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      MEASUREITEMSTRUCT mis{};
      mis.CtlType = ODT_MENU;
      mis.itemID = static_cast<UINT>(GetMenuItemID(popup, i));
      SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      benchmark::DoNotOptimize(mis.itemWidth);
    }
  }

  bench_support::RunningControl control_;
  std::mt19937 random_;
  Long size_ = 0;
  long nextKey_ = 0;
};

void BM_Soak(benchmark::State& state) {
  for (auto _ : state) {
    Soak soak(20261224);
    double nsPerOp[kTenths] = {};
    double heap[kTenths] = {};
    const long perTenth = kOperations / kTenths;
    for (int t = 0; t < kTenths; ++t) {
      const auto start = std::chrono::steady_clock::now();
      for (long op = t * perTenth; op < (t + 1) * perTenth; ++op) soak.Step(op);
      const auto end = std::chrono::steady_clock::now();
      nsPerOp[t] = std::chrono::duration<double, std::nano>(end - start).count() / perTenth;
      heap[t] = static_cast<double>(HeapInUse());
    }
    if (soak.Rows() != kParents * (1 + kChildrenEach)) state.SkipWithError("the menu changed size");
    state.counters["ns/op first"] = nsPerOp[0];
    state.counters["ns/op last"] = nsPerOp[kTenths - 1];
    state.counters["time last/first"] = nsPerOp[kTenths - 1] / nsPerOp[0];
    state.counters["heap first"] = heap[0];
    state.counters["heap last"] = heap[kTenths - 1];
    state.counters["heap last/first"] = heap[kTenths - 1] / heap[0];
  }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
