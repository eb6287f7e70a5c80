// The stand-in's side of the pressure a test plays (testhost/host/pressure.h): every creation
// of a kind the library makes asks here first whether it must fail.
#pragma once

#include "testhost/host/pressure.h"

namespace sim {

// Counts the call, and answers whether it must fail.
bool CreationRefused(Creation kind) noexcept;

struct PressureState {
  int calls[static_cast<int>(Creation::Count_)] = {};
  int failAt[static_cast<int>(Creation::Count_)] = {};  // the call number that fails; 0 none
  bool andLater[static_cast<int>(Creation::Count_)] = {};
};
PressureState& Pressure() noexcept;

}  // namespace sim
