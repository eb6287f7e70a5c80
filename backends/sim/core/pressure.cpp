#include "backends/sim/core/pressure.h"

#include "backends/sim/core/handles.h"

namespace sim {
namespace {

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { Pressure() = PressureState{}; });
  return true;
}();

}  // namespace

PressureState& Pressure() noexcept {
  static PressureState state;
  return state;
}

bool CreationRefused(Creation kind) noexcept {
  PressureState& state = Pressure();
  const int k = static_cast<int>(kind);
  const int call = ++state.calls[k];
  const int at = state.failAt[k];
  return at != 0 && (call == at || (state.andLater[k] && call > at));
}

}  // namespace sim
