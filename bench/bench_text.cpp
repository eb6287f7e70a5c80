// DrawText of a menu caption on a memory DC in the menu font: drawn, and measured with
// DT_CALCRECT as MeasureItem does. Heap allocations are counted by replacing operator new;
// once the glyphs are cached a call must make none ("allocs/call" counter).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/testhost/host/desktop.h"
#include "qelvra10/testhost/host/settings.h"

namespace {

class MenuDc {
 public:
  MenuDc() {
    sim::ResetDesktop();
    dc_ = CreateCompatibleDC(0);
    bm_ = CreateCompatibleBitmap(dc_, 200, 22);
    oldBm_ = SelectObject(dc_, bm_);
    const LOGFONT lf = sim::MakeLogFont(u"Tahoma", -11);
    font_ = CreateFontIndirect(&lf);
    oldFont_ = SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~MenuDc() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBm_);
    DeleteObject(font_);
    DeleteObject(bm_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bm_;
  HFONT font_;
  HGDIOBJ oldBm_, oldFont_;
};

constexpr const char16_t* kCaption = u"&Save As...";

void Run(benchmark::State& state, UINT format) {
  MenuDc menu;
  RECT warm{26, 4, 200, 22};
  DrawText(menu.dc(), kCaption, -1, &warm, format);  // caches the glyphs
  const long before = alloc_counter::Total();
  for (auto _ : state) {
    RECT r = format & DT_CALCRECT ? RECT{0, 0, 0, 0} : RECT{26, 4, 200, 22};
    benchmark::DoNotOptimize(DrawText(menu.dc(), kCaption, -1, &r, format));
  }
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(alloc_counter::Total() - before) /
                         static_cast<double>(state.iterations()));
}

void BM_DrawTextMenuCaption(benchmark::State& state) {
  Run(state, 0);
}
void BM_DrawTextCalcRectMenuCaption(benchmark::State& state) {
  Run(state, DT_CALCRECT);
}

}  // namespace

BENCHMARK(BM_DrawTextMenuCaption);
BENCHMARK(BM_DrawTextCalcRectMenuCaption);

BENCHMARK_MAIN();
