// Late-bound calls on the control: by name (GetIDsOfNames, case-insensitive) or by dispatch
// identifier, as a host that holds the control in an Object variable reaches it.
//
// Arguments arrive as Variants and are converted to the member's published types with the
// host's conversions (13 type mismatch, 6 overflow). A left-out optional argument takes its
// published default, or arrives as a missing Variant where the member tells a left-out
// argument from a given one. By-reference arguments are written back into the caller's
// Variants. A name the interface does not have raises 438, a left-out required argument 449,
// too many arguments 450.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/typelib/type_library.h"

namespace qelvra {
class VurIdav;
}

namespace qelvra::typelib {

// Raised for a member that the type library publishes but that this build of the control does
// not serve yet; the description names the member.
inline constexpr Long kErrMemberNotServed = 445;

class VurIdavDispatch : public ole::IDispatchObject {
 public:
  // Calls reach a control that the caller keeps alive for as long as this object lives.
  explicit VurIdavDispatch(VurIdav& control);
  // Calls reach a control that this object owns.
  explicit VurIdavDispatch(std::unique_ptr<VurIdav> control);
  ~VurIdavDispatch() override;
  VurIdavDispatch(const VurIdavDispatch&) = delete;
  VurIdavDispatch& operator=(const VurIdavDispatch&) = delete;

  VurIdav& Control() const { return control_; }

  // The member's dispatch identifier; DISPID_UNKNOWN for a name the interface does not have.
  static Long GetIDOfName(std::u16string_view name);
  // The member's published name; empty for an identifier no member has.
  static std::u16string_view NameOfDispId(Long dispid);

  ole::Variant Invoke(std::u16string_view name, ole::CallType type,
                      std::span<ole::Variant> args) override;
  // For CallType::Let the new value is the last element of args.
  ole::Variant InvokeById(Long dispid, ole::CallType type, std::span<ole::Variant> args);
  std::u16string TypeName() const override { return u"VurIdav"; }

 private:
  std::unique_ptr<VurIdav> owned_;
  VurIdav& control_;
};

// Whether a call reaches the control; false for a member not served yet.
bool IsBound(Long dispid, InvokeKind kind);
// The entries of _VurIdav that do not reach the control yet, as "Name" for a method and
// "Name (get)", "Name (let)", "Name (set)" for property entries, in the library's order.
std::vector<std::u16string> UnboundMembers();

// The entry of the interface that a call of this type with this identifier reaches: a read or
// a call reaches a property get or a method; an assignment reaches a let, or else a set. Null
// when there is none.
const Function* ResolveEntry(const Interface& iface, Long dispid, ole::CallType type);

// One argument converted to the parameter's published type with the host's conversions;
// raises 13 (or 6) when it cannot be. Objects must be objects (Nothing included).
ole::Variant ConvertArgument(const Param& param, const ole::Variant& value);

// Fills in and converts the arguments of one call of the entry: args as the caller gave them
// (for a let or set the new value last). Returns the converted arguments in parameter order;
// `from` receives, per parameter, the index in args it came from (-1 when left out).
std::vector<ole::Variant> PrepareArguments(const Function& f, std::span<const ole::Variant> args,
                                           std::vector<int>& from);

}  // namespace qelvra::typelib
