// What the type library tells a reader about each published member besides its signature:
// the help string object browsers show, and the automation errors it raises. Kept apart from
// the signatures in type_library.cpp so that each reads as one list.
#pragma once

#include "qelvra10/typelib/type_library.h"

namespace qelvra::typelib {

// Fills in the help strings and raised errors of the library's classes, interfaces, members
// and enumerations. A member the tables do not name keeps what it has.
void AddMemberHelp(TypeLibrary& lib);

}  // namespace qelvra::typelib
