// The control's connection point for its events, and the enumerator of a container's one
// point.
#pragma once

#include <map>

#include "qelvra10/com/bridge.h"
#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

// The one connection point of a container, for the events' dispinterface; it lives inside the
// container and its references are the container's. A connected sink is handed to the served
// object, which calls it by the event interface's identifiers.
class EventPoint final : public IConnectionPoint {
 public:
  EventPoint(IConnectionPointContainer& container, Served& served, GUID diid)
      : container_(container), served_(served), diid_(diid) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return container_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return container_.Release(); }
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** c) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** e) override;

 private:
  IConnectionPointContainer& container_;
  Served& served_;
  GUID diid_;
  DWORD lastCookie_ = 0;
  std::map<DWORD, ComPtr<IDispatch>> sinks_;
};

// An enumerator over one connection point, with its own reference.
IEnumConnectionPoints* EnumerateOnePoint(IConnectionPoint* point);

}  // namespace qelvra::com
