// What every automation object of the server is: IDispatch over the library's served object
// (its own members first), named and positional arguments, type and class information, error
// information, and for the control the connection point of its events. Primary is the
// interface whose table the object serves first (IDispatch, or a dual interface).
#pragma once

#include <memory>
#include <vector>

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/connection_point_win.h"
#include "qelvra10/com/errors_win.h"
#include "qelvra10/com/module_win.h"
#include "qelvra10/com/type_info_win.h"
#include "qelvra10/com/values_win.h"

namespace qelvra::com {

template <class Primary>
class AutomationObject : public Primary,
                         public IProvideClassInfo2,
                         public ISupportErrorInfo,
                         public IConnectionPointContainer {
 public:
  AutomationObject(std::unique_ptr<Served> served, GUID clsid, GUID iid, const GUID* events)
      : served_(std::move(served)), clsid_(clsid), iid_(iid) {
    ObjectMade();
    TypeInfoOf(iid_, typeInfo_.Put());
    if (events != nullptr) {
      events_ = *events;
      point_ = std::make_unique<EventPoint>(*this, *served_, *events);
    }
  }
  virtual ~AutomationObject() {
    point_.reset();
    served_.reset();
    typeInfo_.Reset();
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
    *info = ComPtr<ITypeInfo>(typeInfo_).Detach();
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
    *e = EnumerateOnePoint(point_.get());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    if (point == nullptr) return E_POINTER;
    *point = nullptr;
    if (point_ == nullptr || !IsEqualIID(riid, events_)) return CONNECT_E_NOCONNECTION;
    *point = ComPtr<IConnectionPoint>(point_.get()).Detach();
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
  ComPtr<ITypeInfo> typeInfo_;
  std::unique_ptr<EventPoint> point_;
};

}  // namespace qelvra::com
