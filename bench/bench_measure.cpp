// Measuring every entry of one popup, as the platform does before it shows the popup, for
// popups of 10, 100 and 1,000 items. What the entries of a popup share is worked out once per
// popup, so a popup should cost in proportion to its size (1,000 entries about ten times 100).
// Every benchmark also counts heap allocations per MeasureItem, which should be none once the
// fonts and glyphs are cached.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/running_control.h"
#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_gdi.h"
#include "testhost/desktop/desktop.h"

namespace {

// A form's menu bar with one popup of `items` entries: captions of varied length, a shortcut
// on every third entry, a separator every tenth, and when asked one default (bold) entry.
struct PopupBench {
  explicit PopupBench(int items, bool withDefault = false) {
    const Long file = control->AddItem(u"&File");
    for (int i = 1; i <= items; ++i) {
      std::u16string caption;
      if (i % 10 == 0) {
        caption = u"-";
      } else {
        caption = u"Item &" + std::u16string(static_cast<std::size_t>(i % 7) + 1, u'x');
        if (i % 3 == 0) caption += u"\tCtrl+Shift+" + std::u16string(1, u'A' + i % 26);
      }
      const Long index = control->AddItem(caption, u"", u"", 0, file);
      if (withDefault && i == 2) control->SetMenuDefault(Long{index}, true);
      ids.push_back(control->IDForIndex(Long{index}));
    }
    barId = control->IDForIndex(Long{file});
  }
  // One pass over the popup, as before it opens.
  void MeasureAll() {
    for (Long id : ids) {
      Long width = 0;
      Long height = 0;
      Internals(*control).Measure().MeasureItem(id, width, height);
      benchmark::DoNotOptimize(width);
      benchmark::DoNotOptimize(height);
    }
  }

  bench_support::RunningControl control;
  std::vector<Long> ids;
  Long barId = 0;
};

// range(0): the popup's size; range(1): 1 when one entry is a default item, whose bold font
// is made and deleted by each of its measures.
void BM_MeasurePopup(benchmark::State& state) {
  PopupBench bench(static_cast<int>(state.range(0)), state.range(1) != 0);
  bench.MeasureAll();  // fonts made and glyphs cached before the clock starts
  const long long before = alloc_counter::Total();
  for (auto _ : state) bench.MeasureAll();
  const double measures = static_cast<double>(state.iterations()) * bench.ids.size();
  state.counters["allocs/measure"] =
      benchmark::Counter(static_cast<double>(alloc_counter::Total() - before) / measures);
  state.counters["measures"] = benchmark::Counter(measures, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(static_cast<long long>(measures));
}
BENCHMARK(BM_MeasurePopup)->ArgsProduct({{10, 100, 1000}, {0, 1}});

// One menu-bar entry: its own caption only, no walk of the table.
void BM_MeasureMenuBarItem(benchmark::State& state) {
  PopupBench bench(10);
  Long width = 0;
  Long height = 0;
  Internals(*bench.control).Measure().MeasureItem(bench.barId, width, height);
  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    Internals(*bench.control).Measure().MeasureItem(bench.barId, width, height);
    benchmark::DoNotOptimize(width);
  }
  state.counters["allocs/measure"] = benchmark::Counter(
      static_cast<double>(alloc_counter::Total() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MeasureMenuBarItem);

}  // namespace

BENCHMARK_MAIN();
