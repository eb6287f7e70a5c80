// The seam under the Windows test host's atoms and foreign procedures (atoms.cpp,
// foreign_procedure.cpp): the platform's global atom table, a window's property names, and a
// procedure of the platform's own put on top of a window through the platform's own
// SetWindowLongPtr. Includes neither side, as host_system.h.
#pragma once

#include <string>
#include <vector>

#include "testhost/win/host_system.h"

namespace qelvra::hostsys {

// The window's property names, less the platform's own; false for a handle that is no window.
bool PropertyNames(Handle hwnd, std::vector<std::u16string>* names);
bool GlobalAtomFound(const char16_t* name);
// String atoms in use: the numbers 0xC000 to 0xFFFF that have a name.
int GlobalAtomCount();
unsigned GlobalAtomAdd(const char16_t* name);
void GlobalAtomDelete(unsigned atom);

// A procedure of the platform's own on top of the window, which counts the messages it sees
// and hands each on to the procedure it found (CallWindowProcW); false when the window
// refuses. Restore puts back the procedure it found, as its owner would.
bool InstallForeignProc(Handle hwnd);
bool RestoreForeignProc(Handle hwnd);
// Whether the foreign procedure is the window's procedure now.
bool ForeignProcOnTop(Handle hwnd);
// Messages it saw on the window since it was installed; -1 for a window it is not on.
int ForeignProcMessages(Handle hwnd);

}  // namespace qelvra::hostsys
