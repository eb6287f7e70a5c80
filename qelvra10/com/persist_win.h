// The control's persistence, as a piece of the object: IPersistStreamInit and
// IPersistPropertyBag over its served object. Control (the final class, which befriends the
// piece) gives Library(), Start(f) (a first InitNew or load; a second is refused), Call(f),
// Dirty(), SetClean() and GetUserClassID; IUnknown is the control's.
#pragma once

#include "qelvra10/com/control_win.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

template <class Control>
class PersistPieces : public IPersistStreamInit, public IPersistPropertyBag {
 public:
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
    return Self().GetUserClassID(clsid);
  }
  HRESULT STDMETHODCALLTYPE IsDirty() override { return Self().Dirty() ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override {
    if (stream == nullptr) return E_POINTER;
    StreamStore store;
    const HRESULT hr = store.Load(stream);
    if (FAILED(hr)) return hr;
    return Self().Start([&] { Self().Library().Load(store); });
  }
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override {
    if (stream == nullptr) return E_POINTER;
    StreamStore store;
    HRESULT hr = Self().Call([&] { Self().Library().Save(store); });
    if (SUCCEEDED(hr)) hr = store.Save(stream);
    if (SUCCEEDED(hr) && clearDirty) Self().SetClean();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override {
    if (size == nullptr) return E_POINTER;
    StreamStore store;
    const HRESULT hr = Self().Call([&] { Self().Library().Save(store); });
    size->QuadPart = store.Size();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE InitNew() override {
    return Self().Start([&] { Self().Library().InitNew(); });
  }
  HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override {
    if (bag == nullptr) return E_POINTER;
    PropertyBagStore store(bag, log);
    return Self().Start([&] { Self().Library().Load(store); });
  }
  HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override {
    if (bag == nullptr) return E_POINTER;
    PropertyBagStore store(bag, nullptr);
    const HRESULT hr = Self().Call([&] { Self().Library().Save(store); });
    if (SUCCEEDED(hr) && clearDirty) Self().SetClean();
    return hr;
  }

 protected:
  PersistPieces() = default;
  ~PersistPieces() = default;

 private:
  Control& Self() { return static_cast<Control&>(*this); }
};

}  // namespace qelvra::com
