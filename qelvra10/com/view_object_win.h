// The control's design-time look, as a piece of the object: IViewObject2, drawn into the
// bounds the container gives. Control (the final class, which befriends the piece) gives
// Sited(), PaintOn(hdc, x, y) and IOleObject's GetExtent; IUnknown is the control's.
#pragma once

#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

template <class Control>
class ViewPieces : public IViewObject2 {
 public:
  HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdc,
                                 LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                                 ULONG_PTR) override {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (hdc == nullptr || bounds == nullptr) return E_INVALIDARG;
    if (!Self().Sited()) return E_UNEXPECTED;
    return Self().PaintOn(hdc, bounds->left, bounds->top);
  }
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                        LOGPALETTE** set) override {
    if (set != nullptr) *set = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override {
    viewSink_ = ComPtr<IAdviseSink>(sink);
    viewAspects_ = aspects;
    viewFlags_ = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override {
    if (aspects != nullptr) *aspects = viewAspects_;
    if (flags != nullptr) *flags = viewFlags_;
    if (sink != nullptr) *sink = ComPtr<IAdviseSink>(viewSink_).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) override {
    return Self().GetExtent(aspect, size);
  }

 protected:
  ViewPieces() = default;
  ~ViewPieces() = default;

 private:
  Control& Self() { return static_cast<Control&>(*this); }
  ComPtr<IAdviseSink> viewSink_;
  DWORD viewAspects_ = 0;
  DWORD viewFlags_ = 0;
};

}  // namespace qelvra::com
