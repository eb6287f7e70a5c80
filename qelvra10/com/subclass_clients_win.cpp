#include "qelvra10/com/subclass_clients_win.h"

#include <cstdint>
#include <vector>

#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/subclass_interfaces_win.h"
#include "qelvra10/com/values_win.h"

namespace qelvra::com {
namespace {

// A client of the subclassing service that implements _ISubclass's table.
class TableClient final : public SubclassClient {
 public:
  TableClient(ComPtr<ISubclassTable> table, ComPtr<IUnknown> identity)
      : table_(std::move(table)), identity_(std::move(identity)) {}
  std::int32_t MsgResponse() override {
    LONG value = 0;
    if (FAILED(table_->get_MsgResponse(&value))) throw Error{E_FAIL, {}, {}};
    return value;
  }
  void SetMsgResponse(std::int32_t value) override { table_->put_MsgResponse(value); }
  std::intptr_t WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::uintptr_t wParam,
                           std::intptr_t lParam) override {
    LONG_PTR result = 0;
    const HRESULT hr =
        table_->WindowProc(hwnd, iMsg, static_cast<LONG_PTR>(wParam), lParam, &result);
    if (FAILED(hr)) throw Error{hr, {}, {}};
    return result;
  }
  const void* Identity() const override { return identity_.Get(); }

 private:
  ComPtr<ISubclassTable> table_;
  ComPtr<IUnknown> identity_;
};

// A client reached only by name (a script's object): MsgResponse and WindowProc by name, the
// message values as Longs where they fit, so that a script can use them.
class NamedClient final : public SubclassClient {
 public:
  NamedClient(std::shared_ptr<Foreign> object, ComPtr<IUnknown> identity)
      : object_(std::move(object)), identity_(std::move(identity)) {}
  std::int32_t MsgResponse() override {
    const Value v = object_->Invoke(u"MsgResponse", CallKind::Get, {});
    return v.kind == Value::Kind::LongLong ? static_cast<std::int32_t>(v.ll)
           : v.kind == Value::Kind::Double ? static_cast<std::int32_t>(v.d)
                                           : v.i;
  }
  void SetMsgResponse(std::int32_t value) override {
    std::vector<Value> args = {Value::Long(value)};
    object_->Invoke(u"MsgResponse", CallKind::Let, args);
  }
  std::intptr_t WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::uintptr_t wParam,
                           std::intptr_t lParam) override {
    std::vector<Value> args = {Value::Long(hwnd), Value::Long(iMsg),
                               Wide(static_cast<std::intptr_t>(wParam)), Wide(lParam)};
    const Value r = object_->Invoke(u"WindowProc", CallKind::Method, args);
    switch (r.kind) {
      case Value::Kind::LongLong:
        return static_cast<std::intptr_t>(r.ll);
      case Value::Kind::Single:
      case Value::Kind::Double:
        return static_cast<std::intptr_t>(r.d);
      default:
        return r.i;
    }
  }
  const void* Identity() const override { return identity_.Get(); }

 private:
  static Value Wide(std::intptr_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return Value::Long(static_cast<std::int32_t>(v));
    return {.kind = Value::Kind::LongLong, .ll = static_cast<std::int64_t>(v)};
  }
  std::shared_ptr<Foreign> object_;
  ComPtr<IUnknown> identity_;
};

}  // namespace

std::shared_ptr<SubclassClient> ClientOf(IUnknown* object, const Identities& ids) {
  if (object == nullptr) return nullptr;
  // The object's identity tells two references to one client apart from two clients.
  ComPtr<IUnknown> identity;
  object->QueryInterface(IID_IUnknown, identity.PutVoid());
  if (!identity) return nullptr;
  ComPtr<ISubclassTable> table;
  if (SUCCEEDED(object->QueryInterface(ToGuid(ids.iidISubclass), table.PutVoid()))) {
    return std::make_shared<TableClient>(std::move(table), std::move(identity));
  }
  ComPtr<IDispatch> dispatch;
  if (SUCCEEDED(object->QueryInterface(IID_IDispatch, dispatch.PutVoid()))) {
    return std::make_shared<NamedClient>(WrapDispatch(dispatch.Get()), std::move(identity));
  }
  return nullptr;
}

}  // namespace qelvra::com
