// DrawText of a menu caption on a memory DC in the menu font: drawn, and measured with
// DT_CALCRECT as MeasureItem does. Heap allocations are counted by replacing operator new;
// once the glyphs are cached a Latin caption must make none ("allocs/call" counter). An
// Arabic caption is ordered and shaped on every call, which shows in both figures.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "qelvra10/platform/win_gdi.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/settings.h"

namespace {

class MenuDc {
 public:
  MenuDc() {
    testhost::ResetDesktop();
    // A bitmap of the screen's kind: one made for the new memory DC would be monochrome.
    const HDC screen = GetDC(0);
    dc_ = CreateCompatibleDC(screen);
    bm_ = CreateCompatibleBitmap(screen, 200, 22);
    ReleaseDC(0, screen);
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
constexpr const char16_t* kArabicCaption = u"&\u062D\u0641\u0638 \u0628\u0627\u0633\u0645...";

void Run(benchmark::State& state, UINT format, const char16_t* caption = kCaption) {
  MenuDc menu;
  RECT warm{26, 4, 200, 22};
  DrawText(menu.dc(), caption, -1, &warm, format);  // caches the glyphs
  const long before = alloc_counter::Total();
  for (auto _ : state) {
    RECT r = format & DT_CALCRECT ? RECT{0, 0, 0, 0} : RECT{26, 4, 200, 22};
    benchmark::DoNotOptimize(DrawText(menu.dc(), caption, -1, &r, format));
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
void BM_DrawTextArabicMenuCaption(benchmark::State& state) {
  Run(state, 0, kArabicCaption);
}
void BM_DrawTextCalcRectArabicMenuCaption(benchmark::State& state) {
  Run(state, DT_CALCRECT, kArabicCaption);
}

}  // namespace

BENCHMARK(BM_DrawTextMenuCaption);
BENCHMARK(BM_DrawTextCalcRectMenuCaption);
BENCHMARK(BM_DrawTextArabicMenuCaption);
BENCHMARK(BM_DrawTextCalcRectArabicMenuCaption);

BENCHMARK_MAIN();
