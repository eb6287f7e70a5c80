// VARIANTs and the seam's Values, and the objects of each side seen from the other.
#pragma once

#include <memory>

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// A by-reference VARIANT is read through its reference; a null reference is E_INVALIDARG.
HRESULT ToValue(const VARIANT& v, Value& out);
// Writes into a VARIANT the caller has initialised (it is cleared first).
HRESULT ToVariant(const Value& v, VARIANT* out);
// Writes a value back through a by-reference VARIANT, converted to the referenced type.
HRESULT WriteBack(const Value& v, VARIANT* byRef);

// A client's IDispatch seen as a Foreign object (called by name); with names, the identifiers
// of the names come from that type information (an event sink's interface), and the arguments
// go with the types it declares.
std::shared_ptr<Foreign> WrapDispatch(IDispatch* dispatch, ITypeInfo* names = nullptr);
// The IDispatch for a Foreign object (the client's own when it came from one); AddRef'd.
IDispatch* DispatchOf(const std::shared_ptr<Foreign>& object);

}  // namespace qelvra::com
