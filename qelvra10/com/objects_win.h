// The automation objects the class factories make.
#pragma once

#include <memory>

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// The two objects, each with one reference the caller owns.
IUnknown* NewGSubclassObject(std::unique_ptr<Served> served, const Identities& ids);
IUnknown* NewVurIdavObject(std::unique_ptr<Served> served, const Identities& ids);

// A new object of the class, asked for through riid.
HRESULT CreateServedObject(ServedClass cls, REFIID riid, void** ppv);

}  // namespace qelvra::com
