// Late-bound calls by name on host objects (forms, image lists, pictures, menu controls).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "qelvra10/platform/variant.h"

namespace ole {

enum class CallType { Get, Let, Method };

// An object the library reaches by member name, as OLE Automation does. Names are compared
// without regard to case. A member the object does not have raises 438 "Object doesn't
// support this property or method".
class IDispatchObject : public std::enable_shared_from_this<IDispatchObject> {
 public:
  virtual ~IDispatchObject() = default;
  // args may be written to (by-reference arguments). For CallType::Let the new value is the
  // last element of args, after the property's own arguments (as DISPATCH_PROPERTYPUT puts
  // it). A read (Get) and a call (Method) of the same name reach the same member, because the
  // host sends both flags for `x = obj.Member(args)`.
  virtual Variant Invoke(std::u16string_view name, CallType type, std::span<Variant> args) = 0;
  // The class name the host's TypeName gives ("Menu", "Form", "MDIForm", "PictureBox"), which
  // is also what TypeOf tests; "Object" unless the object says otherwise.
  virtual std::u16string TypeName() const { return u"Object"; }
};

// A host object built from a table of named members: properties with a getter and an
// optional setter, and methods. Names are matched without regard to case; a name that is not
// in the table reaches InvokeUnknown, which raises 438 unless a subclass answers it.
class DispatchObject : public IDispatchObject {
 public:
  using Getter = std::function<Variant(std::span<Variant> args)>;
  // args are the property's own arguments; value is the new value.
  using Setter = std::function<void(std::span<Variant> args, const Variant& value)>;
  using Method = std::function<Variant(std::span<Variant> args)>;

  Variant Invoke(std::u16string_view name, CallType type, std::span<Variant> args) override;
  std::u16string TypeName() const override { return typeName_; }

 protected:
  explicit DispatchObject(std::u16string typeName) : typeName_(std::move(typeName)) {}
  // A property without a setter is read-only: a Let raises 438, as a late-bound assignment
  // to a read-only member does.
  void DefineProperty(std::u16string_view name, Getter get, Setter let = {});
  void DefineMethod(std::u16string_view name, Method method);
  virtual Variant InvokeUnknown(std::u16string_view name, CallType type, std::span<Variant> args);

 private:
  struct Member {
    Getter get;
    Setter let;
    Method call;
  };
  std::u16string typeName_;
  std::unordered_map<std::u16string, Member> members_;  // keyed by the case-folded name
};

// The name as members are matched: case-folded (full Unicode folding, not the locale's).
std::u16string FoldMemberName(std::u16string_view name);

// CallByName-style helpers; they raise what the object raises (438 for a missing member).
Variant GetProperty(IDispatchObject& obj, std::u16string_view name);
Variant GetProperty(IDispatchObject& obj, std::u16string_view name, std::span<Variant> args);
void SetProperty(IDispatchObject& obj, std::u16string_view name, Variant value);
Variant CallMethod(IDispatchObject& obj, std::u16string_view name, std::span<Variant> args = {});

}  // namespace ole
