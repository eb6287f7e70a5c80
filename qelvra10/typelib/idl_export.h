// The type library written out as IDL text: what a host's tools show for Qelvra10, and what a
// Windows build compiles into the library's type-library resource.
#pragma once

#include <string>

#include "qelvra10/typelib/type_library.h"

namespace qelvra::typelib {

// The whole library as IDL (UTF-8, "\n" line ends): forward declarations, the enumerations,
// the interfaces with every entry, then the classes, each in the library's order.
std::string ExportIdl(const TypeLibrary& lib = Library());

}  // namespace qelvra::typelib
