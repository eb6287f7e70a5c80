// Painting a 20-entry popup, every DrawItem request of one open, in each highlight style, beside
// a lower bound that makes the same pixel fills, edges, glyph copies and icon copies straight
// on the DC without the menu logic (no table lookup, no state tests, no brush per fill, no
// bold font per request). Every benchmark also counts heap allocations per request.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/popup_entries.h"
#include "bench/running_control.h"
#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/resources/identity.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/desktop.h"

namespace {

using qelvra::cspHighlightXP;

using bench_support::EntrySpec;
using bench_support::kEntries;
using bench_support::kEntryCount;

// The popup of one open: measured once, then painted entry by entry on its own surface.
struct DrawBench {
  explicit DrawBench(Long style)
      : control([style](testhost::PropertyBag& saved) {
          saved.Store(u"HighlightStyle", ole::Variant(style));
          saved.Store(u"HighlightCheckedItems", ole::Variant(true));
          saved.Store(u"TickIconIndex", ole::Variant(static_cast<Long>(testhost::kIconTick)));
        }) {
    images = testhost::MakeDemoImageList();
    control->SetImageList(ole::Variant(static_cast<Long>(images)));

    const Long file = control->AddItem(u"&File");
    Long y = 3, width = 0;
    for (const EntrySpec& e : kEntries) {
      const Long row = control->AddItem(e.caption, u"", u"", 0, file, e.icon, e.checked, e.enabled);
      Long w = 0, h = 0;
      Internals(*control).Measure().MeasureItem(control->IDForIndex(Long{row}), w, h);
      width = std::max(width, w);
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_MENU;
      dis.itemID = static_cast<UINT>(control->IDForIndex(Long{row}));
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (e.checked ? ODS_CHECKED : 0) | (e.enabled ? 0 : ODS_GRAYED);
      dis.rcItem = RECT{3, y, 0, y + h};
      records.push_back(dis);
      y += h;
    }
    const HDC screen = GetDC(0);
    surface = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width + 6, y + 3);
    ReleaseDC(0, screen);
    oldBitmap = SelectObject(surface, bitmap);
    const LOGFONT menu = MenuFont();
    platformFont = CreateFontIndirect(&menu);
    oldFont = SelectObject(surface, platformFont);
    for (DRAWITEMSTRUCT& dis : records) {
      dis.hDC = surface;
      dis.rcItem.right = 3 + width;
    }
    // The second entry is the one under the mouse.
    records[1].itemState |= ODS_SELECTED;
  }
  ~DrawBench() {
    SelectObject(surface, oldFont);
    DeleteObject(platformFont);
    SelectObject(surface, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(surface);
    // The image list is the host's: it goes after the control has let go of it.
    Internals(*control).Render().m_hImageList = 0;
    ImageList_Destroy(images);
  }
  static LOGFONT MenuFont() {
    NONCLIENTMETRICS ncm;
    ncm.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0);
    return ncm.lfMenuFont;
  }
  void PaintAll() {
    for (const DRAWITEMSTRUCT& dis : records) control->DrawItem(dis);
  }

  bench_support::RunningControl control;
  HIMAGELIST images = 0;
  std::vector<DRAWITEMSTRUCT> records;
  HDC surface = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ oldBitmap = 0;
  HFONT platformFont = 0;
  HGDIOBJ oldFont = 0;
};

void Report(benchmark::State& state, long long allocs, double requests) {
  state.counters["allocs/request"] = benchmark::Counter(static_cast<double>(allocs) / requests);
  state.SetItemsProcessed(static_cast<long long>(requests));
}

// range(0): the highlight style.
void BM_DrawPopup(benchmark::State& state) {
  DrawBench bench(static_cast<Long>(state.range(0)));
  bench.PaintAll();  // glyphs rendered and cached before the clock starts
  const long long before = alloc_counter::Total();
  for (auto _ : state) bench.PaintAll();
  Report(state, alloc_counter::Total() - before,
         static_cast<double>(state.iterations()) * kEntryCount);
}
BENCHMARK(BM_DrawPopup)->ArgName("style")->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The same popup's pixels without the menu logic: per entry one background fill with the
// system brush, the icon column and highlight fills where the standard style makes them, the
// XP box's three fills, the etched edges, the check box edge and fill, the caption and
// shortcut glyphs (twice for a disabled entry) and the icon or tick copy, at fixed places.
void BM_DrawPopupLowerBound(benchmark::State& state) {
  const Long style = static_cast<Long>(state.range(0));
  DrawBench bench(style);
  bench.PaintAll();
  const HDC dc = bench.surface;
  const Long H = Internals(*bench.control).Render().m_lItemHeight;
  const HBRUSH menu = GetSysColorBrush(COLOR_MENU);
  const HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
  const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  // Made once here; the painter makes one per fill and per disabled icon, as it must.
  const HBRUSH pattern = CreatePatternBrush(Internals(*bench.control).Render().m_hCheckedPattern);
  const HICON disabledIcon = ImageList_GetIcon(bench.images, testhost::kIconPaste, ILD_NORMAL);
  const HBRUSH border = CreateSolidBrush(static_cast<COLORREF>(bench.control->BorderColor()));
  const HBRUSH inside = CreateSolidBrush(static_cast<COLORREF>(bench.control->HighlightColor()));
  const HBRUSH shadow = CreateSolidBrush(static_cast<COLORREF>(bench.control->ShadowColor()));
  SetBkMode(dc, TRANSPARENT);

  struct Op {
    DRAWITEMSTRUCT dis;
    std::u16string caption, shortcut;
    Long icon;
    bool separator, disabled, selected, checked;
  };
  std::vector<Op> ops;
  for (int i = 0; i < kEntryCount; ++i) {
    const std::u16string text = kEntries[i].caption;
    const auto tab = text.find(u'\t');
    Op op{bench.records[static_cast<std::size_t>(i)],
          text.substr(0, tab),
          tab == std::u16string::npos ? u"" : text.substr(tab + 1),
          kEntries[i].icon,
          text == u"-",
          !kEntries[i].enabled,
          (bench.records[static_cast<std::size_t>(i)].itemState & ODS_SELECTED) != 0,
          kEntries[i].checked};
    ops.push_back(std::move(op));
  }
  const Long column = 32 + 120 + 8;  // a fixed shortcut column: the logic is what is left out
  const HIMAGELIST images = bench.images;

  const long long before = alloc_counter::Total();
  for (auto _ : state) {
    for (const Op& op : ops) {
      RECT r = op.dis.rcItem;
      if (op.separator) {
        RECT line{r.left, r.top + 2, r.right, r.top + 4};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        continue;
      }
      RECT text{r.left + 26, r.top + 3, r.right, r.bottom};
      if (op.disabled) {
        RECT light = text;
        light.left += 1;
        light.top += 1;
        DrawText(dc, op.caption.data(), static_cast<int>(op.caption.size()), &light, 0);
        DrawText(dc, op.caption.data(), static_cast<int>(op.caption.size()), &text, 0);
      } else {
        const bool bar = op.selected && style == 0;
        if (op.icon >= 0 || op.checked) {
          RECT iconColumn{r.left, r.top, r.left + H - 1, r.bottom};
          FillRect(dc, &iconColumn, menu);
          r.left += H;
        }
        FillRect(dc, &r, bar ? highlight : menu);
        DrawText(dc, op.caption.data(), static_cast<int>(op.caption.size()), &text, 0);
        if (op.selected && style == cspHighlightXP) {
          RECT box = op.dis.rcItem;
          RECT s{box.left + 3, box.top + 3, box.right, box.bottom};
          FillRect(dc, &s, shadow);
          RECT b{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
          FillRect(dc, &b, border);
          RECT in{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
          FillRect(dc, &in, inside);
          DrawText(dc, op.caption.data(), static_cast<int>(op.caption.size()), &text, 0);
        }
        if (op.selected && style == 1) {
          RECT edge{op.dis.rcItem.left, op.dis.rcItem.top, op.dis.rcItem.right - 1,
                    op.dis.rcItem.bottom};
          DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
        }
      }
      if (!op.shortcut.empty()) {
        RECT sc = text;
        sc.left = column;
        DrawText(dc, op.shortcut.data(), static_cast<int>(op.shortcut.size()), &sc, 0);
      }
      const Long L = op.dis.rcItem.left, T = op.dis.rcItem.top;
      if (op.checked && style == cspHighlightXP) {
        RECT b{L + 1, T + 1, L + H, T + H};
        FillRect(dc, &b, border);
        RECT in{L + 2, T + 2, L + H - 1, T + H - 1};
        FillRect(dc, &in, inside);
      } else if (op.checked) {
        RECT box{L, T + 2, L + H - 1, T + H};
        DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
        RECT in{L + 1, T + 3, L + H - 3, T + H - 2};
        FillRect(dc, &in, op.selected ? face : pattern);
        ImageList_Draw(images, testhost::kIconTick, dc, L + 3, T + 4, ILD_TRANSPARENT);
      }
      if (op.icon >= 0 && op.disabled)
        DrawState(dc, 0, nullptr, disabledIcon, 0, L + 3, T + 4, 16, 16, DST_ICON | DSS_DISABLED);
      else if (op.icon >= 0)
        ImageList_Draw(images, op.icon, dc, L + 3, T + 4, ILD_TRANSPARENT);
    }
  }
  Report(state, alloc_counter::Total() - before,
         static_cast<double>(state.iterations()) * kEntryCount);
  DestroyIcon(disabledIcon);
  DeleteObject(pattern);
  DeleteObject(border);
  DeleteObject(inside);
  DeleteObject(shadow);
}
BENCHMARK(BM_DrawPopupLowerBound)->ArgName("style")->Arg(0)->Arg(1)->Arg(2);

// One entry of the popup drawn again and again, one case per platform object a request must
// make and delete: a brush per pattern or colour-property fill, an icon per disabled image,
// the bold font of a default entry. None of them may allocate once the stand-in is warm.
// range(0): the entry (0-based); range(1): the style; range(2): 1 to make it the default item.
void BM_DrawEntry(benchmark::State& state) {
  DrawBench bench(static_cast<Long>(state.range(1)));
  const auto entry = static_cast<std::size_t>(state.range(0));
  if (state.range(2) != 0) bench.control->SetMenuDefault(static_cast<Long>(entry + 2), true);
  const DRAWITEMSTRUCT dis = bench.records[entry];
  bench.control->DrawItem(dis);
  const long long before = alloc_counter::Total();
  for (auto _ : state) bench.control->DrawItem(dis);
  Report(state, alloc_counter::Total() - before, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DrawEntry)
    ->ArgNames({"entry", "style", "default"})
    ->Args({0, 0, 0})   // plain entry with shortcut
    ->Args({1, 0, 0})   // selected, icon, standard bar and raised button
    ->Args({1, 1, 0})   // selected, button edge
    ->Args({1, 2, 0})   // selected XP box: three brushes
    ->Args({1, 3, 0})   // selected native entry: the menu theme's parts
    ->Args({4, 0, 0})   // separator
    ->Args({7, 0, 0})   // disabled with icon: one icon for the disabled look
    ->Args({16, 0, 0})  // checked with the pattern: one pattern brush
    ->Args({0, 0, 1});  // default: one bold font

}  // namespace

BENCHMARK_MAIN();
