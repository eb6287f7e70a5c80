// The platform's global atom table and a window's property names, for the test host on
// Windows.
#include "testhost/desktop/atoms.h"

#include "testhost/win/host_system_atoms.h"

namespace testhost {

namespace hs = qelvra::hostsys;

std::vector<std::u16string> WindowPropertyNames(HWND hWnd) {
  std::vector<std::u16string> names;
  hs::PropertyNames(static_cast<hs::Handle>(hWnd), &names);
  return names;
}

bool GlobalAtomExists(std::u16string_view name) {
  return hs::GlobalAtomFound(std::u16string(name).c_str());
}

int GlobalAtomsInUse() {
  return hs::GlobalAtomCount();
}

unsigned AddGlobalAtom(std::u16string_view name) {
  return hs::GlobalAtomAdd(std::u16string(name).c_str());
}

void DeleteGlobalAtom(unsigned atom) {
  hs::GlobalAtomDelete(atom);
}

}  // namespace testhost
