// A COM client of the server built over the stand-in library (fake_library.cpp), run under
// Wine: class objects from the module's export, calls by name with by-reference Variants,
// errors through EXCEPINFO and IErrorInfo, type information from the embedded type library,
// a connection-point sink whose by-reference change comes back, and GSubclass calling a
// client through its own table. Prints each failed check and exits non-zero on any.
#include <cstdio>

#include "tests/com/wine/client_support.h"

namespace {

using clientsupport::Check;
using clientsupport::Guid;

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// The HRESULT is dropped on purpose of the preset: a lookup that fails without touching the
// identifier still yields DISPID_UNKNOWN. The cast is needed because GetIDsOfNames takes its names
// as non-const.
DISPID IdOf(IDispatch* d, const wchar_t* name) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  d->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  return id;
}

// A sink of the control's events: Click adds 10 to its by-reference item number.
class Sink final : public clientsupport::ClientObject<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID,
                                          DISPID* ids) override {
    ids[0] = lstrcmpiW(names[0], L"Click") == 0 ? 1 : DISPID_UNKNOWN;
    return ids[0] == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    if (id != 1 || p->cArgs != 1) return DISP_E_MEMBERNOTFOUND;
    // Click's ItemNumber as its declaration gives it: a Long by reference.
    if (p->rgvarg[0].vt != (VT_BYREF | VT_I4)) return DISP_E_TYPEMISMATCH;
    *p->rgvarg[0].plVal += 10;
    ++clicks;
    return S_OK;
  }
  int clicks = 0;
};

// A subclassing client that implements the interface's own table.
class TableClient final : public clientsupport::ClientObject<qelvra::com::ISubclassTable> {
 public:
  HRESULT STDMETHODCALLTYPE get_MsgResponse(LONG* v) override {
    *v = response;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_MsgResponse(LONG v) override {
    response = v;
    return S_OK;
  }
  // Keeps both message values for the checks in wmain and returns l + 1, at pointer width
  // throughout.
  HRESULT STDMETHODCALLTYPE WindowProc(LONG, LONG, LONG_PTR w, LONG_PTR l, LONG_PTR* r) override {
    wParam = w;
    lParam = l;
    *r = l + 1;
    return S_OK;
  }
  // Starts at 0, so finding 1 later proves that the server called put_MsgResponse.
  LONG response = 0;
  LONG_PTR wParam = 0;
  LONG_PTR lParam = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  HMODULE module = LoadLibraryW(argv[1]);
  Check(module != nullptr, "the server loads");
  if (module == nullptr) return 1;
  // Through void*: an export's address is given as a function of no arguments.
  auto getClassObject = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
  Check(getClassObject != nullptr && canUnload != nullptr, "exports");
  Check(GetProcAddress(module, "DllRegisterServer") && GetProcAddress(module, "DllInstall") &&
            GetProcAddress(module, "DllUnregisterServer"),
        "registration exports");

  const GUID clsidControl = Guid(L"{ED894497-B5EE-41E3-A4E4-9B6AD29415BA}");
  const GUID diidEvents = Guid(L"{2B831FB0-4A95-4C47-8260-06228130EDE4}");
  IClassFactory* factory = nullptr;
  Check(SUCCEEDED(
            getClassObject(clsidControl, IID_IClassFactory, reinterpret_cast<void**>(&factory))),
        "class object of VurIdav");
  IDispatch* control = nullptr;
  Check(SUCCEEDED(
            factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&control))),
        "VurIdav made");
  factory->Release();

  // By name, with a by-reference Variant as a script passes it.
  VARIANT n;
  VariantInit(&n);
  n.vt = VT_I4;
  n.lVal = 21;
  VARIANT ref;
  ref.vt = VT_BYREF | VT_VARIANT;
  ref.pvarVal = &n;
  DISPPARAMS params = {&ref, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  Check(SUCCEEDED(control->Invoke(IdOf(control, L"twice"), IID_NULL, 0,
                                  DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &result, nullptr,
                                  nullptr)),
        "Twice called");
  Check(result.vt == VT_I4 && result.lVal == 21 && n.lVal == 42, "by-reference write-back");

  // A typed reference keeps its type.
  LONG typed = 4;
  VARIANT typedRef;
  typedRef.vt = VT_BYREF | VT_I4;
  typedRef.plVal = &typed;
  params = {&typedRef, nullptr, 1, 0};
  control->Invoke(IdOf(control, L"Twice"), IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                  nullptr);
  Check(typed == 8, "typed by-reference write-back");

  // Errors.
  EXCEPINFO info = {};
  params = {nullptr, nullptr, 0, 0};
  const HRESULT failed = control->Invoke(IdOf(control, L"Fail"), IID_NULL, 0, DISPATCH_METHOD,
                                         &params, nullptr, &info, nullptr);
  Check(failed == DISP_E_EXCEPTION, "error as DISP_E_EXCEPTION");
  Check(info.scode == static_cast<SCODE>(0x800A0009), "scode 0x800A0009");
  Check(info.bstrSource && lstrcmpW(info.bstrSource, L"Qelvra10.cVurIdav") == 0, "source");
  Check(info.bstrDescription && lstrcmpW(info.bstrDescription, L"Subscript out of range") == 0,
        "description");
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  IErrorInfo* errorInfo = nullptr;
  Check(GetErrorInfo(0, &errorInfo) == S_OK && errorInfo != nullptr, "IErrorInfo set");
  if (errorInfo) {
    BSTR d = nullptr;
    errorInfo->GetDescription(&d);
    Check(d && lstrcmpW(d, L"Subscript out of range") == 0, "IErrorInfo description");
    SysFreeString(d);
    errorInfo->Release();
  }
  ISupportErrorInfo* supports = nullptr;
  control->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&supports));
  Check(supports && supports->InterfaceSupportsErrorInfo(IID_IDispatch) == S_OK,
        "ISupportErrorInfo");
  if (supports) supports->Release();
  Check(IdOf(control, L"NoSuchMember") == DISPID_UNKNOWN, "unknown name");
  params = {nullptr, nullptr, 0, 0};
  Check(control->Invoke(77, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr) ==
            DISP_E_MEMBERNOTFOUND,
        "unknown identifier");

  // Type information from the embedded type library.
  UINT count = 0;
  control->GetTypeInfoCount(&count);
  Check(count == 1, "type information");
  IProvideClassInfo2* classInfo = nullptr;
  control->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&classInfo));
  Check(classInfo != nullptr, "IProvideClassInfo2");
  if (classInfo) {
    GUID events = GUID_NULL;
    classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
    Check(IsEqualGUID(events, diidEvents), "default source interface");
    ITypeInfo* coclass = nullptr;
    Check(SUCCEEDED(classInfo->GetClassInfo(&coclass)) && coclass, "class type information");
    if (coclass) coclass->Release();
    classInfo->Release();
  }

  // Events through a connection point, with the sink's by-reference change coming back.
  IConnectionPointContainer* container = nullptr;
  control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  Check(container != nullptr, "IConnectionPointContainer");
  Sink sink;
  if (container) {
    IConnectionPoint* point = nullptr;
    Check(SUCCEEDED(container->FindConnectionPoint(diidEvents, &point)), "event point");
    DWORD cookie = 0;
    Check(point && SUCCEEDED(point->Advise(&sink, &cookie)), "Advise");
    VariantInit(&result);
    control->Invoke(IdOf(control, L"Fire"), IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr,
                    nullptr);
    Check(sink.clicks == 1 && result.lVal == 15, "event delivered and written back");
    if (point) {
      point->Unadvise(cookie);
      control->Invoke(IdOf(control, L"Fire"), IID_NULL, 0, DISPATCH_METHOD, &params, &result,
                      nullptr, nullptr);
      Check(sink.clicks == 1, "no event after Unadvise");
      point->Release();
    }
    container->Release();
  }
  control->Release();
  Check(sink.refs == 1, "the sink is released");

  // GSubclass through its own table, with a client that implements _ISubclass's.
  const GUID clsidService = Guid(L"{F4658CE4-FEE9-428D-9E87-8D3947FBDCA0}");
  const GUID iidService = Guid(L"{265578DD-6D02-4D8D-B5EF-D92DA7D6E27F}");
  qelvra::com::GSubclassTable* service = nullptr;
  getClassObject(clsidService, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  Check(factory && SUCCEEDED(factory->CreateInstance(nullptr, iidService,
                                                     reinterpret_cast<void**>(&service))),
        "GSubclass through its own interface");
  if (factory) factory->Release();
  if (service) {
    TableClient client;
    client.iid = Guid(L"{27E83D73-F959-4945-AA6B-D16644107A5A}");
    qelvra::com::ISubclassTable* iwp = &client;
    Check(SUCCEEDED(service->AttachMessage(&iwp, 1234, WM_COMMAND)), "AttachMessage");
    const LONG_PTR wide = sizeof(void*) == 8 ? static_cast<LONG_PTR>(0x123456789A) : 0x1234;
    Check(client.wParam == 7 && client.lParam == wide && client.response == 1,
          "client called through its table at full width");
    Check(service->AttachMessage(&iwp, 0, WM_COMMAND) == static_cast<HRESULT>(0x8004331B),
          "the service's own HRESULT");
    LONG current = 0;
    service->get_CurrentMessage(&current);
    Check(current == WM_COMMAND, "CurrentMessage");
    service->Release();
    Check(client.refs == 1, "the client is released");
  }
  Check(canUnload() == S_OK, "nothing left alive");
  CoUninitialize();
  return clientsupport::Result();
}
