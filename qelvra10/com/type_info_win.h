// The module's type library and what the server reads of it.
#pragma once

#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// The type library embedded in this module (resource 1), loaded once; null when it cannot be.
ITypeLib* EmbeddedTypeLibrary();
// The type information of the library entry with that GUID; the caller releases it.
HRESULT TypeInfoOf(REFGUID guid, ITypeInfo** info);
// A parameter's automation type, aliases and enumerations resolved: an interface pointer is
// VT_DISPATCH (or VT_UNKNOWN) by value, a pointer to anything else a by-reference type;
// VT_EMPTY when it cannot be told. *body is set when td names an interface itself (whose
// pointer is then the object).
VARTYPE ResolveType(ITypeInfo* info, const TYPEDESC& td, bool* body);

}  // namespace qelvra::com
