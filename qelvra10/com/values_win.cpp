#include <cstdint>
#include <vector>

#include "qelvra10/com/values_win.h"

#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/errors_win.h"
#include "qelvra10/com/module_win.h"
#include "qelvra10/com/type_info_win.h"

namespace qelvra::com {
namespace {

constexpr LCID kInvariant = 0;

BSTR ToBstr(const std::u16string& s) {
  return SysAllocStringLen(W(s), static_cast<UINT>(s.size()));
}

// The client's object, called by name through its IDispatch. An event sink's names are the
// event interface's: their identifiers come from its type information, since a sink need not
// answer GetIDsOfNames.
class ForeignDispatch final : public Foreign {
 public:
  ForeignDispatch(IDispatch* d, ITypeInfo* names) : dispatch_(d), names_(names) {}

  Value Invoke(std::u16string_view name, CallKind kind, std::span<Value> args) override {
    std::u16string n(name);
    LPOLESTR names[] = {const_cast<LPOLESTR>(W(n))};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT found = names_ != nullptr
                              ? names_->GetIDsOfNames(names, 1, &id)
                              : dispatch_->GetIDsOfNames(IID_NULL, names, 1, kInvariant, &id);
    if (FAILED(found)) throw Error{438, {}, {}};
    return InvokeId(id, kind, args);
  }
  Value InvokeId(std::int32_t id, CallKind kind, std::span<Value> args) override {
    const std::size_t count = args.size();
    // An event goes with the types its interface declares, as a sink built from the type
    // library converts them; any other call goes with every argument by reference as a
    // Variant, as a host calls its objects, so that the object's changes come back.
    const std::vector<VARTYPE> declared = DeclaredTypes(id, count);
    std::vector<VARIANT> values(count);  // first to last: what each argument points at
    std::vector<VARIANT> refs(count);    // last to first, as Invoke takes them
    for (std::size_t i = 0; i < count; ++i) {
      VariantInit(&values[i]);
      VariantInit(&refs[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      ToVariant(args[i], &values[i]);
      VARIANT& r = refs[count - 1 - i];
      const VARTYPE vt =
          declared.empty() ? static_cast<VARTYPE>(VT_BYREF | VT_VARIANT) : declared[i];
      if (kind == CallKind::Let && i + 1 == count) {
        r = values[i];  // the new value of a property goes by value
      } else if (vt == (VT_BYREF | VT_VARIANT)) {
        r.vt = vt;
        r.pvarVal = &values[i];
      } else if (vt == VT_VARIANT) {
        r = values[i];
      } else {
        const VARTYPE base = static_cast<VARTYPE>(vt & ~VT_BYREF);
        if (values[i].vt != base && FAILED(VariantChangeType(&values[i], &values[i], 0, base))) {
          for (VARIANT& v : values) VariantClear(&v);
          throw Error{13, {}, {}};
        }
        if (vt & VT_BYREF) {
          r.vt = vt;
          r.byref = &values[i].lVal;  // the value's data, of the declared type
        } else {
          r = values[i];
        }
      }
    }
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {refs.data(), nullptr, static_cast<UINT>(count), 0};
    if (kind == CallKind::Let) {
      params.rgdispidNamedArgs = &put;
      params.cNamedArgs = 1;
    }
    const WORD flags = kind == CallKind::Let   ? DISPATCH_PROPERTYPUT
                       : kind == CallKind::Get ? DISPATCH_PROPERTYGET | DISPATCH_METHOD
                                               : DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info = {};
    const HRESULT hr =
        dispatch_->Invoke(id, IID_NULL, kInvariant, flags, &params, &result, &info, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
      const bool byRef = declared.empty() || (declared[i] & VT_BYREF) != 0;
      if (byRef && !(kind == CallKind::Let && i + 1 == count)) ToValue(values[i], args[i]);
      VariantClear(&values[i]);
    }
    if (FAILED(hr)) {
      Error e{hr == DISP_E_MEMBERNOTFOUND ? 438 : hr, {}, {}};
      if (hr == DISP_E_EXCEPTION) {
        if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
        e.number = info.scode != 0 ? info.scode : info.wCode;
        // A host error comes back under its own number.
        if ((static_cast<std::uint32_t>(e.number) & 0xFFFF0000u) == 0x800A0000u) {
          e.number &= 0xFFFF;
        }
        e.source = U16(info.bstrSource);
        e.description = U16(info.bstrDescription);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
      }
      VariantClear(&result);
      throw e;
    }
    Value out;
    ToValue(result, out);
    VariantClear(&result);
    return out;
  }
  std::u16string TypeName() const override {
    std::u16string name = u"Object";
    ComPtr<ITypeInfo> info;
    if (SUCCEEDED(dispatch_->GetTypeInfo(0, kInvariant, info.Put())) && info) {
      BSTR n = nullptr;
      if (SUCCEEDED(info->GetDocumentation(MEMBERID_NIL, &n, nullptr, nullptr, nullptr))) {
        name = U16(n);
        SysFreeString(n);
      }
    }
    return name;
  }
  const void* Identity() const override { return dispatch_.Get(); }
  const ComPtr<IDispatch>& Dispatch() const { return dispatch_; }

 private:
  // The automation types of the member's parameters as the names' type information declares
  // them, first to last; none without type information or when the count differs.
  std::vector<VARTYPE> DeclaredTypes(DISPID id, std::size_t count) const {
    std::vector<VARTYPE> types;
    if (names_ == nullptr) return types;
    TYPEATTR* attr = nullptr;
    if (FAILED(names_->GetTypeAttr(&attr))) return types;
    const UINT functions = attr->cFuncs;
    names_->ReleaseTypeAttr(attr);
    for (UINT f = 0; f < functions; ++f) {
      FUNCDESC* desc = nullptr;
      if (FAILED(names_->GetFuncDesc(f, &desc))) continue;
      if (desc->memid == id && static_cast<std::size_t>(desc->cParams) == count) {
        for (SHORT p = 0; p < desc->cParams; ++p) {
          bool body = false;
          VARTYPE vt = ResolveType(names_.Get(), desc->lprgelemdescParam[p].tdesc, &body);
          if (vt == VT_EMPTY) vt = static_cast<VARTYPE>(VT_BYREF | VT_VARIANT);
          types.push_back(vt);
        }
      }
      names_->ReleaseFuncDesc(desc);
      if (!types.empty()) break;
    }
    return types;
  }

  ComPtr<IDispatch> dispatch_;
  ComPtr<ITypeInfo> names_;
};

// One of the library's own objects handed to a client: reached by name, with identifiers
// given out as names are asked for.
class NameDispatch final : public OneInterface<NameDispatch, IDispatch, IID_IDispatch> {
 public:
  explicit NameDispatch(std::shared_ptr<Foreign> object) : object_(std::move(object)) {
    ObjectMade();
  }
  ~NameDispatch() { ObjectGone(); }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (n == nullptr) return E_POINTER;
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr) return E_POINTER;
    for (UINT i = 0; i < count; ++i) {
      if (names[i] == nullptr) return E_POINTER;
      const std::u16string name = U16(names[i], wcslen(names[i]));
      DISPID id = 0;
      for (; id < static_cast<DISPID>(names_.size()); ++id) {
        if (CompareStringOrdinal(W(names_[id]), -1, names[i], -1, TRUE) == CSTR_EQUAL) break;
      }
      if (id == static_cast<DISPID>(names_.size())) names_.push_back(name);
      ids[i] = id + 1;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* info, UINT* argErr) override {
    if (id < 1 || id > static_cast<DISPID>(names_.size())) return DISP_E_MEMBERNOTFOUND;
    if (params == nullptr) return E_POINTER;
    if (params->cArgs > 0 && params->rgvarg == nullptr) return E_INVALIDARG;
    // The only name taken is a put's new value, which stands first in rgvarg, so last in order.
    if (params->cNamedArgs > 1 || params->cNamedArgs > params->cArgs) return DISP_E_NONAMEDARGS;
    if (params->cNamedArgs == 1 && (params->rgdispidNamedArgs == nullptr ||
                                    params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
      return DISP_E_NONAMEDARGS;
    }
    std::vector<Value> args(params->cArgs);
    for (UINT i = 0; i < params->cArgs; ++i) {
      const HRESULT hr = ToValue(params->rgvarg[params->cArgs - 1 - i], args[i]);
      if (FAILED(hr)) {
        if (argErr != nullptr) *argErr = params->cArgs - 1 - i;
        return hr == E_INVALIDARG || hr == DISP_E_BADVARTYPE ? hr : DISP_E_TYPEMISMATCH;
      }
    }
    const CallKind kind = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) ? CallKind::Let
                          : (flags & DISPATCH_METHOD) ? CallKind::Method
                                                      : CallKind::Get;
    try {
      const Value r = object_->Invoke(names_[id - 1], kind, args);
      for (UINT i = 0; i < params->cArgs; ++i) {
        VARIANT& v = params->rgvarg[params->cArgs - 1 - i];
        if (v.vt & VT_BYREF) WriteBack(args[i], &v);
      }
      if (result != nullptr) ToVariant(r, result);
      return S_OK;
    } catch (const Error& e) {
      return ReportError(e, IID_IDispatch, info);
    }
  }

 private:
  std::shared_ptr<Foreign> object_;
  std::vector<std::u16string> names_;
};

HRESULT ArrayToValue(SAFEARRAY* a, VARTYPE element, Value& out) {
  if (a == nullptr || SafeArrayGetDim(a) != 1) return DISP_E_TYPEMISMATCH;
  LONG lo = 0;
  LONG hi = -1;
  SafeArrayGetLBound(a, 1, &lo);
  SafeArrayGetUBound(a, 1, &hi);
  out.lowerBound = lo;
  if (element == VT_I4) {
    out.kind = Value::Kind::LongArray;
    for (LONG i = lo; i <= hi; ++i) {
      LONG v = 0;
      SafeArrayGetElement(a, &i, &v);
      out.longs.push_back(v);
    }
    return S_OK;
  }
  if (element == VT_VARIANT) {
    out.kind = Value::Kind::VariantArray;
    for (LONG i = lo; i <= hi; ++i) {
      VARIANT v;
      VariantInit(&v);
      SafeArrayGetElement(a, &i, &v);
      Value item;
      ToValue(v, item);
      VariantClear(&v);
      out.items.push_back(std::move(item));
    }
    return S_OK;
  }
  return DISP_E_TYPEMISMATCH;
}

SAFEARRAY* ValueToArray(const Value& v) {
  const bool longs = v.kind == Value::Kind::LongArray;
  const ULONG n = static_cast<ULONG>(longs ? v.longs.size() : v.items.size());
  SAFEARRAY* a = SafeArrayCreateVector(longs ? VT_I4 : VT_VARIANT, v.lowerBound, n);
  if (a == nullptr) return nullptr;
  for (ULONG k = 0; k < n; ++k) {
    LONG i = v.lowerBound + static_cast<LONG>(k);
    if (longs) {
      LONG x = v.longs[k];
      SafeArrayPutElement(a, &i, &x);
    } else {
      VARIANT x;
      VariantInit(&x);
      ToVariant(v.items[k], &x);
      SafeArrayPutElement(a, &i, &x);
      VariantClear(&x);
    }
  }
  return a;
}

}  // namespace

std::shared_ptr<Foreign> WrapDispatch(IDispatch* dispatch, ITypeInfo* names) {
  if (dispatch == nullptr) return nullptr;
  return std::make_shared<ForeignDispatch>(dispatch, names);
}

IDispatch* DispatchOf(const std::shared_ptr<Foreign>& object) {
  if (object == nullptr) return nullptr;
  if (auto* d = dynamic_cast<ForeignDispatch*>(object.get())) {
    return ComPtr<IDispatch>(d->Dispatch()).Detach();
  }
  return new NameDispatch(object);
}

HRESULT ToValue(const VARIANT& in, Value& out) {
  out = Value();
  const VARIANT* v = &in;
  if (in.vt == (VT_BYREF | VT_VARIANT)) v = in.pvarVal;
  // A reference to nothing, or to a Variant that is itself a reference to a Variant, is the
  // caller's mistake: refused before anything is read through it.
  if (v == nullptr) return E_INVALIDARG;
  if (v != &in && v->vt == (VT_BYREF | VT_VARIANT)) return DISP_E_BADVARTYPE;
  const bool ref = (v->vt & VT_BYREF) != 0;
  if (ref && v->byref == nullptr) return E_INVALIDARG;
  const VARTYPE vt = static_cast<VARTYPE>(v->vt & ~VT_BYREF);
  if (vt & VT_ARRAY) {
    SAFEARRAY* a = ref ? (v->pparray ? *v->pparray : nullptr) : v->parray;
    return ArrayToValue(a, static_cast<VARTYPE>(vt & ~VT_ARRAY), out);
  }
  switch (vt) {
    case VT_EMPTY:
      return S_OK;
    case VT_NULL:
      out.kind = Value::Kind::Null;
      return S_OK;
    case VT_I2:
      out = {.kind = Value::Kind::Integer, .i = ref ? *v->piVal : v->iVal};
      return S_OK;
    case VT_UI1:
      out = {.kind = Value::Kind::Integer, .i = ref ? *v->pbVal : v->bVal};
      return S_OK;
    case VT_I4:
    case VT_INT:
      out = Value::Long(ref ? *v->plVal : v->lVal);
      return S_OK;
    case VT_I8:
      out = {.kind = Value::Kind::LongLong, .ll = ref ? *v->pllVal : v->llVal};
      return S_OK;
    case VT_R4:
      out = {.kind = Value::Kind::Single, .d = ref ? *v->pfltVal : v->fltVal};
      return S_OK;
    case VT_R8:
      out = {.kind = Value::Kind::Double, .d = ref ? *v->pdblVal : v->dblVal};
      return S_OK;
    case VT_BOOL:
      out = {.kind = Value::Kind::Boolean, .i = (ref ? *v->pboolVal : v->boolVal) ? -1 : 0};
      return S_OK;
    case VT_BSTR:
      out = {.kind = Value::Kind::String, .s = U16(ref ? *v->pbstrVal : v->bstrVal)};
      return S_OK;
    case VT_ERROR:
      out = {.kind = Value::Kind::Error, .i = ref ? *v->pscode : v->scode};
      return S_OK;
    case VT_DISPATCH:
      out.kind = Value::Kind::Object;
      out.object = WrapDispatch(ref ? *v->ppdispVal : v->pdispVal);
      return S_OK;
    case VT_UNKNOWN: {
      out.kind = Value::Kind::Object;
      IUnknown* u = ref ? *v->ppunkVal : v->punkVal;
      ComPtr<IDispatch> d;
      if (u != nullptr && SUCCEEDED(u->QueryInterface(IID_IDispatch, d.PutVoid()))) {
        out.object = WrapDispatch(d.Get());
      }
      return S_OK;
    }
    default: {
      // Other numbers (currency, dates, unsigned) reach the library as Doubles.
      VARIANT d;
      VariantInit(&d);
      if (FAILED(VariantChangeType(&d, const_cast<VARIANT*>(v), 0, VT_R8)))
        return DISP_E_TYPEMISMATCH;
      out = {.kind = Value::Kind::Double, .d = d.dblVal};
      return S_OK;
    }
  }
}

HRESULT ToVariant(const Value& v, VARIANT* out) {
  VariantClear(out);
  switch (v.kind) {
    case Value::Kind::Empty:
      return S_OK;
    case Value::Kind::Null:
      out->vt = VT_NULL;
      return S_OK;
    case Value::Kind::Integer:
      out->vt = VT_I2;
      out->iVal = static_cast<SHORT>(v.i);
      return S_OK;
    case Value::Kind::Long:
      out->vt = VT_I4;
      out->lVal = v.i;
      return S_OK;
    case Value::Kind::LongLong:
      out->vt = VT_I8;
      out->llVal = v.ll;
      return S_OK;
    case Value::Kind::Single:
      out->vt = VT_R4;
      out->fltVal = static_cast<float>(v.d);
      return S_OK;
    case Value::Kind::Double:
      out->vt = VT_R8;
      out->dblVal = v.d;
      return S_OK;
    case Value::Kind::Boolean:
      out->vt = VT_BOOL;
      out->boolVal = v.i ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case Value::Kind::String:
      out->vt = VT_BSTR;
      out->bstrVal = ToBstr(v.s);
      return out->bstrVal != nullptr || v.s.empty() ? S_OK : E_OUTOFMEMORY;
    case Value::Kind::Object:
      out->vt = VT_DISPATCH;
      out->pdispVal = DispatchOf(v.object);
      return S_OK;
    case Value::Kind::Error:
      out->vt = VT_ERROR;
      out->scode = v.i;
      return S_OK;
    case Value::Kind::LongArray:
    case Value::Kind::VariantArray:
      out->vt =
          static_cast<VARTYPE>(VT_ARRAY | (v.kind == Value::Kind::LongArray ? VT_I4 : VT_VARIANT));
      out->parray = ValueToArray(v);
      return out->parray != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT WriteBack(const Value& v, VARIANT* byRef) {
  if (byRef->vt == (VT_BYREF | VT_VARIANT)) return ToVariant(v, byRef->pvarVal);
  // A typed reference keeps its type: the value is converted to it.
  VARIANT value;
  VariantInit(&value);
  HRESULT hr = ToVariant(v, &value);
  if (FAILED(hr)) return hr;
  const VARTYPE target = static_cast<VARTYPE>(byRef->vt & ~VT_BYREF);
  if (value.vt != target && !(target & VT_ARRAY)) {
    hr = VariantChangeType(&value, &value, 0, target);
    if (FAILED(hr)) {
      VariantClear(&value);
      return hr;
    }
  }
  switch (target) {
    case VT_I2:
      *byRef->piVal = value.iVal;
      break;
    case VT_I4:
      *byRef->plVal = value.lVal;
      break;
    case VT_I8:
      *byRef->pllVal = value.llVal;
      break;
    case VT_R4:
      *byRef->pfltVal = value.fltVal;
      break;
    case VT_R8:
      *byRef->pdblVal = value.dblVal;
      break;
    case VT_BOOL:
      *byRef->pboolVal = value.boolVal;
      break;
    case VT_BSTR:
      SysFreeString(*byRef->pbstrVal);
      *byRef->pbstrVal = value.bstrVal;
      value.vt = VT_EMPTY;  // ownership moved
      break;
    case VT_DISPATCH:
      if (*byRef->ppdispVal) (*byRef->ppdispVal)->Release();
      *byRef->ppdispVal = value.pdispVal;
      value.vt = VT_EMPTY;
      break;
    default:
      if (target & VT_ARRAY) {
        if (*byRef->pparray) SafeArrayDestroy(*byRef->pparray);
        *byRef->pparray = value.parray;
        value.vt = VT_EMPTY;
      }
      break;
  }
  VariantClear(&value);
  return S_OK;
}

}  // namespace qelvra::com
