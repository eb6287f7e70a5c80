// The module: its handle, the window class it registers while loaded, the count of its objects
// alive for DllCanUnloadNow, and the IUnknown its small objects share.
#pragma once

#include "qelvra10/com/platform_win.h"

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

}  // namespace qelvra::com
