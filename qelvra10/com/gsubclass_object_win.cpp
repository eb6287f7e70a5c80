// GSubclass: the subclassing service as an automation object.
#include <cstdint>
#include <vector>

#include "qelvra10/com/automation_object_win.h"
#include "qelvra10/com/objects_win.h"
#include "qelvra10/com/subclass_clients_win.h"
#include "qelvra10/com/subclass_interfaces_win.h"

namespace qelvra::com {
namespace {

constexpr DISPID kDispidAttachMessage = 0x60030001;
constexpr DISPID kDispidDetachMessage = 0x60030002;
constexpr DISPID kDispidCurrentMessage = 0x68030000;
constexpr DISPID kDispidCallOldWindowProc = 0x60030003;

// GSubclass: its table is served too, so a client compiled against the type library calls
// it directly; the client passed to AttachMessage is called through its own table when it
// has one.
class GSubclassObject final : public AutomationObject<GSubclassTable> {
 public:
  GSubclassObject(std::unique_ptr<Served> served, const Identities& ids)
      : AutomationObject(std::move(served), ToGuid(ids.clsidGSubclass), ToGuid(ids.iidGSubclass),
                         nullptr),
        ids_(ids) {}

  HRESULT STDMETHODCALLTYPE AttachMessage(ISubclassTable** iwp, LONG hwnd, LONG iMsg) override {
    return Call([&] { Attach(iwp != nullptr ? *iwp : nullptr, hwnd, iMsg, true); });
  }
  HRESULT STDMETHODCALLTYPE DetachMessage(ISubclassTable** iwp, LONG hwnd, LONG iMsg) override {
    return Call([&] { Attach(iwp != nullptr ? *iwp : nullptr, hwnd, iMsg, false); });
  }
  HRESULT STDMETHODCALLTYPE get_CurrentMessage(LONG* value) override {
    if (value == nullptr) return E_POINTER;
    return Call([&] { *value = Library().Invoke(kDispidCurrentMessage, CallKind::Get, {}).i; });
  }
  HRESULT STDMETHODCALLTYPE CallOldWindowProc(LONG hwnd, LONG iMsg, LONG_PTR wParam,
                                              LONG_PTR lParam, LONG_PTR* result) override {
    if (result == nullptr) return E_POINTER;
    return Call([&] {
      std::vector<Value> args = {Value::Long(hwnd),
                                 Value::Long(iMsg),
                                 {.kind = Value::Kind::LongLong, .ll = wParam},
                                 {.kind = Value::Kind::LongLong, .ll = lParam}};
      const Value r = Library().Invoke(kDispidCallOldWindowProc, CallKind::Method, args);
      *result = r.kind == Value::Kind::LongLong ? static_cast<LONG_PTR>(r.ll) : r.i;
    });
  }

 protected:
  bool ServesTable() const override { return true; }
  bool InvokeOwn(DISPID id, CallKind, const std::vector<VARIANT*>& slots, std::vector<Value>&,
                 Value&) override {
    if (id != kDispidAttachMessage && id != kDispidDetachMessage) return false;
    if (slots.size() != 3) RaiseStandard(450);
    for (const VARIANT* slot : slots) {
      if (slot == nullptr) RaiseStandard(449);
    }
    // The client comes as an object, by reference or not (the pointers were checked when the
    // arguments were read).
    const VARIANT* v = slots[0];
    if (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
    IUnknown* client = nullptr;
    switch (v->vt) {
      case VT_DISPATCH:
      case VT_UNKNOWN:
        client = v->punkVal;
        break;
      case VT_DISPATCH | VT_BYREF:
      case VT_UNKNOWN | VT_BYREF:
        client = *v->ppunkVal;
        break;
      case VT_EMPTY:
      case VT_NULL:
        break;  // Nothing: refused below as no object
      default:
        RaiseStandard(13);
    }
    Value hwnd;
    Value msg;
    ToValue(*slots[1], hwnd);
    ToValue(*slots[2], msg);
    Attach(client, LongArgument(hwnd), LongArgument(msg), id == kDispidAttachMessage);
    return true;
  }

 private:
  void Attach(IUnknown* object, std::int32_t hwnd, std::int32_t iMsg, bool attach) {
    const std::shared_ptr<SubclassClient> client = ClientOf(object, ids_);
    if (client == nullptr) {
      if (attach) RaiseStandard(91);
      return;
    }
    if (attach) {
      com::AttachMessage(client, hwnd, iMsg);
    } else {
      com::DetachMessage(*client, hwnd, iMsg);
    }
  }
  template <typename F>
  HRESULT Call(F f) {
    return CallReporting(ToGuid(ids_.iidGSubclass), f);
  }
  const Identities& ids_;
};

}  // namespace

IUnknown* NewGSubclassObject(std::unique_ptr<Served> served, const Identities& ids) {
  return static_cast<GSubclassTable*>(new GSubclassObject(std::move(served), ids));
}

}  // namespace qelvra::com
