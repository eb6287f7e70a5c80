/*
 * Resets the desktop, objects first and registered subsystem state after, and answers two platform
 * queries with constants.
 */
#include "testhost/host/desktop.h"

#include "backends/sim/core/handles.h"

namespace sim {

void ResetDesktop() {
  HandleTable& table = HandleTable::Instance();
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
