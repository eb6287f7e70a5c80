#include "qelvra10/platform/dispatch.h"

#include "qelvra10/platform/automation_error.h"

namespace ole {

Variant GetProperty(IDispatchObject& obj, std::u16string_view name) {
  return obj.Invoke(name, CallType::Get, {});
}

Variant GetProperty(IDispatchObject& obj, std::u16string_view name, std::span<Variant> args) {
  return obj.Invoke(name, CallType::Get, args);
}

void SetProperty(IDispatchObject& obj, std::u16string_view name, Variant value) {
  obj.Invoke(name, CallType::Let, std::span<Variant>(&value, 1));
}

Variant CallMethod(IDispatchObject& obj, std::u16string_view name, std::span<Variant> args) {
  return obj.Invoke(name, CallType::Method, args);
}

Variant DispatchObject::Invoke(std::u16string_view name, CallType type, std::span<Variant> args) {
  const auto it = members_.find(FoldMemberName(name));
  if (it == members_.end()) return InvokeUnknown(name, type, args);
  // Keep the member alive while it runs: a call may redefine the table.
  const Member member = it->second;
  switch (type) {
    case CallType::Let:
      if (!member.let || args.empty()) Raise(kErrNoSuchMember);
      member.let(args.first(args.size() - 1), args.back());
      return {};
    case CallType::Get:
    case CallType::Method:
      if (member.call) return member.call(args);
      if (member.get) return member.get(args);
      Raise(kErrNoSuchMember);
  }
  Raise(kErrNoSuchMember);
}

void DispatchObject::DefineProperty(std::u16string_view name, Getter get, Setter let) {
  Member& m = members_[FoldMemberName(name)];
  m.get = std::move(get);
  m.let = std::move(let);
}

void DispatchObject::DefineMethod(std::u16string_view name, Method method) {
  members_[FoldMemberName(name)].call = std::move(method);
}

Variant DispatchObject::InvokeUnknown(std::u16string_view, CallType, std::span<Variant>) {
  Raise(kErrNoSuchMember);
}

}  // namespace ole
