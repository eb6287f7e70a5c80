// The records in which the library describes what its type library publishes: members in their
// published order with dispatch identifiers, parameters and help strings, and enumerations. They
// sit low so that every layer that publishes something (the subclassing service, the popup and
// system menus' enumerations) can describe it without sitting above the others.
#pragma once

#include <span>
#include <string_view>

#include "qelvra10/platform/types.h"

namespace qelvra::typeinfo {

enum class MemberKind {
  Method,
  PropertyGet,     // read-only property
  PropertyGetLet,  // read/write property
};

struct ParamInfo {
  std::u16string_view name;
  // As published: "Long", "ISubclass", "EMsgResponse"; "LongPtr" is a Long in the 32-bit
  // library and pointer-sized in the 64-bit one.
  std::u16string_view type;
  bool byRef = false;
};

struct MemberInfo {
  std::u16string_view name;
  Long dispid = 0;
  MemberKind kind = MemberKind::Method;
  std::u16string_view returnType;  // empty for none
  std::span<const ParamInfo> params;
  std::u16string_view helpString;
};

struct EnumMemberInfo {
  std::u16string_view name;
  Long value = 0;
};

}  // namespace qelvra::typeinfo
