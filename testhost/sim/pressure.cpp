#include "testhost/host/pressure.h"

#include "backends/sim/core/pressure.h"

namespace sim {

void FailCreation(Creation kind, int nth, bool andLater) {
  PressureState& state = Pressure();
  const int k = static_cast<int>(kind);
  state.failAt[k] = nth > 0 ? state.calls[k] + nth : 0;
  state.andLater[k] = andLater;
}

void EndPressure() {
  PressureState& state = Pressure();
  for (int k = 0; k < static_cast<int>(Creation::Count_); ++k) {
    state.failAt[k] = 0;
    state.andLater[k] = false;
  }
}

int CreationCalls(Creation kind) {
  return Pressure().calls[static_cast<int>(kind)];
}

}  // namespace sim
