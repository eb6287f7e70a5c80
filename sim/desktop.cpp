/*
 * Empties the handle table before running the registered subsystem resets.
 */
#include "sim/desktop.h"

#include "sim/handles.h"

namespace sim {

void ResetDesktop() {
  HandleTable& table = HandleTable::Instance();
  table.Clear();
  table.RunResets();
}

}  // namespace sim
