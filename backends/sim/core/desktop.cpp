/*
 * Resets the desktop through the shared handle table and answers platform queries with constants.
 */
#include "qelvra10/testhost/host/desktop.h"

#include "qelvra10/backends/sim/core/handles.h"

namespace sim {

void ResetDesktop() {
  HandleTable& table = HandleTable::Instance();
  // Goes first, so object destructors run before any subsystem state is reset.
  table.Clear();
  table.RunResets();
}

bool PlatformIsWine() {
  return false;
}

int PlatformObjectCount(PlatformObjects) {
  return -1;
}

}  // namespace sim
