// What the COM clients run under Wine share: checks that print what failed and are counted for
// the exit code, GUIDs from their text, and the frame of the objects a client hands the server
// (event sinks, subclassing clients).
#pragma once

#include <cstdio>

#include "qelvra10/com/subclass_interfaces_win.h"

namespace clientsupport {

inline int& Failures() {
  static int failures = 0;
  return failures;
}

// Prints `what` when it does not hold; the client's exit code says whether any did not.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++Failures();
  }
}

// Prints how many checks failed; the exit code for the client's main.
inline int Result() {
  std::printf("%d failed\n", Failures());
  return Failures() == 0 ? 0 : 1;
}

inline GUID Guid(const wchar_t* s) {
  GUID g = GUID_NULL;
  CLSIDFromString(const_cast<LPOLESTR>(s), &g);
  return g;
}

// An object of the client's own, on its stack: IUnknown and IDispatch, and `iid` where set (the
// events' dispinterface, _ISubclass); references are counted so the test can tell that the
// server released it, never deleted. No type information and no names; a sink answers Invoke.
template <class Interface>
class ClientObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        (!IsEqualIID(iid, GUID_NULL) && IsEqualIID(riid, iid))) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  GUID iid = GUID_NULL;
  ULONG refs = 1;
};

}  // namespace clientsupport
