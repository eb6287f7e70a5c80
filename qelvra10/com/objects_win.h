// The automation objects the class factories make.
#pragma once

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// A new object of the class, asked for through riid.
HRESULT CreateServedObject(ServedClass cls, REFIID riid, void** ppv);

}  // namespace qelvra::com
