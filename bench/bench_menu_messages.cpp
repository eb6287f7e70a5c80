// The owner messages as the platform sends them to a form whose control was loaded at run
// time: one measure request, one draw request and one highlight, each through the window's
// hook and the control's handler. Every benchmark counts heap allocations per message; measure
// and draw requests should make none once fonts and glyphs are cached, including the brushes
// a request makes and frees (BM_StandInSolidBrush shows what one costs the stand-in).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/apps/sample_editor.h"
#include "testhost/desktop/desktop.h"

namespace {

// The sample editor on a fresh desktop, with the message trace off so the desktop itself
// does not allocate per message.
struct Running {
  Running()
      : editor((testhost::ResetDesktop(), testhost::SetMessageTraceEnabled(false), Long{2})) {}
  ~Running() { testhost::SetMessageTraceEnabled(true); }
  Long Id(const char16_t* key) { return editor.Control().IDForIndex(ole::Variant(key)); }
  sample::SampleEditor editor;
};

void Report(benchmark::State& state, long long before) {
  state.counters["allocs/msg"] =
      benchmark::Counter(static_cast<double>(alloc_counter::Total() - before) /
                         static_cast<double>(state.iterations()));
}

void BM_MeasureItemMessage(benchmark::State& state) {
  Running run;
  MEASUREITEMSTRUCT record{ODT_MENU, 0, static_cast<UINT>(run.Id(u"file.save")), 0, 0, 0};
  SendMessage(run.editor.Form(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&record));
  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        SendMessage(run.editor.Form(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&record)));
  }
  Report(state, before);
}
BENCHMARK(BM_MeasureItemMessage);

void BM_DrawItemMessage(benchmark::State& state) {
  Running run;
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 24);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT record{};
  record.CtlType = ODT_MENU;
  record.itemID = static_cast<UINT>(run.Id(u"file.save"));
  record.itemAction = ODA_SELECT;
  record.itemState = state.range(0) != 0 ? ODS_SELECTED : 0;
  record.hwndItem = run.editor.Popup(u"file");
  record.hDC = dc;
  record.rcItem = RECT{0, 0, 200, 22};
  SendMessage(run.editor.Form(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&record));
  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        SendMessage(run.editor.Form(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&record)));
  }
  Report(state, before);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
BENCHMARK(BM_DrawItemMessage)->Arg(0)->Arg(1)->ArgName("selected");

// What one solid brush costs the stand-in itself: the framed highlight makes three per
// request (shadow, frame, inside), as the platform's brushes are made and freed per fill.
void BM_StandInSolidBrush(benchmark::State& state) {
  testhost::ResetDesktop();
  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    benchmark::DoNotOptimize(brush);
    DeleteObject(brush);
  }
  Report(state, before);
}
BENCHMARK(BM_StandInSolidBrush);

void BM_MenuSelectMessage(benchmark::State& state) {
  Running run;
  const WPARAM wParam = MAKELONG(static_cast<WORD>(run.Id(u"file.save")), MF_OWNERDRAW);
  const LPARAM menu = run.editor.Popup(u"file");
  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SendMessage(run.editor.Form(), WM_MENUSELECT, wParam, menu));
  }
  Report(state, before);
}
BENCHMARK(BM_MenuSelectMessage);

}  // namespace

BENCHMARK_MAIN();
