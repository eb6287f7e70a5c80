#include "qelvra10/typelib/gsubclass_dispatch.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/gsubclass.h"
#include "qelvra10/subclass/isubclass.h"
#include "qelvra10/typelib/type_library.h"
#include "qelvra10/typelib/vur_idav_dispatch.h"

namespace qelvra::typelib {
namespace {

using ole::Variant;

// The engine's client for one host object: each call is passed on to the object by name.
class HostClient final : public ISubclass {
 public:
  explicit HostClient(std::shared_ptr<ole::IDispatchObject> host) : host_(std::move(host)) {}

  EMsgResponse MsgResponse() override {
    return static_cast<EMsgResponse>(ole::CLng(ole::GetProperty(*host_, u"MsgResponse")));
  }
  void SetMsgResponse(EMsgResponse value) override {
    ole::SetProperty(*host_, u"MsgResponse", Variant(Long{value}));
  }
  LRESULT WindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam) override {
    // The published parameters are Longs: the message values as a 32-bit platform gives them.
    Variant args[] = {Long{hwnd}, iMsg, static_cast<Long>(static_cast<std::uint32_t>(wParam)),
                      static_cast<Long>(static_cast<std::uint32_t>(lParam))};
    return ole::CLng(ole::CallMethod(*host_, u"WindowProc", args));
  }

 private:
  ~HostClient() override { DetachAllMessages(); }

  std::shared_ptr<ole::IDispatchObject> host_;
};

// The clients of the host objects that have something attached, by object.
std::map<const ole::IDispatchObject*, SubclassRef<HostClient>>& Clients() {
  static std::map<const ole::IDispatchObject*, SubclassRef<HostClient>> clients;
  return clients;
}

// A client that holds no attachment any more is let go; while the engine is calling it, the
// engine's own reference keeps it until that call returns.
void ForgetIfIdle(const ole::IDispatchObject* host) {
  const auto it = Clients().find(host);
  if (it != Clients().end() && it->second->Attachments().empty()) Clients().erase(it);
}

std::shared_ptr<ole::IDispatchObject> HostOf(const Variant& iwp) {
  std::shared_ptr<ole::IDispatchObject> host = iwp.AsObject();
  if (host == nullptr) ole::Raise(ole::kErrObjectVariableNotSet);
  return host;
}

}  // namespace

Variant GSubclassDispatch::Invoke(std::u16string_view name, ole::CallType type,
                                  std::span<Variant> args) {
  const Interface& iface = *FindInterface(u"_GSubclass");
  const Long dispid = DispIdOfName(iface, name);
  const Function* f = dispid == DISPID_UNKNOWN ? nullptr : ResolveEntry(iface, dispid, type);
  if (f == nullptr) ole::Raise(ole::kErrNoSuchMember);
  std::vector<int> from;
  const std::vector<Variant> a = PrepareArguments(*f, args, from);

  if (f->name == u"AttachMessage") {
    const std::shared_ptr<ole::IDispatchObject> host = HostOf(a[0]);
    auto [it, added] = Clients().try_emplace(host.get());
    if (added) it->second = MakeSubclass<HostClient>(host);
    try {
      GSubclass::AttachMessage(*it->second, ole::CLng(a[1]), ole::CLng(a[2]));
    } catch (...) {
      ForgetIfIdle(host.get());
      throw;
    }
    return Variant();
  }
  if (f->name == u"DetachMessage") {
    const std::shared_ptr<ole::IDispatchObject> host = HostOf(a[0]);
    const auto it = Clients().find(host.get());
    if (it == Clients().end()) return Variant();
    GSubclass::DetachMessage(*it->second, ole::CLng(a[1]), ole::CLng(a[2]));
    ForgetIfIdle(host.get());
    return Variant();
  }
  if (f->name == u"CurrentMessage") return Variant(GSubclass::CurrentMessage());
  // CallOldWindowProc, the last member. wParam is unsigned: its 32 bits go on as they came,
  // never sign-extended (the closing WM_MENUSELECT's 0xFFFFFFFF stays 0xFFFFFFFF); lParam is
  // signed.
  const auto wParam = static_cast<WPARAM>(static_cast<std::uint32_t>(ole::CLng(a[2])));
  return Variant(static_cast<Long>(GSubclass::CallOldWindowProc(
      ole::CLng(a[0]), ole::CLng(a[1]), wParam, static_cast<LPARAM>(ole::CLng(a[3])))));
}

std::size_t AttachedHostClients() {
  return Clients().size();
}

}  // namespace qelvra::typelib
