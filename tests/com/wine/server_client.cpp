// A C++ client of the registered Qelvra10.dll, through COM only: both classes created by
// ProgID, members called by name with the host's argument forms, an error read back with its
// number, source and description, and a GSubclass client of the test's own that hooks a real
// window and sees its messages at full width. Prints each failed check; exit code 0 when all
// pass.
#include <cstdio>

#include "qelvra10/com/subclass_interfaces_win.h"

namespace {

int g_failures = 0;
void Check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++g_failures;
  }
}

GUID Guid(const wchar_t* s) {
  GUID g = GUID_NULL;
  CLSIDFromString(const_cast<LPOLESTR>(s), &g);
  return g;
}

IDispatch* Create(const wchar_t* progId, REFIID iid = IID_IDispatch) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(progId, &clsid))) return nullptr;
  IDispatch* d = nullptr;
  CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(&d));
  return d;
}

// Calls obj.name(args...) with the arguments given first to last.
HRESULT Call(IDispatch* d, const wchar_t* name, WORD flags, VARIANT* args, UINT count,
             VARIANT* result, EXCEPINFO* info = nullptr) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return DISP_E_UNKNOWNNAME;
  VARIANT reversed[8];
  for (UINT i = 0; i < count; ++i) reversed[count - 1 - i] = args[i];
  DISPPARAMS params = {reversed, nullptr, count, 0};
  if (result != nullptr) VariantInit(result);
  return d->Invoke(id, IID_NULL, 0, flags, &params, result, info, nullptr);
}

VARIANT Str(const wchar_t* s) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(s);
  return v;
}

class TableClient final : public qelvra::com::ISubclassTable {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, iid)) {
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
  HRESULT STDMETHODCALLTYPE get_MsgResponse(LONG* v) override {
    *v = 0;  // consume
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_MsgResponse(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowProc(LONG, LONG msg, LONG_PTR w, LONG_PTR l,
                                       LONG_PTR* r) override {
    ++calls;
    lastMsg = msg;
    wParam = w;
    lParam = l;
    *r = 99;
    return S_OK;
  }
  GUID iid = GUID_NULL;
  ULONG refs = 1;
  int calls = 0;
  LONG lastMsg = 0;
  LONG_PTR wParam = 0;
  LONG_PTR lParam = 0;
};

}  // namespace

int wmain() {
  CoInitialize(nullptr);
  IDispatch* control = Create(L"Qelvra10.VurIdav");
  Check(control != nullptr, "Qelvra10.VurIdav created by ProgID");
  if (control != nullptr) {
    VARIANT args[2] = {Str(L"&File"), Str(L"file")};
    VARIANT r;
    Check(SUCCEEDED(Call(control, L"AddItem", DISPATCH_METHOD, args, 2, &r)) && r.vt == VT_I4 &&
              r.lVal == 1,
          "AddItem returns 1");
    VariantClear(&args[0]);
    VariantClear(&args[1]);
    Check(SUCCEEDED(Call(control, L"count", DISPATCH_PROPERTYGET, nullptr, 0, &r)) &&
              r.vt == VT_I2 && r.iVal == 1,
          "Count is 1");

    // By reference, as Variants, the way a script passes variables.
    VARIANT values[3];
    VARIANT refs[3];
    for (int i = 0; i < 3; ++i) {
      VariantInit(&values[i]);
      refs[i].vt = VT_BYREF | VT_VARIANT;
      refs[i].pvarVal = &values[i];
    }
    Check(SUCCEEDED(Call(control, L"GetVersion", DISPATCH_METHOD, refs, 3, nullptr)),
          "GetVersion called");
    Check(values[0].vt == VT_I4 && values[0].lVal == 1 && values[2].lVal == 49,
          "GetVersion writes 1, 0, 49 back");

    VARIANT key = Str(L"nokey");
    EXCEPINFO info = {};
    Check(Call(control, L"MenuIndex", DISPATCH_PROPERTYGET, &key, 1, &r, &info) == DISP_E_EXCEPTION,
          "MenuIndex of no item fails");
    Check(info.scode == static_cast<SCODE>(0x800A0009), "error 9 as 0x800A0009");
    Check(info.bstrSource && lstrcmpW(info.bstrSource, L"Qelvra10.cVurIdav") == 0,
          "the error's source");
    Check(info.bstrDescription && lstrcmpW(info.bstrDescription, L"Subscript out of range") == 0,
          "the error's description");
    VariantClear(&key);
    control->Release();
  }

  // GSubclass: a client of the test's own, called through its table, on a real window.
  const GUID iidService = Guid(L"{265578DD-6D02-4D8D-B5EF-D92DA7D6E27F}");
  auto* service =
      reinterpret_cast<qelvra::com::GSubclassTable*>(Create(L"Qelvra10.GSubclass", iidService));
  Check(service != nullptr, "Qelvra10.GSubclass created by ProgID");
  if (service != nullptr) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QelvraComClient";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowW(L"QelvraComClient", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
    TableClient client;
    client.iid = Guid(L"{27E83D73-F959-4945-AA6B-D16644107A5A}");
    qelvra::com::ISubclassTable* iwp = &client;
    const LONG handle = static_cast<LONG>(reinterpret_cast<LONG_PTR>(hwnd));
    Check(SUCCEEDED(service->AttachMessage(&iwp, handle, WM_USER + 1)), "AttachMessage");
    const LONG_PTR wide = sizeof(void*) == 8 ? static_cast<LONG_PTR>(0x123456789A) : 0x1234;
    const LRESULT answer = SendMessageW(hwnd, WM_USER + 1, 7, wide);
    Check(client.calls == 1 && client.lastMsg == WM_USER + 1, "the client sees the message");
    Check(client.wParam == 7 && client.lParam == wide, "at full width");
    Check(answer == 99, "the client's answer is the message's result");
    LONG current = 0;
    service->get_CurrentMessage(&current);
    Check(current == WM_USER + 1, "CurrentMessage");
    Check(service->AttachMessage(&iwp, handle, WM_USER + 1) == static_cast<HRESULT>(0x8004331A),
          "attaching twice is refused with the service's own HRESULT");
    Check(SUCCEEDED(service->DetachMessage(&iwp, handle, WM_USER + 1)), "DetachMessage");
    SendMessageW(hwnd, WM_USER + 1, 0, 0);
    Check(client.calls == 1, "no call after DetachMessage");
    DestroyWindow(hwnd);
    service->Release();
    Check(client.refs == 1, "the client is released");
  }
  CoUninitialize();
  std::printf("%d failed\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}
