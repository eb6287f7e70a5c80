// The objects of the server: VurIdav and GSubclass as automation objects over the library's
// served objects, with their type information, error information and (for the control) the
// connection point of its events.
#include <map>
#include <vector>

#include "qelvra10/com/control_win.h"
#include "qelvra10/com/dual_table_win.h"
#include "qelvra10/com/errors_win.h"
#include "qelvra10/com/module_win.h"
#include "qelvra10/com/objects_win.h"
#include "qelvra10/com/subclass_interfaces_win.h"
#include "qelvra10/com/type_info_win.h"
#include "qelvra10/com/values_win.h"

namespace qelvra::com {
namespace {

constexpr DISPID kDispidAttachMessage = 0x60030001;
constexpr DISPID kDispidDetachMessage = 0x60030002;
constexpr DISPID kDispidCurrentMessage = 0x68030000;
constexpr DISPID kDispidCallOldWindowProc = 0x60030003;

// Host error numbers that automation reports with its own codes.
HRESULT DispatchCode(const Error& e) {
  if (e.source.empty() && e.number == 438) return DISP_E_MEMBERNOTFOUND;
  if (e.source.empty() && e.number == 449) return DISP_E_PARAMNOTOPTIONAL;
  if (e.source.empty() && e.number == 450) return DISP_E_BADPARAMCOUNT;
  return S_OK;
}

// A client of the subclassing service that implements _ISubclass's table.
class TableClient final : public SubclassClient {
 public:
  TableClient(ISubclassTable* table, IUnknown* identity) : table_(table), identity_(identity) {
    table_->AddRef();
    identity_->AddRef();
  }
  ~TableClient() override {
    table_->Release();
    identity_->Release();
  }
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
  const void* Identity() const override { return identity_; }

 private:
  ISubclassTable* table_;
  IUnknown* identity_;
};

// A client reached only by name (a script's object): MsgResponse and WindowProc by name, the
// message values as Longs where they fit, so that a script can use them.
class NamedClient final : public SubclassClient {
 public:
  NamedClient(std::shared_ptr<Foreign> object, IUnknown* identity)
      : object_(std::move(object)), identity_(identity) {
    identity_->AddRef();
  }
  ~NamedClient() override { identity_->Release(); }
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
  const void* Identity() const override { return identity_; }

 private:
  static Value Wide(std::intptr_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return Value::Long(static_cast<std::int32_t>(v));
    return {.kind = Value::Kind::LongLong, .ll = static_cast<std::int64_t>(v)};
  }
  std::shared_ptr<Foreign> object_;
  IUnknown* identity_;
};

// The client behind an object a host passes as ISubclass: its own table when it has one.
std::shared_ptr<SubclassClient> ClientOf(IUnknown* object, const Identities& ids) {
  if (object == nullptr) return nullptr;
  IUnknown* identity = nullptr;
  object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  if (identity == nullptr) return nullptr;
  std::shared_ptr<SubclassClient> client;
  ISubclassTable* table = nullptr;
  if (SUCCEEDED(
          object->QueryInterface(ToGuid(ids.iidISubclass), reinterpret_cast<void**>(&table)))) {
    client = std::make_shared<TableClient>(table, identity);
    table->Release();
  } else {
    IDispatch* dispatch = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
      client = std::make_shared<NamedClient>(WrapDispatch(dispatch), identity);
      dispatch->Release();
    }
  }
  identity->Release();
  return client;
}

template <class Primary>
class AutomationObject;

// The control's one connection point, for __VurIdav; its lifetime is the control's.
class EventPoint final : public IConnectionPoint {
 public:
  EventPoint(IConnectionPointContainer& container, Served& served, GUID diid)
      : container_(container), served_(served), diid_(diid) {}
  ~EventPoint() {
    for (auto& [cookie, sink] : sinks_) sink->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
      *ppv = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return container_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return container_.Release(); }
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
    if (iid == nullptr) return E_POINTER;
    *iid = diid_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** c) override {
    if (c == nullptr) return E_POINTER;
    *c = &container_;
    container_.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    if (sink == nullptr || cookie == nullptr) return E_POINTER;
    IDispatch* dispatch = nullptr;
    if (FAILED(sink->QueryInterface(diid_, reinterpret_cast<void**>(&dispatch))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = ++lastCookie_;
    sinks_[*cookie] = dispatch;
    // The sink is called by the event interface's identifiers.
    ITypeInfo* events = nullptr;
    TypeInfoOf(diid_, &events);
    served_.Connect(WrapDispatch(dispatch, events));
    if (events != nullptr) events->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    const auto it = sinks_.find(cookie);
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    served_.Disconnect(it->second);
    it->second->Release();
    sinks_.erase(it);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** e) override {
    if (e != nullptr) *e = nullptr;
    return E_NOTIMPL;
  }

 private:
  IConnectionPointContainer& container_;
  Served& served_;
  GUID diid_;
  DWORD lastCookie_ = 0;
  std::map<DWORD, IDispatch*> sinks_;
};

// An enumerator over the control's one connection point.
class PointEnumerator final
    : public OneInterface<PointEnumerator, IEnumConnectionPoints, IID_IEnumConnectionPoints> {
 public:
  explicit PointEnumerator(IConnectionPoint* point, ULONG at = 0) : point_(point), at_(at) {
    point_->AddRef();
  }
  ~PointEnumerator() { point_->Release(); }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** out, ULONG* fetched) override {
    ULONG n = 0;
    if (count > 0 && at_ == 0) {
      out[0] = point_;
      point_->AddRef();
      n = 1;
      at_ = 1;
    }
    if (fetched != nullptr) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    at_ += count;
    return at_ <= 1 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    at_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** e) override {
    if (e == nullptr) return E_POINTER;
    *e = new PointEnumerator(point_, at_);
    return S_OK;
  }

 private:
  IConnectionPoint* point_;
  ULONG at_;
};

template <class Primary>
class AutomationObject : public Primary,
                         public IProvideClassInfo2,
                         public ISupportErrorInfo,
                         public IConnectionPointContainer {
 public:
  AutomationObject(std::unique_ptr<Served> served, GUID clsid, GUID iid, const GUID* events)
      : served_(std::move(served)), clsid_(clsid), iid_(iid) {
    ObjectMade();
    TypeInfoOf(iid_, &typeInfo_);
    if (events != nullptr) {
      events_ = *events;
      point_ = std::make_unique<EventPoint>(*this, *served_, *events);
    }
  }
  virtual ~AutomationObject() {
    point_.reset();
    served_.reset();
    if (typeInfo_ != nullptr) typeInfo_->Release();
    ObjectGone();
  }
  AutomationObject(const AutomationObject&) = delete;
  AutomationObject& operator=(const AutomationObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (void* own = OwnInterface(riid)) {
      *ppv = own;
    } else if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
               (ServesTable() && IsEqualIID(riid, iid_))) {
      *ppv = static_cast<Primary*>(this);
    } else if (IsEqualIID(riid, IID_IProvideClassInfo) ||
               IsEqualIID(riid, IID_IProvideClassInfo2)) {
      *ppv = static_cast<IProvideClassInfo2*>(this);
    } else if (IsEqualIID(riid, IID_ISupportErrorInfo)) {
      *ppv = static_cast<ISupportErrorInfo*>(this);
    } else if (point_ != nullptr && IsEqualIID(riid, IID_IConnectionPointContainer)) {
      *ppv = static_cast<IConnectionPointContainer*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return n;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (n == nullptr) return E_POINTER;
    *n = typeInfo_ != nullptr ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    if (index != 0 || typeInfo_ == nullptr) return DISP_E_BADINDEX;
    typeInfo_->AddRef();
    *info = typeInfo_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_POINTER;
    for (UINT i = 0; i < count; ++i) {
      if (names[i] == nullptr) return E_POINTER;
    }
    // Argument names are the type library's.
    if (count > 1 && typeInfo_ != nullptr) {
      return typeInfo_->GetIDsOfNames(names, count, ids);
    }
    (void)lcid;
    const std::u16string name = U16(names[0], wcslen(names[0]));
    ids[0] = served_->IdOfName(name);
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override {
    if (params == nullptr) return E_POINTER;
    // A malformed call is the caller's fault, answered before anything is read.
    if ((params->cArgs > 0 && params->rgvarg == nullptr) || params->cNamedArgs > params->cArgs ||
        (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr)) {
      return E_INVALIDARG;
    }
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    const CallKind kind = put                         ? CallKind::Let
                          : (flags & DISPATCH_METHOD) ? CallKind::Method
                                                      : CallKind::Get;
    // Where each parameter is in rgvarg, first to last; -1 for one left out. rgvarg holds the
    // named arguments first (rgdispidNamedArgs says whose), then the positional ones last to
    // first.
    const UINT named = params->cNamedArgs;
    std::vector<int> at;
    for (UINT i = named; i < params->cArgs; ++i)
      at.push_back(static_cast<int>(params->cArgs - 1 - (i - named)));
    int newValue = -1;
    int parameters = -1;  // the member's parameters, read from its type information on demand
    for (UINT k = 0; k < named; ++k) {
      const DISPID which = params->rgdispidNamedArgs[k];
      if (which == DISPID_PROPERTYPUT && put && newValue < 0) {
        newValue = static_cast<int>(k);
        continue;
      }
      if (parameters < 0) parameters = ParameterCount(id, put);
      if (which < 0 || which >= parameters) {
        if (argErr != nullptr) *argErr = k;
        return DISP_E_PARAMNOTFOUND;
      }
      const std::size_t position = static_cast<std::size_t>(which);
      if (position < at.size() && at[position] >= 0) return DISP_E_BADPARAMCOUNT;
      if (position >= at.size()) at.resize(position + 1, -1);
      at[position] = static_cast<int>(k);
    }
    if (put && newValue < 0) return DISP_E_PARAMNOTOPTIONAL;
    if (put) at.push_back(newValue);
    // The caller's order: the parameters first to last, then a put's new value.
    std::vector<VARIANT*> slots;
    for (const int i : at) slots.push_back(i >= 0 ? &params->rgvarg[i] : nullptr);
    std::vector<Value> args(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i] == nullptr) {
        args[i] = Value::Missing();  // left out: the parameter's default
        continue;
      }
      const HRESULT hr = ToValue(*slots[i], args[i]);
      if (FAILED(hr)) {
        if (argErr != nullptr) *argErr = static_cast<UINT>(at[i]);
        return hr == E_INVALIDARG || hr == DISP_E_BADVARTYPE ? hr : DISP_E_TYPEMISMATCH;
      }
    }
    try {
      Value r;
      if (!InvokeOwn(id, kind, slots, args, r)) r = served_->Invoke(id, kind, args);
      for (std::size_t i = 0; i + (put ? 1 : 0) < slots.size(); ++i) {
        if (slots[i] != nullptr && (slots[i]->vt & VT_BYREF)) WriteBack(args[i], slots[i]);
      }
      if (result != nullptr) {
        VariantInit(result);
        ToVariant(r, result);
      }
      return S_OK;
    } catch (const Error& e) {
      if (const HRESULT code = DispatchCode(e); code != S_OK) return code;
      return ReportError(e, iid_, excepInfo);
    }
  }

  // IProvideClassInfo2
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    return TypeInfoOf(clsid_, info);
  }
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override {
    if (guid == nullptr) return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || point_ == nullptr) {
      *guid = GUID_NULL;
      return E_INVALIDARG;
    }
    *guid = events_;
    return S_OK;
  }

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return IsEqualIID(riid, iid_) || IsEqualIID(riid, IID_IDispatch) ? S_OK : S_FALSE;
  }

  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** e) override {
    if (e == nullptr) return E_POINTER;
    *e = new PointEnumerator(point_.get());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    if (point == nullptr) return E_POINTER;
    *point = nullptr;
    if (point_ == nullptr || !IsEqualIID(riid, events_)) return CONNECT_E_NOCONNECTION;
    *point = point_.get();
    point_->AddRef();
    return S_OK;
  }

 protected:
  // Whether the interface's own table (beyond IDispatch) is served by Primary.
  virtual bool ServesTable() const { return false; }
  // Interfaces of the object beyond the automation ones; null for none.
  virtual void* OwnInterface(REFIID) { return nullptr; }
  const GUID& Iid() const { return iid_; }
  // Members the server answers itself; false for those that go to the library.
  virtual bool InvokeOwn(DISPID, CallKind, const std::vector<VARIANT*>&, std::vector<Value>&,
                         Value&) {
    return false;
  }
  Served& Library() { return *served_; }

 private:
  // The number of parameters of the member as its type information declares them (a result
  // and a put's new value not counted); 0 when it is not described.
  int ParameterCount(DISPID id, bool put) const {
    if (typeInfo_ == nullptr) return 0;
    TYPEATTR* attr = nullptr;
    if (FAILED(typeInfo_->GetTypeAttr(&attr))) return 0;
    const UINT functions = attr->cFuncs;
    typeInfo_->ReleaseTypeAttr(attr);
    int count = 0;
    for (UINT f = 0; f < functions; ++f) {
      FUNCDESC* desc = nullptr;
      if (FAILED(typeInfo_->GetFuncDesc(f, &desc))) continue;
      const bool isPut = (desc->invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) != 0;
      const bool found = desc->memid == id && isPut == put;
      if (found) {
        for (SHORT p = 0; p < desc->cParams; ++p) {
          if (!(desc->lprgelemdescParam[p].paramdesc.wParamFlags & PARAMFLAG_FRETVAL)) ++count;
        }
        if (put && count > 0) --count;
      }
      typeInfo_->ReleaseFuncDesc(desc);
      if (found) break;
    }
    return count;
  }

  LONG refs_ = 1;
  std::unique_ptr<Served> served_;
  GUID clsid_;
  GUID iid_;
  GUID events_ = GUID_NULL;
  ITypeInfo* typeInfo_ = nullptr;
  std::unique_ptr<EventPoint> point_;
};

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

// The control: _VurIdav's own table beside IDispatch, and the interfaces an ActiveX container
// places, draws, saves and loads it through. It is invisible at run time; at design time its
// window shows the design picture.
class VurIdavObject final : public AutomationObject<IDispatch>,
                            public IOleObject,
                            public IOleInPlaceObject,
                            public IOleInPlaceActiveObject,
                            public IOleControl,
                            public IViewObject2,
                            public IPersistStreamInit,
                            public IPersistPropertyBag {
 public:
  VurIdavObject(std::unique_ptr<Served> served, const Identities& ids, const GUID& events)
      : AutomationObject(std::move(served), ToGuid(ids.clsidVurIdav), ToGuid(ids.iidVurIdav),
                         &events),
        clsid_(ToGuid(ids.clsidVurIdav)) {}
  ~VurIdavObject() override {
    DestroyOwnWindow();
    if (adviseHolder_ != nullptr) adviseHolder_->Release();
    if (viewSink_ != nullptr) viewSink_->Release();
    if (inPlaceSite_ != nullptr) inPlaceSite_->Release();
    if (container_ != nullptr) container_->Drop();
    if (site_ != nullptr) site_->Release();
    ReleaseDualTable(table_);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return AutomationObject::QueryInterface(riid, ppv);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return AutomationObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return AutomationObject::Release(); }

  // IOleObject
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override {
    if (container_ != nullptr) container_->Drop();
    if (site_ != nullptr) site_->Release();
    site_ = site;
    if (site_ != nullptr) site_->AddRef();
    container_ = site != nullptr ? std::make_shared<OleContainer>(site) : nullptr;
    Library().Sited(container_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override {
    if (site == nullptr) return E_POINTER;
    *site = site_;
    if (site_ != nullptr) site_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close(DWORD) override { return InPlaceDeactivate(); }
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** m) override {
    if (m != nullptr) *m = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject** d) override {
    if (d != nullptr) *d = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* active, LONG, HWND parent,
                                   LPCRECT rect) override {
    switch (verb) {
      case OLEIVERB_PRIMARY:
      case OLEIVERB_SHOW:
      case OLEIVERB_OPEN:
      case OLEIVERB_INPLACEACTIVATE:
      case OLEIVERB_UIACTIVATE:
        return InPlaceActivate(active, parent, rect);
      case OLEIVERB_HIDE:
        if (window_ != nullptr) ShowWindow(window_, SW_HIDE);
        return S_OK;
      default:
        return OLEOBJ_S_INVALIDVERB;
    }
  }
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** e) override {
    return OleRegEnumVerbs(clsid_, e);
  }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = clsid_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override {
    return OleRegGetUserType(clsid_, form, type);
  }
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (size == nullptr) return E_POINTER;
    // The control keeps its own size whatever the container proposes.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (size == nullptr) return E_POINTER;
    *size = container_ != nullptr ? container_->Extent() : SIZEL{1058, 1058};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) override {
    if (adviseHolder_ == nullptr && FAILED(CreateOleAdviseHolder(&adviseHolder_))) {
      return E_OUTOFMEMORY;
    }
    return adviseHolder_->Advise(sink, cookie);
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    if (adviseHolder_ == nullptr) return OLE_E_NOCONNECTION;
    return adviseHolder_->Unadvise(cookie);
  }
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** e) override {
    if (e != nullptr) *e = nullptr;
    if (adviseHolder_ == nullptr) return E_FAIL;
    return adviseHolder_->EnumAdvise(e);
  }
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override {
    if (status == nullptr) return E_POINTER;
    if (FAILED(OleRegGetMiscStatus(clsid_, aspect, status))) *status = kMiscStatus;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
    if (hwnd == nullptr) return E_POINTER;
    *hwnd = window_;
    return window_ != nullptr ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override {
    if (!active_) return S_OK;
    active_ = false;
    DestroyOwnWindow();
    if (inPlaceSite_ != nullptr) {
      inPlaceSite_->OnInPlaceDeactivate();
      inPlaceSite_->Release();
      inPlaceSite_ = nullptr;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT pos, LPCRECT) override {
    if (pos == nullptr) return E_POINTER;
    if (window_ != nullptr) {
      MoveWindow(window_, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top,
                 TRUE);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }

  // IOleInPlaceActiveObject
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }

  // IOleControl
  HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override {
    if (info == nullptr) return E_POINTER;
    info->cb = sizeof(CONTROLINFO);
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnMnemonic(LPMSG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override {
    if (id == DISPID_AMBIENT_USERMODE || id == DISPID_UNKNOWN) {
      // The container switched to run mode: the control serves its form from now on.
      Library().Sited(container_);
      if (window_ != nullptr) ShowWindow(window_, Designing() ? SW_SHOWNA : SW_HIDE);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL) override { return S_OK; }

  // IViewObject2: the design-time look, drawn into the bounds the container gives.
  HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdc,
                                 LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                                 ULONG_PTR) override {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (hdc == nullptr || bounds == nullptr) return E_INVALIDARG;
    if (container_ == nullptr) return E_UNEXPECTED;
    return PaintOn(hdc, bounds->left, bounds->top);
  }
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                        LOGPALETTE** set) override {
    if (set != nullptr) *set = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override {
    if (viewSink_ != nullptr) viewSink_->Release();
    viewSink_ = sink;
    if (sink != nullptr) sink->AddRef();
    viewAspects_ = aspects;
    viewFlags_ = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override {
    if (aspects != nullptr) *aspects = viewAspects_;
    if (flags != nullptr) *flags = viewFlags_;
    if (sink != nullptr) {
      *sink = viewSink_;
      if (viewSink_ != nullptr) viewSink_->AddRef();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) override {
    return GetExtent(aspect, size);
  }

  // IPersist, IPersistStreamInit, IPersistPropertyBag
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override { return GetUserClassID(clsid); }
  HRESULT STDMETHODCALLTYPE IsDirty() override {
    return container_ != nullptr && container_->Dirty() ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override {
    StreamStore store;
    const HRESULT hr = store.Load(stream);
    if (FAILED(hr)) return hr;
    return Start([&] { Library().Load(store); });
  }
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override {
    StreamStore store;
    HRESULT hr = Call([&] { Library().Save(store); });
    if (SUCCEEDED(hr)) hr = store.Save(stream);
    if (SUCCEEDED(hr) && clearDirty && container_ != nullptr) container_->SetDirty(false);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override {
    if (size == nullptr) return E_POINTER;
    StreamStore store;
    const HRESULT hr = Call([&] { Library().Save(store); });
    size->QuadPart = store.Size();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE InitNew() override {
    return Start([&] { Library().InitNew(); });
  }
  HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override {
    if (bag == nullptr) return E_POINTER;
    PropertyBagStore store(bag, log);
    return Start([&] { Library().Load(store); });
  }
  HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override {
    if (bag == nullptr) return E_POINTER;
    PropertyBagStore store(bag, nullptr);
    const HRESULT hr = Call([&] { Library().Save(store); });
    if (SUCCEEDED(hr) && clearDirty && container_ != nullptr) container_->SetDirty(false);
    return hr;
  }

 protected:
  void* OwnInterface(REFIID riid) override {
    if (IsEqualIID(riid, Iid())) return &table_;
    if (IsEqualIID(riid, IID_IOleObject)) return static_cast<IOleObject*>(this);
    if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject)) {
      return static_cast<IOleInPlaceObject*>(this);
    }
    if (IsEqualIID(riid, IID_IOleInPlaceActiveObject)) {
      return static_cast<IOleInPlaceActiveObject*>(this);
    }
    if (IsEqualIID(riid, IID_IOleControl)) return static_cast<IOleControl*>(this);
    if (IsEqualIID(riid, IID_IViewObject) || IsEqualIID(riid, IID_IViewObject2)) {
      return static_cast<IViewObject2*>(this);
    }
    if (IsEqualIID(riid, IID_IPersist) || IsEqualIID(riid, IID_IPersistStreamInit)) {
      return static_cast<IPersistStreamInit*>(this);
    }
    if (IsEqualIID(riid, IID_IPersistPropertyBag)) return static_cast<IPersistPropertyBag*>(this);
    return nullptr;
  }

 private:
  static constexpr DWORD kMiscStatus = 0x20591;

  bool Designing() const { return container_ != nullptr && !container_->UserMode(); }

  template <typename F>
  HRESULT Call(F f) {
    return CallReporting(Iid(), f);
  }
  // Starting twice (InitNew or Load after either) is refused, as persistent objects do.
  template <typename F>
  HRESULT Start(F f) {
    if (started_) return E_UNEXPECTED;
    const HRESULT hr = Call(f);
    if (SUCCEEDED(hr)) started_ = true;
    return hr;
  }

  HRESULT PaintOn(HDC hdc, LONG x, LONG y) {
    const int saved = SaveDC(hdc);
    OffsetViewportOrgEx(hdc, x, y, nullptr);
    container_->SetSurface(hdc);
    const HRESULT hr = Call([&] { Library().Paint(); });
    container_->SetSurface(nullptr);
    RestoreDC(hdc, saved);
    return hr;
  }

  HRESULT InPlaceActivate(IOleClientSite* active, HWND parent, LPCRECT rect) {
    if (active_) return S_OK;
    IOleClientSite* site = active != nullptr ? active : site_;
    if (site == nullptr) return E_UNEXPECTED;
    IOleInPlaceSite* inPlace = nullptr;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
      return E_NOINTERFACE;
    }
    if (inPlace->CanInPlaceActivate() != S_OK) {
      inPlace->Release();
      return E_FAIL;
    }
    inPlace->OnInPlaceActivate();
    inPlaceSite_ = inPlace;
    active_ = true;
    if (parent == nullptr) inPlace->GetWindow(&parent);
    RECT pos = rect != nullptr ? *rect : RECT{0, 0, 40, 40};
    CreateOwnWindow(parent, pos);
    // Now the form is known: a control started before it serves the form from here on.
    Library().Sited(container_);
    return S_OK;
  }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<VurIdavObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_PAINT && self != nullptr && self->container_ != nullptr) {
      PAINTSTRUCT ps;
      const HDC hdc = BeginPaint(hwnd, &ps);
      self->PaintOn(hdc, 0, 0);
      EndPaint(hwnd, &ps);
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  void CreateOwnWindow(HWND parent, const RECT& pos) {
    WNDCLASSW existing = {};
    if (!GetClassInfoW(ThisModule(), kControlWindowClass, &existing)) {
      WNDCLASSW wc = {};
      wc.lpfnWndProc = &VurIdavObject::WindowProc;
      wc.hInstance = ThisModule();
      wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
      wc.lpszClassName = kControlWindowClass;
      if (RegisterClassW(&wc) == 0) return;
    }
    if (parent == nullptr) return;
    // Invisible at run time; the design picture at design time.
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (Designing() ? WS_VISIBLE : 0);
    window_ =
        CreateWindowExW(0, kControlWindowClass, L"", style, pos.left, pos.top, pos.right - pos.left,
                        pos.bottom - pos.top, parent, nullptr, ThisModule(), nullptr);
    if (window_ != nullptr) {
      SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
  }
  void DestroyOwnWindow() {
    if (window_ == nullptr) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
  }

  DualTable table_{VurIdavTable(), static_cast<IDispatch*>(this)};
  GUID clsid_;
  std::shared_ptr<OleContainer> container_;
  IOleClientSite* site_ = nullptr;
  IOleInPlaceSite* inPlaceSite_ = nullptr;
  IOleAdviseHolder* adviseHolder_ = nullptr;
  IAdviseSink* viewSink_ = nullptr;
  DWORD viewAspects_ = 0;
  DWORD viewFlags_ = 0;
  HWND window_ = nullptr;
  bool active_ = false;
  bool started_ = false;
};

}  // namespace

HRESULT CreateServedObject(ServedClass cls, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  std::unique_ptr<Served> served = Create(cls);
  if (served == nullptr) return E_OUTOFMEMORY;
  const Identities& ids = Ids();
  IUnknown* object = nullptr;
  if (cls == ServedClass::VurIdav) {
    const GUID events = ToGuid(ids.diidVurIdavEvents);
    object = static_cast<IDispatch*>(new VurIdavObject(std::move(served), ids, events));
  } else {
    object = static_cast<GSubclassTable*>(new GSubclassObject(std::move(served), ids));
  }
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

}  // namespace qelvra::com
