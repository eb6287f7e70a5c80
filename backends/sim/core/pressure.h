// The stand-in's side of the pressure a test plays (backend_state.h): every creation of a kind
// the library makes asks here first whether it must fail.
#pragma once

#include "backends/sim/backend_state.h"

namespace sim {

using Creation = qelvra::simbackend::Creation;

// Counts the call, and answers whether it must fail.
bool CreationRefused(Creation kind) noexcept;

}  // namespace sim
