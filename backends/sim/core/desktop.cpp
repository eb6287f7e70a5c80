#include "testhost/host/desktop.h"

#include "backends/sim/core/handles.h"

namespace sim {

void ResetDesktop() {
  HandleTable& table = HandleTable::Instance();
  table.Clear();
  table.RunResets();
}

}  // namespace sim
