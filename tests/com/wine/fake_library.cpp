// A stand-in for the library behind the COM server's seam, so that the server's platform side
// runs under Wine on its own: a few members with by-reference arguments, an error with the
// library's source, an event, and a subclassing client called once with wide message values.
#include <cstdint>
#include <vector>

#include "qelvra10/com/bridge.h"
#include "qelvra10/typelib/guids.h"

namespace qelvra::com {
namespace {

long g_live = 0;

class FakeControl final : public Served {
 public:
  FakeControl() { ++g_live; }
  ~FakeControl() override { --g_live; }
  std::int32_t IdOfName(std::u16string_view name) const override {
    if (name == u"Twice" || name == u"twice") return 1;
    if (name == u"Fail") return 2;
    if (name == u"Fire") return 3;
    return -1;
  }
  Value Invoke(std::int32_t dispid, CallKind, std::span<Value> args) override {
    switch (dispid) {
      case 1:  // Twice(ByRef n): doubles n, returns the old value
        if (args.size() != 1) throw Error{450, {}, {}};
        args[0].i *= 2;
        return Value::Long(args[0].i / 2);
      case 2:
        throw Error{9, u"Qelvra10.cVurIdav", u"Subscript out of range"};
      case 3: {  // Fire(): raises event 1 with ItemNumber 5 and returns what the sinks left
        std::vector<Value> a = {Value::Long(5)};
        for (auto& sink : sinks_) sink->Invoke(u"Click", CallKind::Method, a);
        return a[0];
      }
      default:
        throw Error{438, {}, {}};
    }
  }
  void Connect(std::shared_ptr<Foreign> sink) override { sinks_.push_back(std::move(sink)); }
  void Disconnect(const void* identity) override {
    std::erase_if(sinks_, [&](const auto& s) { return s->Identity() == identity; });
  }

 private:
  std::vector<std::shared_ptr<Foreign>> sinks_;
};

class FakeService final : public Served {
 public:
  std::int32_t IdOfName(std::u16string_view) const override { return -1; }
  Value Invoke(std::int32_t, CallKind, std::span<Value>) override { return Value::Long(273); }
};

}  // namespace

const Identities& Ids() {
  static const Identities ids = {
      .libId = typelib::kLibId,
      .libMajor = 1,
      .libMinor = 0,
      .clsidVurIdav = typelib::kClsidVurIdav,
      .iidVurIdav = typelib::kIid_VurIdav,
      .diidVurIdavEvents = typelib::kDiid__VurIdav,
      .clsidGSubclass = typelib::kClsidGSubclass,
      .iidGSubclass = typelib::kIid_GSubclass,
      .iidISubclass = typelib::kIid_ISubclass,
  };
  return ids;
}

std::unique_ptr<Served> Create(ServedClass cls) {
  if (cls == ServedClass::VurIdav) return std::make_unique<FakeControl>();
  return std::make_unique<FakeService>();
}

// The client is called at once, as a hooked window's message would call it.
void AttachMessage(const std::shared_ptr<SubclassClient>& client, std::int32_t hwnd,
                   std::int32_t iMsg) {
  if (hwnd == 0)
    throw Error{static_cast<std::int32_t>(0x8004331Bu), u"Qelvra10.WindowProc", u"Invalid window"};
  const std::intptr_t wide = sizeof(void*) == 8 ? static_cast<std::intptr_t>(0x123456789A) : 0x1234;
  client->SetMsgResponse(1);
  if (client->WindowProc(hwnd, iMsg, 7, wide) != wide + 1 || client->MsgResponse() != 1) {
    throw Error{5, u"fake", u"the client did not answer"};
  }
}
void DetachMessage(const SubclassClient&, std::int32_t, std::int32_t) {}

std::int32_t LongArgument(const Value& v) {
  if (v.kind == Value::Kind::String || v.kind == Value::Kind::Object) throw Error{13, {}, {}};
  return v.kind == Value::Kind::Double ? static_cast<std::int32_t>(v.d) : v.i;
}
void RaiseStandard(std::int32_t number) {
  throw Error{number, {}, {}};
}

long LiveObjects() {
  return g_live;
}
void LockServer(bool) {}
std::int32_t RegisterServer() {
  return 0;
}
std::int32_t UnregisterServer() {
  return 0;
}

}  // namespace qelvra::com
