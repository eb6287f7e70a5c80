// Late-bound calls by name on host objects (forms, image lists, pictures, menu controls).
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/variant.h"

namespace ole {

enum class CallType { Get, Let, Method };

// An object the library reaches by member name, as OLE Automation does. Names are compared
// without regard to case. A member the object does not have raises 438 "Object doesn't
// support this property or method".
class IDispatchObject : public std::enable_shared_from_this<IDispatchObject> {
 public:
  virtual ~IDispatchObject() = default;
  // args may be written to (by-reference arguments).
  virtual Variant Invoke(std::u16string_view name, CallType type, std::span<Variant> args) = 0;
};

// CallByName-style helpers; they raise what the object raises (438 for a missing member).
Variant GetProperty(IDispatchObject& obj, std::u16string_view name);
Variant GetProperty(IDispatchObject& obj, std::u16string_view name, std::span<Variant> args);
void SetProperty(IDispatchObject& obj, std::u16string_view name, Variant value);
Variant CallMethod(IDispatchObject& obj, std::u16string_view name, std::span<Variant> args = {});

}  // namespace ole
