// The subclassing service reached late-bound: GSubclass as a host that holds the global class
// (or an instance of it) calls it, with the host's own object as the client. The host's
// object implements _ISubclass late-bound (a MsgResponse property and a WindowProc method);
// the one engine sees it through a client of its own, one per host object, that lives while
// the object has a message attached and keeps the object alive as long.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"

namespace qelvra::typelib {

class GSubclassDispatch : public ole::IDispatchObject {
 public:
  // AttachMessage raises the engine's errors (13081 to 13085, Or 0x80040000) and 91 for a
  // client that is Nothing; DetachMessage of a client that holds nothing changes nothing.
  ole::Variant Invoke(std::u16string_view name, ole::CallType type,
                      std::span<ole::Variant> args) override;
  std::u16string TypeName() const override { return u"GSubclass"; }
};

// How many host objects have a message attached through GSubclassDispatch.
std::size_t AttachedHostClients();

}  // namespace qelvra::typelib
