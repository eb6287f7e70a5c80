#include "testhost/host/atoms.h"

#include "backends/sim/core/atoms.h"
#include "backends/sim/core/window.h"

namespace sim {

std::vector<std::u16string> WindowPropertyNames(HWND hWnd) {
  const Window* window = FindWindow(hWnd);
  return window != nullptr ? window->properties.Names() : std::vector<std::u16string>{};
}

bool GlobalAtomExists(std::u16string_view name) {
  return AtomTable::Instance().Find(name) != 0;
}

int GlobalAtomsInUse() {
  return static_cast<int>(AtomTable::Instance().InUse());
}

unsigned AddGlobalAtom(std::u16string_view name) {
  return AtomTable::Instance().Add(name);
}

void DeleteGlobalAtom(unsigned atom) {
  if (atom <= 0xFFFF) AtomTable::Instance().Release(static_cast<Atom>(atom));
}

}  // namespace sim
