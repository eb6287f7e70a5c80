/*
 * Forwards questions about window property names and global atoms, and the adding and deleting of
 * atoms, to the simulated backend, which holds all the state.
 */
#include "testhost/desktop/atoms.h"

#include "backends/sim/backend_state.h"

namespace testhost {

namespace sb = qelvra::simbackend;

std::vector<std::u16string> WindowPropertyNames(HWND hWnd) {
  return sb::WindowPropertyNames(hWnd);
}

bool GlobalAtomExists(std::u16string_view name) {
  return sb::GlobalAtomExists(name);
}

int GlobalAtomsInUse() {
  return sb::GlobalAtomsInUse();
}

unsigned AddGlobalAtom(std::u16string_view name) {
  return sb::AddGlobalAtom(name);
}

void DeleteGlobalAtom(unsigned atom) {
  sb::DeleteGlobalAtom(atom);
}

}  // namespace testhost
