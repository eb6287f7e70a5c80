// The reference of the published interfaces as Markdown, written from the type library's own
// description: every class, interface, member, event and enumeration with its identity,
// parameters, help string and the errors it raises. docs/reference.md is this text.
#pragma once

#include <string>

#include "qelvra10/typelib/type_library.h"

namespace qelvra::typelib {

// UTF-8, "\n" line ends.
std::string ExportReference(const TypeLibrary& lib = Library());

}  // namespace qelvra::typelib
