// The item model's lookups: the row lookup by ID every measure and draw request makes, key
// resolution, and building a menu of a given size through AddItem (which checks the key and
// hands out IDs through the same lookups). Both lookups are indexed, so they should cost the
// same for any table size, and building should grow with the menu's size; what is left above
// that is the platform's search by command for each parent's submenu.
#include <benchmark/benchmark.h>

#include <string>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"

namespace {

using qelvra::VurIdav;

std::u16string KeyOf(Long i) {
  const std::string digits = std::to_string(i);
  return u"k" + std::u16string(digits.begin(), digits.end());
}

// Top-level entries of 10 children each, the last rows reached last by every scan.
void BuildMenu(VurIdav& control, Long rows) {
  Long parent = 0;
  for (Long i = 0; i < rows; ++i) {
    if (i % 10 == 0) {
      parent = control.AddItem(u"&Top\tCtrl+T", KeyOf(i));
    } else {
      control.AddItem(u"&Child\tCtrl+C", KeyOf(i), u"", 0, parent);
    }
  }
}

void BM_FindItemByLastId(benchmark::State& state) {
  testhost::ResetDesktop();
  const HWND form = testhost::CreateTestWindow({.menuBar = true});
  {
    VurIdav control;
    control.SetFormHandle(form);
    BuildMenu(control, static_cast<Long>(state.range(0)));
    const Long lastId = Internals(control).Model().m_tItems(control.Count()).lMenuId;
    for (auto _ : state) benchmark::DoNotOptimize(Internals(control).Model().FindItemById(lastId));
    control.Clear();
    Internals(control).Model().DestroyCreatedMenus(0);
  }
  testhost::DestroyWindow(form);
}
BENCHMARK(BM_FindItemByLastId)->Arg(20)->Arg(100)->Arg(500);

void BM_MenuIndexOfLastKey(benchmark::State& state) {
  testhost::ResetDesktop();
  VurIdav control;
  BuildMenu(control, static_cast<Long>(state.range(0)));
  const ole::Variant key(control.MenuKey(control.Count()));
  for (auto _ : state) benchmark::DoNotOptimize(control.MenuIndex(key));
}
BENCHMARK(BM_MenuIndexOfLastKey)->Arg(20)->Arg(100)->Arg(500);

void BM_BuildMenu(benchmark::State& state) {
  testhost::ResetDesktop();
  const HWND form = testhost::CreateTestWindow({.menuBar = true});
  for (auto _ : state) {
    VurIdav control;
    control.SetFormHandle(form);
    BuildMenu(control, static_cast<Long>(state.range(0)));
    state.PauseTiming();
    // Empty the bar (its entries take the popups with them) so it does not grow across runs.
    while (GetMenuItemCount(GetMenu(form)) > 0) DeleteMenu(GetMenu(form), 0, MF_BYPOSITION);
    control.Clear();
    Internals(control).Model().DestroyCreatedMenus(0);
    state.ResumeTiming();
  }
  testhost::DestroyWindow(form);
}
BENCHMARK(BM_BuildMenu)->Arg(20)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
