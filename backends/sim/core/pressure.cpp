/*
 * Counts creations by kind and makes chosen ones fail. FailCreation turns a position relative to
 * now into an absolute call number, which CreationRefused compares with the running count.
 * EndPressure lifts the failures but keeps the counts; a reset of the handle table clears both.
 */
#include "backends/sim/core/pressure.h"

#include "backends/sim/core/handles.h"

namespace sim {
namespace {

constexpr int kKinds = static_cast<int>(Creation::Count_);
struct PressureState {
  int calls[kKinds] = {};
  int failAt[kKinds] = {};  // the call number that fails; 0 none
  bool andLater[kKinds] = {};
};
PressureState& Pressure() noexcept {
  static PressureState state;
  return state;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { Pressure() = PressureState{}; });
  return true;
}();

}  // namespace

bool CreationRefused(Creation kind) noexcept {
  PressureState& state = Pressure();
  const int k = static_cast<int>(kind);
  const int call = ++state.calls[k];
  const int at = state.failAt[k];
  return at != 0 && (call == at || (state.andLater[k] && call > at));
}

}  // namespace sim

namespace qelvra::simbackend {

void FailCreation(Creation kind, int nth, bool andLater) {
  auto& state = sim::Pressure();
  const int k = static_cast<int>(kind);
  // With 5 calls counted, nth 2 stores 7: the second creation from now fails. Zero or less disarms
  // the kind.
  state.failAt[k] = nth > 0 ? state.calls[k] + nth : 0;
  state.andLater[k] = andLater;
}

void EndPressure() {
  auto& state = sim::Pressure();
  for (int k = 0; k < sim::kKinds; ++k) {
    state.failAt[k] = 0;
    state.andLater[k] = false;
  }
}

int CreationCalls(Creation kind) {
  return sim::Pressure().calls[static_cast<int>(kind)];
}

}  // namespace qelvra::simbackend
