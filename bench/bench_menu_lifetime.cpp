// Long seeded runs of public calls on a control that took over a designed form, the menu rules
// checked after every call (testhost/apps/menu_call_sequence.h); the form-menu tests run a few
// hundred calls per seed, this runs thousands per seed, a new seed per iteration. A run that
// breaks a rule, or leaves a platform object alive once the control and the form are gone,
// stops the benchmark with the fault.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "testhost/apps/designed_form.h"
#include "testhost/apps/menu_call_sequence.h"
#include "testhost/desktop/desktop.h"

namespace {

void BM_MenuCallSequence(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  std::uint32_t seed = 1000;
  for (auto _ : state) {
    testhost::ResetDesktop();
    testhost::SetMessageTraceEnabled(false);
    std::shared_ptr<testhost::HostForm> form =
        testhost::HostForm::Create(sample::DesignedMenuForm());
    std::shared_ptr<testhost::ControlSite> site;
    std::unique_ptr<qelvra::VurIdav> control = sample::LoadControlOn(form, site);
    const std::string fault = sample::RunMenuCallSequence(*control, form, seed++, calls);
    control.reset();
    form.reset();
    site.reset();
    std::string leftover;
    for (int kind = 0; kind < static_cast<int>(testhost::ObjectKind::Count_); ++kind) {
      if (testhost::LiveCount(static_cast<testhost::ObjectKind>(kind)) != 0) {
        leftover = "objects of kind " + std::to_string(kind) + " left alive, seed " +
                   std::to_string(seed - 1);
      }
    }
    testhost::ResetDesktop();
    if (!fault.empty() || !leftover.empty()) {
      state.SkipWithError((fault.empty() ? leftover : fault).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_MenuCallSequence)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
