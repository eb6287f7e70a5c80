// VurIdav: the control as an automation object and an ActiveX control.
#include "qelvra10/com/automation_object_win.h"
#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/control_win.h"
#include "qelvra10/com/dual_table_win.h"
#include "qelvra10/com/objects_win.h"
#include "qelvra10/com/persist_win.h"
#include "qelvra10/com/view_object_win.h"

namespace qelvra::com {
namespace {

// The control: _VurIdav's own table beside IDispatch, and the interfaces an ActiveX container
// places, draws, saves and loads it through. It is invisible at run time; at design time its
// window shows the design picture.
class VurIdavObject final : public AutomationObject<IDispatch>,
                            public IOleObject,
                            public IOleInPlaceObject,
                            public IOleInPlaceActiveObject,
                            public IOleControl,
                            public ViewPieces<VurIdavObject>,
                            public PersistPieces<VurIdavObject> {
 public:
  VurIdavObject(std::unique_ptr<Served> served, const Identities& ids, const GUID& events)
      : AutomationObject(std::move(served), ToGuid(ids.clsidVurIdav), ToGuid(ids.iidVurIdav),
                         &events),
        clsid_(ToGuid(ids.clsidVurIdav)) {}
  ~VurIdavObject() override {
    DestroyOwnWindow();
    if (container_ != nullptr) container_->Drop();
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
    site_ = ComPtr<IOleClientSite>(site);
    container_ = site != nullptr ? std::make_shared<OleContainer>(site) : nullptr;
    Library().Sited(container_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override {
    if (site == nullptr) return E_POINTER;
    *site = ComPtr<IOleClientSite>(site_).Detach();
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
    if (!adviseHolder_ && FAILED(CreateOleAdviseHolder(adviseHolder_.Put()))) {
      return E_OUTOFMEMORY;
    }
    return adviseHolder_->Advise(sink, cookie);
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    if (!adviseHolder_) return OLE_E_NOCONNECTION;
    return adviseHolder_->Unadvise(cookie);
  }
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** e) override {
    if (e != nullptr) *e = nullptr;
    if (!adviseHolder_) return E_FAIL;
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
    if (inPlaceSite_) {
      inPlaceSite_->OnInPlaceDeactivate();
      inPlaceSite_.Reset();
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
  template <class>
  friend class ViewPieces;
  template <class>
  friend class PersistPieces;

  static constexpr DWORD kMiscStatus = 0x20591;

  bool Designing() const { return container_ != nullptr && !container_->UserMode(); }
  bool Sited() const { return container_ != nullptr; }
  bool Dirty() const { return container_ != nullptr && container_->Dirty(); }
  void SetClean() {
    if (container_ != nullptr) container_->SetDirty(false);
  }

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
    IOleClientSite* site = active != nullptr ? active : site_.Get();
    if (site == nullptr) return E_UNEXPECTED;
    ComPtr<IOleInPlaceSite> inPlace;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, inPlace.PutVoid()))) return E_NOINTERFACE;
    if (inPlace->CanInPlaceActivate() != S_OK) return E_FAIL;
    inPlace->OnInPlaceActivate();
    if (parent == nullptr) inPlace->GetWindow(&parent);
    inPlaceSite_ = std::move(inPlace);
    active_ = true;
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
  ComPtr<IOleClientSite> site_;
  ComPtr<IOleInPlaceSite> inPlaceSite_;
  ComPtr<IOleAdviseHolder> adviseHolder_;
  HWND window_ = nullptr;
  bool active_ = false;
  bool started_ = false;
};

}  // namespace

IUnknown* NewVurIdavObject(std::unique_ptr<Served> served, const Identities& ids) {
  const GUID events = ToGuid(ids.diidVurIdavEvents);
  return static_cast<IDispatch*>(new VurIdavObject(std::move(served), ids, events));
}

}  // namespace qelvra::com
