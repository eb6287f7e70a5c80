#include "qelvra10/com/connection_point_win.h"

#include "qelvra10/com/module_win.h"
#include "qelvra10/com/type_info_win.h"
#include "qelvra10/com/values_win.h"

namespace qelvra::com {
namespace {

class PointEnumerator final
    : public OneInterface<PointEnumerator, IEnumConnectionPoints, IID_IEnumConnectionPoints> {
 public:
  explicit PointEnumerator(IConnectionPoint* point, ULONG at = 0) : point_(point), at_(at) {}
  HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** out, ULONG* fetched) override {
    if (out == nullptr) return E_POINTER;
    ULONG n = 0;
    if (count > 0 && at_ == 0) {
      out[0] = ComPtr<IConnectionPoint>(point_).Detach();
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
    *e = new PointEnumerator(point_.Get(), at_);
    return S_OK;
  }

 private:
  ComPtr<IConnectionPoint> point_;
  ULONG at_;
};

}  // namespace

HRESULT EventPoint::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT EventPoint::GetConnectionInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = diid_;
  return S_OK;
}

HRESULT EventPoint::GetConnectionPointContainer(IConnectionPointContainer** c) {
  if (c == nullptr) return E_POINTER;
  *c = ComPtr<IConnectionPointContainer>(&container_).Detach();
  return S_OK;
}

HRESULT EventPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (sink == nullptr || cookie == nullptr) return E_POINTER;
  ComPtr<IDispatch> dispatch;
  if (FAILED(sink->QueryInterface(diid_, dispatch.PutVoid())) &&
      FAILED(sink->QueryInterface(IID_IDispatch, dispatch.PutVoid()))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  *cookie = ++lastCookie_;
  // The sink is called by the event interface's identifiers.
  ComPtr<ITypeInfo> events;
  TypeInfoOf(diid_, events.Put());
  served_.Connect(WrapDispatch(dispatch.Get(), events.Get()));
  sinks_[*cookie] = std::move(dispatch);
  return S_OK;
}

HRESULT EventPoint::Unadvise(DWORD cookie) {
  const auto it = sinks_.find(cookie);
  if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  served_.Disconnect(it->second.Get());
  sinks_.erase(it);
  return S_OK;
}

HRESULT EventPoint::EnumConnections(IEnumConnections** e) {
  if (e != nullptr) *e = nullptr;
  return E_NOTIMPL;
}

IEnumConnectionPoints* EnumerateOnePoint(IConnectionPoint* point) {
  return new PointEnumerator(point);
}

}  // namespace qelvra::com
