// The clients a host hands the subclassing service, as the library's engine calls them.
#pragma once

#include <memory>

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// The client behind an object a host passes as ISubclass: called through its own _ISubclass
// table when it has one, by name otherwise; null for an object that is neither.
std::shared_ptr<SubclassClient> ClientOf(IUnknown* object, const Identities& ids);

}  // namespace qelvra::com
