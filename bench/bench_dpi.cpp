// A 20-entry popup measured and painted at 96 and at 192 DPI (range(0)). At 192 every entry
// has four times the pixels; the cost per pixel painted should stay within a tenth of 96's,
// and neither measuring nor painting may allocate. The counters: allocations per request, and
// the pixels of the popup covered per second (its area once per pass).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/popup_entries.h"
#include "bench/running_control.h"
#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/monitors.h"

namespace {

using bench_support::kEntries;
using bench_support::kEntryCount;

// The XP style, icons at 16 and 32 pixels, the owner window at the scale.
struct ScaledPopup {
  explicit ScaledPopup(UINT dpi)
      : control([](testhost::PropertyBag& saved) {
          saved.Store(u"HighlightStyle", ole::Variant(static_cast<Long>(qelvra::cspHighlightXP)));
          saved.Store(u"TickIconIndex", ole::Variant(static_cast<Long>(testhost::kIconTick)));
        }) {
    testhost::SetWindowDpi(control->FormHandle(), dpi);
    small = testhost::MakeDemoImageList(16);
    large = testhost::MakeDemoImageList(32);
    control->SetImageList(ole::Variant(static_cast<Long>(small)));
    control->AddImageList(ole::Variant(static_cast<Long>(large)));
    const Long file = control->AddItem(u"&File");
    for (const auto& e : kEntries) {
      const Long row = control->AddItem(e.caption, u"", u"", 0, file, e.icon, e.checked, e.enabled);
      ids.push_back(control->IDForIndex(Long{row}));
    }
    Long y = 3, width = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      Long w = 0, h = 0;
      qelvra::Internals(*control).Measure().MeasureItem(ids[i], w, h);
      width = std::max(width, w);
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_MENU;
      dis.itemID = static_cast<UINT>(ids[i]);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState =
          (kEntries[i].checked ? ODS_CHECKED : 0) | (kEntries[i].enabled ? 0 : ODS_GRAYED);
      dis.rcItem = RECT{3, y, 3 + width, y + h};
      records.push_back(dis);
      y += h;
    }
    const HDC screen = GetDC(0);
    surface = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width + 6, y + 3);
    ReleaseDC(0, screen);
    oldBitmap = SelectObject(surface, bitmap);
    for (DRAWITEMSTRUCT& dis : records) {
      dis.hDC = surface;
      dis.rcItem.right = 3 + width;
    }
    records[1].itemState |= ODS_SELECTED;
    pixels = static_cast<double>(width) * static_cast<double>(y - 3);
  }
  ~ScaledPopup() {
    SelectObject(surface, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(surface);
    ImageList_Destroy(small);
    ImageList_Destroy(large);
  }
  void MeasureAll() {
    for (Long id : ids) {
      Long w = 0, h = 0;
      qelvra::Internals(*control).Measure().MeasureItem(id, w, h);
      benchmark::DoNotOptimize(w);
    }
  }
  void PaintAll() {
    for (const DRAWITEMSTRUCT& dis : records) control->DrawItem(dis);
  }

  bench_support::RunningControl control;
  HIMAGELIST small = 0, large = 0;
  std::vector<Long> ids;
  std::vector<DRAWITEMSTRUCT> records;
  HDC surface = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ oldBitmap = 0;
  double pixels = 0;
};

void Report(benchmark::State& state, const ScaledPopup& popup, long long allocs) {
  const double passes = static_cast<double>(state.iterations());
  state.counters["allocs/request"] =
      benchmark::Counter(static_cast<double>(allocs) / (passes * kEntryCount));
  state.counters["pixels"] = benchmark::Counter(popup.pixels);
  // Pixels of the popup covered per second: at 192 DPI at least 1 / 1.1 of 96's.
  state.counters["pixels/s"] =
      benchmark::Counter(popup.pixels * passes, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(static_cast<long long>(passes * kEntryCount));
}

void BM_MeasurePopupAtDpi(benchmark::State& state) {
  ScaledPopup popup(static_cast<UINT>(state.range(0)));
  popup.MeasureAll();
  const long long before = alloc_counter::Total();
  for (auto _ : state) popup.MeasureAll();
  Report(state, popup, alloc_counter::Total() - before);
}
BENCHMARK(BM_MeasurePopupAtDpi)->ArgName("dpi")->Arg(96)->Arg(192);

void BM_DrawPopupAtDpi(benchmark::State& state) {
  ScaledPopup popup(static_cast<UINT>(state.range(0)));
  popup.PaintAll();  // glyphs rendered and cached before the clock starts
  const long long before = alloc_counter::Total();
  for (auto _ : state) popup.PaintAll();
  Report(state, popup, alloc_counter::Total() - before);
}
BENCHMARK(BM_DrawPopupAtDpi)->ArgName("dpi")->Arg(96)->Arg(192);

}  // namespace

BENCHMARK_MAIN();
