// The own table of functions of a dual interface, served over the object's IDispatch: each
// entry packs its arguments and calls Invoke with the member's dispatch identifier, as the
// type library describes the entry, and hands back the member's result through the retval
// pointer. Errors come back as their HRESULTs with the object's IErrorInfo set.
#pragma once

#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// The interface pointer a client of the table holds: the table first, then the object whose
// IDispatch serves it. It lives inside the object; its references are the object's.
struct DualTable {
  const void* const* table;
  IDispatch* owner;
  ITypeInfo* entries = nullptr;  // the interface's own type information, looked up once
};

// The table of _VurIdav: IDispatch's seven entries, then the control's members in the order of
// the type library.
const void* const* VurIdavTable();

// Releases what the table looked up; the object calls it when it goes.
void ReleaseDualTable(DualTable& part);

}  // namespace qelvra::com
