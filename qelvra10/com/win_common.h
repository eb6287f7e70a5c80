// What the server's platform-side files share. These files include the platform's headers and
// reach the library only through com/bridge.h.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "qelvra10/com/bridge.h"

namespace qelvra::com {

HMODULE ThisModule();

// The window class of the control's in-place window, registered by the module while loaded.
inline constexpr wchar_t kControlWindowClass[] = L"Qelvra10VurIdavWindow";

// Objects of the server alive, counted for DllCanUnloadNow.
void ObjectMade();
void ObjectGone();
LONG ObjectsAlive();

// IUnknown of a small object that serves one interface: QueryInterface for it (and IUnknown),
// and a reference count whose last Release deletes the object. Derived is the final class.
template <class Derived, class Interface, const IID& kInterfaceId>
class OneInterface : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kInterfaceId)) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete static_cast<Derived*>(this);
    return n;
  }

 protected:
  OneInterface() = default;
  ~OneInterface() = default;

 private:
  LONG refs_ = 1;
};

GUID ToGuid(std::u16string_view registryForm);
inline const wchar_t* W(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline std::u16string U16(const wchar_t* s, std::size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}
inline std::u16string U16(BSTR s) {
  return s == nullptr ? std::u16string() : U16(s, SysStringLen(s));
}

// The type library embedded in this module (resource 1), loaded once; null when it cannot be.
ITypeLib* EmbeddedTypeLibrary();
// The type information of the library entry with that GUID; the caller releases it.
HRESULT TypeInfoOf(REFGUID guid, ITypeInfo** info);
// A parameter's automation type, aliases and enumerations resolved: an interface pointer is
// VT_DISPATCH (or VT_UNKNOWN) by value, a pointer to anything else a by-reference type;
// VT_EMPTY when it cannot be told. *body is set when td names an interface itself (whose
// pointer is then the object).
VARTYPE ResolveType(ITypeInfo* info, const TYPEDESC& td, bool* body);

// VARIANT and Value. A by-reference VARIANT is read through its reference.
HRESULT ToValue(const VARIANT& v, Value& out);
// Writes into a VARIANT the caller has initialised (it is cleared first).
HRESULT ToVariant(const Value& v, VARIANT* out);
// Writes a value back through a by-reference VARIANT, converted to the referenced type.
HRESULT WriteBack(const Value& v, VARIANT* byRef);

// A client's IDispatch seen as a Foreign object (called by name); with names, the identifiers
// of the names come from that type information (an event sink's interface).
std::shared_ptr<Foreign> WrapDispatch(IDispatch* dispatch, ITypeInfo* names = nullptr);
// The IDispatch for a Foreign object (the client's own when it came from one); AddRef'd.
IDispatch* DispatchOf(const std::shared_ptr<Foreign>& object);

// An automation error as the client receives it: IErrorInfo set for the thread, EXCEPINFO
// filled when given, and the HRESULT returned.
HRESULT ReportError(const Error& e, REFGUID iid, EXCEPINFO* excepInfo);
// Runs a method's body: S_OK, or the automation error it raised reported for the interface.
template <typename F>
HRESULT CallReporting(REFGUID iid, F f) {
  try {
    f();
    return S_OK;
  } catch (const Error& e) {
    return ReportError(e, iid, nullptr);
  }
}

// A new object of the class, asked for through riid.
HRESULT CreateServedObject(ServedClass cls, REFIID riid, void** ppv);

}  // namespace qelvra::com
