// A C++ client of the registered Qelvra10.dll, through COM only: both classes created by
// ProgID, members called by name with the host's argument forms, an error read back with its
// number, source and description, and a GSubclass client of the test's own that hooks a real
// window and sees its messages at full width. Prints each failed check; exit code 0 when all
// pass.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/com/wine/client_support.h"

namespace test {
// The first entries of the control's own table, as a client compiled against the type library
// calls them. Outside the anonymous namespace: the compiler must not take it for a class of
// which this file makes no object.
struct VurIdavTable : public IDispatch {
  // Calls go by slot position, so these declarations must keep the order of the server's own
  // table, right after the seven entries of IDispatch. Removing, adding or swapping one line makes
  // every later call land in another method. The list may stop after the last slot the tests call.
  virtual HRESULT STDMETHODCALLTYPE get_MenuExists(VARIANT vKey, VARIANT_BOOL* r) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MenuIndex(VARIANT vKey, LONG* r) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MenuKey(LONG lIndex, BSTR* r) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MenuKey(LONG lIndex, BSTR sKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MenuTag(VARIANT vKey, BSTR* r) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MenuTag(VARIANT vKey, BSTR sTag) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MenuDefault(VARIANT vKey, VARIANT_BOOL* r) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MenuDefault(VARIANT vKey, VARIANT_BOOL b) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IDForIndex(VARIANT vKey, LONG* r) = 0;
  // The result is a short, which is why the read of the same property by name in wmain expects
  // VT_I2 and not VT_I4.
  virtual HRESULT STDMETHODCALLTYPE get_Count(short* r) = 0;
  // Nothing is optional through the table: all eight arguments and the result pointer are passed,
  // while callers by name may leave the trailing ones out.
  virtual HRESULT STDMETHODCALLTYPE AddItem(BSTR sCaption, BSTR sKey, BSTR sHelptext,
                                            LONG lItemData, LONG lParentIndex, LONG lIconIndex,
                                            VARIANT_BOOL bChecked, VARIANT_BOOL bEnabled,
                                            LONG* r) = 0;
};

}  // namespace test

namespace {

using clientsupport::Check;
using clientsupport::Guid;

// Returns null when the ProgID is not registered or the object cannot be made: the result of
// CoCreateInstance is dropped, and d then stays null. The caller owns the one reference. With
// another iid the pointer is that interface's, merely typed as IDispatch*, and the caller must
// cast it back to the table it asked for.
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
  // count must stay within these eight slots; the longest call made through this helper passes
  // five arguments.
  VARIANT reversed[8];
  // Automation wants the arguments last to first: with count 3, args[0] goes to slot 2 and args[2]
  // to slot 0. The VARIANTs are copied bit by bit, so strings and objects in them still belong to
  // the caller, who clears them once, after the call.
  for (UINT i = 0; i < count; ++i) reversed[count - 1 - i] = args[i];
  // No argument is named, so this serves methods and property reads. A property put has to name
  // its new value DISPID_PROPERTYPUT, and the tests build those calls by hand.
  DISPPARAMS params = {reversed, nullptr, count, 0};
  if (result != nullptr) VariantInit(result);
  return d->Invoke(id, IID_NULL, 0, flags, &params, result, info, nullptr);
}

// The caller owns the string and must clear the VARIANT. L"" gives a real, zero-length BSTR, not a
// null one.
VARIANT Str(const wchar_t* s) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(s);
  return v;
}

// Holds no resource, so it can be copied freely and needs no VariantClear.
VARIANT Long(LONG n) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// A property read by name as text (of the item vKey when given); "?" when it fails.
std::wstring GetText(IDispatch* control, const wchar_t* name, VARIANT* vKey) {
  VARIANT r;
  // One argument is passed whatever the property, so vKey must point to a key here, unlike in
  // GetLong, where null means no argument.
  if (FAILED(Call(control, name, DISPATCH_PROPERTYGET, vKey, 1, &r)) || r.vt != VT_BSTR) {
    VariantClear(&r);
    return L"?";
  }
  // A null BSTR is a valid empty string in Automation, but std::wstring cannot be built from a
  // null pointer. The text is copied before the clear below frees it.
  std::wstring text = r.bstrVal != nullptr ? r.bstrVal : L"";
  VariantClear(&r);
  return text;
}

// A property read by name as a Long (of the item vKey when given); -1 when it fails.
LONG GetLong(IDispatch* control, const wchar_t* name, VARIANT* vKey = nullptr) {
  VARIANT r;
  if (FAILED(Call(control, name, DISPATCH_PROPERTYGET, vKey, vKey != nullptr ? 1 : 0, &r))) {
    return -1;
  }
  // Brings a short or a Boolean to the one type returned: a VT_I2 of 1 becomes 1, and VARIANT_TRUE
  // becomes -1. That last value equals the failure result, so Boolean properties are a poor fit
  // for this helper.
  VariantChangeType(&r, &r, 0, VT_I4);
  return r.lVal;
}

// The client that the service calls through its own table rather than by name. It lives on the
// stack of wmain and records what it gets, so it must stay in scope until the service has let go
// of it.
class TableClient final : public clientsupport::ClientObject<qelvra::com::ISubclassTable> {
 public:
  // This 0 goes together with the 99 that WindowProc returns: wmain expects SendMessageW to give
  // back 99, the client's answer, and not what the window itself would have answered.
  HRESULT STDMETHODCALLTYPE get_MsgResponse(LONG* v) override {
    *v = 0;  // consume
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_MsgResponse(LONG) override { return S_OK; }
  // The last two arguments are LONG_PTR, so a 64-bit value arrives whole. The test sends
  // 0x123456789A, of which a LONG would keep only 0x3456789A.
  HRESULT STDMETHODCALLTYPE WindowProc(LONG, LONG msg, LONG_PTR w, LONG_PTR l,
                                       LONG_PTR* r) override {
    ++calls;
    lastMsg = msg;
    wParam = w;
    lParam = l;
    *r = 99;
    return S_OK;
  }
  // Compared with 1 after the message and again after DetachMessage, so a message still delivered
  // once detached would show up as 2.
  int calls = 0;
  LONG lastMsg = 0;
  LONG_PTR wParam = 0;
  LONG_PTR lParam = 0;
};

// The declared automation type of a parameter: a pointer is a by-reference type (enough for
// the events, whose parameters are long*, VARIANT_BOOL* and BSTR*).
VARTYPE Declared(const TYPEDESC& td) {
  // A long* parameter is declared as VT_PTR to VT_I4 and gives VT_BYREF | VT_I4, the type its
  // argument must carry. One level of pointer is followed, no more.
  if (td.vt == VT_PTR) return static_cast<VARTYPE>(VT_BYREF | td.lptdesc->vt);
  return td.vt;
}

// A sink of the control's events as one built from the type library: each event's arguments
// must come with the VARTYPEs its declaration gives (a handler converting with them reads the
// values at those types). Keeps Click's ItemNumber and each highlight and popup.
class TypedSink final : public clientsupport::ClientObject<IDispatch> {
 public:
  // Drops the type information that TypesFrom obtained. The sink is a local object, so the
  // reference ends with its scope.
  ~TypedSink() {
    if (events != nullptr) events->Release();
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    // Runs before the branches below, so events that none of them handles are checked and counted
    // too.
    CheckTypes(id, *params);
    VARIANT* a = params->rgvarg;
    const UINT n = params->cArgs;
    // Each branch compares the VARTYPEs before it follows a pointer from the union. An event that
    // comes with other types is left out of the records, and the checks on those records then
    // fail.
    if (id == 1 && n == 1 && a[0].vt == (VT_BYREF | VT_I4)) {
      ++clicks;
      item = *a[0].plVal;
    } else if (id == 3 && n == 3 && a[2].vt == (VT_BYREF | VT_I4) &&
               a[1].vt == (VT_BYREF | VT_BOOL) && a[0].vt == (VT_BYREF | VT_BOOL)) {
      // Arguments arrive last to first, so a[2] is the event's first parameter, the item, a[1]
      // says enabled and a[0] separator. The pointers are read now, as they hold only during the
      // call.
      highlights.push_back({*a[2].plVal, *a[1].pboolVal != 0, *a[0].pboolVal != 0});
    } else if (id == 6 && n == 1 && a[0].vt == (VT_BYREF | VT_I4)) {
      popups.push_back(*a[0].plVal);
    } else if (id == 9 && n == 6 && a[5].vt == (VT_BYREF | VT_BSTR) &&
               a[4].vt == (VT_BYREF | VT_BSTR) && a[3].vt == (VT_BYREF | VT_I4) &&
               a[2].vt == (VT_BYREF | VT_I4) && a[1].vt == (VT_BYREF | VT_BSTR) &&
               a[0].vt == (VT_BYREF | VT_BSTR)) {
      // RequestNewMenuDetails(sCaption, sKey, iIcon, lItemData, sHelptext, sTag): what came,
      // and the details given back.
      ++requests;
      // Everything is copied before the replacements below, because these free the very strings
      // the arguments point to. The list follows the order of the fields in Details.
      offered = {Text(a[5]), Text(a[4]), *a[3].plVal, *a[2].plVal, Text(a[1]), Text(a[0])};
      // With six arguments the second parameter, sKey, sits in slot 6 - 1 - 1 = 4. By the same
      // count lItemData is slot 2, sHelptext slot 1 and sTag slot 0.
      Replace(a[4], L"help");
      *a[2].plVal = 42;
      Replace(a[1], L"Shows help");
      Replace(a[0], L"the tag");
    }
    return S_OK;
  }
  // The field order is the event's parameter order, and Invoke fills the struct by position, so
  // the two have to change together.
  struct Details {
    std::wstring caption;
    std::wstring key;
    LONG icon = 0;
    LONG data = 0;
    std::wstring help;
    std::wstring tag;
  };
  int requests = 0;
  Details offered;
  // The event interface, from the control's class information.
  void TypesFrom(IUnknown* control) {
    // The way leads from the control to the type information of its class and from there to the
    // interface marked as source. Where a step fails, events stays null and CheckTypes counts
    // nothing, which the typed > 0 check in HostedInActiveXWindow turns into a failure.
    IProvideClassInfo* provide = nullptr;
    ITypeInfo* cls = nullptr;
    if (SUCCEEDED(
            control->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&provide)))) {
      provide->GetClassInfo(&cls);
      provide->Release();
    }
    if (cls == nullptr) return;
    // Four is just an upper limit: GetImplTypeFlags fails once the index is past the last
    // interface of the class, and that ends the search earlier. The search also ends at the first
    // source interface found.
    for (UINT i = 0; i < 4 && events == nullptr; ++i) {
      INT flags = 0;
      HREFTYPE ref = 0;
      if (FAILED(cls->GetImplTypeFlags(i, &flags))) break;
      // IMPLTYPEFLAG_FSOURCE marks an interface that the class calls on its clients instead of
      // implementing it, which is what an event interface is.
      if ((flags & IMPLTYPEFLAG_FSOURCE) && SUCCEEDED(cls->GetRefTypeOfImplType(i, &ref))) {
        cls->GetRefTypeInfo(ref, &events);
      }
    }
    cls->Release();
  }
  struct Highlight {
    LONG item;
    bool enabled;
    bool separator;
  };
  int clicks = 0;
  LONG item = 0;
  std::vector<Highlight> highlights;
  std::vector<LONG> popups;
  // Both counters are needed for a meaningful check: mistyped == 0 alone would also hold if no
  // event had arrived.
  int typed = 0;  // events whose arguments all had their declared types
  int mistyped = 0;
  // Owned by the sink and null until TypesFrom succeeds. While it is null, events are still
  // recorded but their types are not checked.
  ITypeInfo* events = nullptr;

 private:
  static std::wstring Text(const VARIANT& v) { return *v.pbstrVal != nullptr ? *v.pbstrVal : L""; }
  static void Replace(VARIANT& v, const wchar_t* text) {
    // A by-reference string is replaced by freeing the old one and storing a new allocation, which
    // then belongs to the caller. Without the free the old string would leak.
    SysFreeString(*v.pbstrVal);
    *v.pbstrVal = SysAllocString(text);
  }
  void CheckTypes(DISPID id, const DISPPARAMS& params) {
    if (events == nullptr) return;
    TYPEATTR* attr = nullptr;
    if (FAILED(events->GetTypeAttr(&attr))) return;
    // Copied out because the attributes are given back before the loop runs.
    const UINT functions = attr->cFuncs;
    events->ReleaseTypeAttr(attr);
    for (UINT f = 0; f < functions; ++f) {
      FUNCDESC* desc = nullptr;
      if (FAILED(events->GetFuncDesc(f, &desc))) continue;
      // Functions are matched by DISPID, not by position. An event whose DISPID the interface does
      // not declare changes neither counter.
      if (desc->memid == id) {
        bool ok = params.cArgs == static_cast<UINT>(desc->cParams);
        for (UINT p = 0; ok && p < params.cArgs; ++p) {
          // The declaration lists parameters first to last and rgvarg holds them last to first.
          // With three arguments, parameter 0 is compared with slot 2. The loop stops at the first
          // difference.
          ok = params.rgvarg[params.cArgs - 1 - p].vt == Declared(desc->lprgelemdescParam[p].tdesc);
        }
        ++(ok ? typed : mistyped);
      }
      // Each description obtained has to be released, whether it matched or not.
      events->ReleaseFuncDesc(desc);
    }
  }
};

// The target object of ShowPopupMenu as a host form is one: a scale mode (twips) and its own
// conversions to pixels, reached by name, and its window. Keeps what ScaleX and ScaleY got.
class PopupTarget final : public clientsupport::ClientObject<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID,
                                          DISPID* ids) override {
    // The position plus one is the DISPID: ScaleMode 1, ScaleX 2, ScaleY 3, hwnd 4. Invoke tests
    // for these numbers, so a new name belongs at the end, with the loop limit raised.
    const wchar_t* known[] = {L"ScaleMode", L"ScaleX", L"ScaleY", L"hwnd"};
    ids[0] = DISPID_UNKNOWN;
    for (int i = 0; i < 4; ++i) {
      if (lstrcmpiW(names[0], known[i]) == 0) ids[0] = i + 1;
    }
    return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    // All four members exist only to return a value, so a call without a place for it has no use.
    if (result == nullptr) return E_POINTER;
    if (id == 1 || id == 4) {
      result->vt = VT_I4;
      // The 1 for ScaleMode is what the test later expects as second argument of ScaleX and
      // ScaleY. The window handle is cut to a Long without loss, as Windows keeps handles within
      // 32 significant bits.
      result->lVal = id == 1 ? 1 : static_cast<LONG>(reinterpret_cast<LONG_PTR>(window));
      return S_OK;
    }
    if ((id != 2 && id != 3) || p->cArgs != 3) return DISP_E_BADPARAMCOUNT;
    double* got = id == 2 ? scaleX : scaleY;
    for (UINT i = 0; i < 3; ++i) {
      VARIANT v;
      VariantInit(&v);
      // The caller may send any numeric type; as doubles the values can be compared exactly with
      // 1500, 900, 1 and 3. Slot 2 - i undoes the reversed order, so got[0] is the coordinate to
      // convert.
      if (FAILED(VariantChangeType(&v, &p->rgvarg[2 - i], 0, VT_R8))) return DISP_E_TYPEMISMATCH;
      got[i] = v.dblVal;
    }
    // Its own scales: 10 twips to a pixel across, 20 down.
    result->vt = VT_R4;
    // 1500 across gives 150 and 900 down gives 45. Because the two scales differ, swapped axes or
    // a conversion that bypasses this object would put the popup somewhere else.
    result->fltVal = static_cast<float>(got[0] / (id == 2 ? 10 : 20));
    return S_OK;
  }
  HWND window = nullptr;
  // Each call overwrites the three values, so the test sees the arguments of the last conversion
  // along that axis. They stay 0 if the method was not called.
  double scaleX[3] = {};
  double scaleY[3] = {};
};

// Where the popup menu the timer found open was, and closes it once it stands where it is
// expected (or after some tries). A menu window stays behind hidden after its menu closes, so
// the shown one is looked for while the popup is being opened.
RECT g_popup = {};
// In screen coordinates, since it is compared with what GetWindowRect returns. It must be set
// before the timer starts.
POINT g_popupExpected = {};
// Counts over the whole run and is not reset, so a second popup test would have to set it back to
// 0 first.
int g_popupTries = 0;
// An open menu runs its own message loop, and that loop dispatches timer messages. So this is
// called while the ShowPopupMenu call is still waiting for its menu to end, and it is what ends
// it.
void CALLBACK ClosePopup(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = nullptr;
  // Each round continues after the window found before and stops at the first visible one. If all
  // menu windows are hidden, popup ends as null.
  while ((popup = FindWindowExW(nullptr, popup, L"#32768", nullptr)) != nullptr) {
    if (IsWindowVisible(popup)) break;
  }
  // Stored on every tick that finds a menu, so after giving up the last place seen is still there
  // for the failure message.
  if (popup != nullptr) GetWindowRect(popup, &g_popup);
  const bool there =
      popup != nullptr && g_popup.left == g_popupExpected.x && g_popup.top == g_popupExpected.y;
  // Ticks 1 to 49 return here as long as the menu is not in place, and the 50th goes on to close
  // it. With a timer of 100 ms that is about five seconds, after which the test fails instead of
  // hanging.
  if (!there && ++g_popupTries < 50) return;
  // The timer belongs to no window, so the system chose its identifier. The one handed to this
  // callback is the only copy kept.
  KillTimer(nullptr, timer);
  EndMenu();
}

// Calls AddItem(caption, "", "", 0, parent) by name and returns the new index.
LONG AddItem(IDispatch* control, const wchar_t* caption, LONG parent) {
  VARIANT args[5] = {Str(caption), Str(L""), Str(L""), {}, {}};
  args[3].vt = VT_I4;
  args[3].lVal = 0;
  args[4].vt = VT_I4;
  args[4].lVal = parent;
  VARIANT r;
  // Five of the eight parameters are passed; icon, checked and enabled are left to the server's
  // defaults.
  const HRESULT hr = Call(control, L"AddItem", DISPATCH_METHOD, args, 5, &r);
  // Call made plain copies of these VARIANTs, so the strings are freed once, here, and only after
  // it has returned.
  for (VARIANT& a : args) VariantClear(&a);
  return SUCCEEDED(hr) && r.vt == VT_I4 ? r.lVal : -1;
}

// Handles this thread's messages until the time is up or, with until set, until the counter it
// points to is no longer 0. The counter is looked at between rounds, so messages already queued
// are still handled before the return.
void Pump(int milliseconds, const int* until = nullptr) {
  const DWORD end = GetTickCount() + milliseconds;
  while (GetTickCount() < end && (until == nullptr || *until == 0)) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Gives up the processor between rounds; without it the loop would spin at full load while
    // waiting.
    Sleep(10);
  }
}

// The control on a form of the platform's ActiveX host window: created by ProgID through the
// window's text, its menu items on the form's bar, a menu opened with the keyboard, Click
// received through the connection point.
void HostedInActiveXWindow() {
  HMODULE atl = nullptr;
  // The first library that loads is used. It is not unloaded afterwards, as the host window's
  // class and procedure live in it.
  for (const wchar_t* name : {L"atl.dll", L"atl100.dll", L"atl80.dll"}) {
    if ((atl = LoadLibraryW(name)) != nullptr) break;
  }
  Check(atl != nullptr, "the platform's ActiveX host library loads");
  if (atl == nullptr) return;
  using Init = BOOL(WINAPI*)();
  using GetControl = HRESULT(WINAPI*)(HWND, IUnknown**);
  const auto init =
      reinterpret_cast<Init>(reinterpret_cast<void (*)()>(GetProcAddress(atl, "AtlAxWinInit")));
  const auto getControl = reinterpret_cast<GetControl>(
      reinterpret_cast<void (*)()>(GetProcAddress(atl, "AtlAxGetControl")));
  // The order of the conditions matters: init is called only once both functions are known to
  // exist. It has to run before the class lookup below, because it registers the host window
  // class.
  Check(init != nullptr && getControl != nullptr && init(), "AtlAxWinInit");
  if (init == nullptr || getControl == nullptr) return;
  const wchar_t* hostClass = nullptr;
  // The class name varies with the version of the library that was loaded, so the known names are
  // tried in turn, first under the library's instance and then under none.
  for (const wchar_t* name : {L"AtlAxWin", L"AtlAxWin80", L"AtlAxWin100"}) {
    WNDCLASSEXW info = {sizeof(info)};
    if (GetClassInfoExW(atl, name, &info) || GetClassInfoExW(nullptr, name, &info)) {
      hostClass = name;
      break;
    }
  }
  Check(hostClass != nullptr, "the ActiveX host window class is registered");
  if (hostClass == nullptr) return;

  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QelvraHostForm";
  RegisterClassW(&wc);
  // The form starts with an empty menu bar, so the count of 1 checked below can only come from an
  // item added later. A menu attached to a window is destroyed with it.
  HWND form = CreateWindowW(L"QelvraHostForm", L"Form", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                            nullptr, CreateMenu(), wc.hInstance, nullptr);
  HWND host = CreateWindowW(hostClass, L"Qelvra10.VurIdav", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40,
                            form, nullptr, wc.hInstance, nullptr);
  Check(host != nullptr, "the host window holds the control");
  IUnknown* unknown = nullptr;
  if (host != nullptr) getControl(host, &unknown);
  Check(unknown != nullptr, "the host hands out the control");
  IDispatch* control = nullptr;
  if (unknown != nullptr) {
    // The query adds a reference of its own, so the one from the host can be released right after
    // it.
    unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&control));
    unknown->Release();
  }
  if (control != nullptr) {
    const LONG file = AddItem(control, L"&File", 0);
    const LONG open = AddItem(control, L"&Open", file);
    // Indexes start at 1 and follow the order of adding. File has parent 0, the top level, and
    // Open has parent 1, so just one of the two may appear on the bar in the next check.
    Check(file == 1 && open == 2, "items added to the hosted control");
    Check(GetMenuItemCount(GetMenu(form)) == 1, "the items are on the form's menu bar");

    TypedSink sink;
    sink.TypesFrom(control);
    Check(sink.events != nullptr, "the control's event interface from its class information");
    IConnectionPointContainer* points = nullptr;
    IConnectionPoint* point = nullptr;
    DWORD cookie = 0;
    IProvideClassInfo2* classInfo = nullptr;
    // sink.iid has to be filled in before the connection is made: it selects the connection point,
    // and the sink answers a query for the event interface only once it is set.
    if (SUCCEEDED(control->QueryInterface(IID_IProvideClassInfo2,
                                          reinterpret_cast<void**>(&classInfo)))) {
      classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &sink.iid);
      classInfo->Release();
    }
    if (SUCCEEDED(control->QueryInterface(IID_IConnectionPointContainer,
                                          reinterpret_cast<void**>(&points)))) {
      points->FindConnectionPoint(sink.iid, &point);
      points->Release();
    }
    Check(point != nullptr && SUCCEEDED(point->Advise(&sink, &cookie)), "the sink is connected");

    // Real keyboard input to the menu: Alt+F opens File, Enter chooses Open.
    ShowWindow(form, SW_SHOW);
    SetForegroundWindow(form);
    SetFocus(form);
    // Lets the messages from showing and focusing the form be handled before the keys are posted.
    Pump(200);
    // The posting order counts. This message starts the menu's own loop, which then takes the
    // Enter posted after it from the same queue.
    PostMessageW(form, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    PostMessageW(form, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(form, WM_KEYUP, VK_RETURN, 0);
    // Returns as soon as Click has been counted; the three seconds are reached only if it does not
    // come.
    Pump(3000, &sink.clicks);
    Check(sink.clicks == 1 && sink.item == open, "Click for the item chosen in the menu");
    Check(sink.typed > 0 && sink.mistyped == 0,
          "every event's arguments come with the types the type library declares");
    // Other highlights may be reported while the menu is open, so one matching entry is enough and
    // its position in the list does not matter.
    bool openHighlighted = false;
    for (const auto& h : sink.highlights) {
      if (h.item == open && h.enabled && !h.separator) openHighlighted = true;
    }
    Check(openHighlighted, "ItemHighlight(Open, True, False) while the menu is open");
    Check(!sink.popups.empty() && sink.popups.front() == file, "InitPopupMenu(File)");

    // An entry the control does not know, added to the form's menu: CheckForNewItems asks the
    // sink for its details and takes what the sink gave back.
    AppendMenuW(GetMenu(form), MF_STRING, 4321, L"&Help");
    Check(SUCCEEDED(Call(control, L"CheckForNewItems", DISPATCH_METHOD, nullptr, 0, nullptr)),
          "CheckForNewItems");
    Check(sink.requests == 1 && sink.offered.caption == L"&Help" && sink.offered.key.empty() &&
              sink.offered.icon == -1 && sink.offered.data == 0 && sink.offered.help.empty() &&
              sink.offered.tag.empty(),
          "RequestNewMenuDetails(\"&Help\", \"\", -1, 0, \"\", \"\") for the new entry");
    VARIANT help = Str(L"help");
    VARIANT got;
    // File and Open hold indexes 1 and 2, so the new row is 3. Looking it up by "help" works only
    // if the key the sink wrote into the by-reference argument was taken over.
    Check(SUCCEEDED(Call(control, L"MenuIndex", DISPATCH_PROPERTYGET, &help, 1, &got)) &&
              got.vt == VT_I4 && got.lVal == 3,
          "the new row has the key the sink gave");
    Check(GetLong(control, L"ItemData", &help) == 42, "and its item data");
    Check(GetText(control, L"HelpText", &help) == L"Shows help", "and its help text");
    Check(GetText(control, L"MenuTag", &help) == L"the tag", "and its tag");
    VariantClear(&help);

    // ShowPopupMenu with a target object: its ScaleX and ScaleY get (x, 1, 3) and (y, 1, 3),
    // and the popup opens at the converted point of the target's client area.
    PopupTarget target;
    target.window = form;
    VARIANT popupArgs[4] = {{}, Long(file), {}, {}};
    popupArgs[0].vt = VT_DISPATCH;
    // The pointer is lent without AddRef, and for that reason popupArgs is never cleared: a
    // VariantClear would release a reference that was not taken.
    popupArgs[0].pdispVal = &target;
    popupArgs[2].vt = VT_R4;
    popupArgs[2].fltVal = 1500;
    popupArgs[3].vt = VT_R4;
    popupArgs[3].fltVal = 900;
    // This is the client point (1500 / 10, 900 / 20) by the scales of PopupTarget, turned into
    // screen coordinates by the next line.
    g_popupExpected = {150, 45};
    ClientToScreen(form, &g_popupExpected);
    // Must be set before the call, which does not come back while the menu is open. Afterwards
    // there would be nothing left to close it.
    SetTimer(nullptr, 0, 100, &ClosePopup);
    Check(SUCCEEDED(Call(control, L"ShowPopupMenu", DISPATCH_METHOD, popupArgs, 4, &got)),
          "ShowPopupMenu with a target object");
    Check(target.scaleX[0] == 1500 && target.scaleX[1] == 1 && target.scaleX[2] == 3,
          "ScaleX(1500, 1, 3)");
    Check(target.scaleY[0] == 900 && target.scaleY[1] == 1 && target.scaleY[2] == 3,
          "ScaleY(900, 1, 3)");
    const bool there = g_popup.left == g_popupExpected.x && g_popup.top == g_popupExpected.y;
    Check(there, "the popup at the target's point (150, 45)");
    if (!there) {
      std::printf("  the popup at (%ld, %ld), expected (%ld, %ld)\n", g_popup.left, g_popup.top,
                  g_popupExpected.x, g_popupExpected.y);
    }

    // The sink goes out of scope at the end of this block, so the control has to forget it here.
    // Otherwise it would keep a pointer to a dead object.
    if (point != nullptr) {
      point->Unadvise(cookie);
      point->Release();
    }
    control->Release();
  }
  // Also destroys the host window, as a child of the form, and with it the host's hold on the
  // control.
  DestroyWindow(form);
  Pump(100);
}

// A container of the test's own: the client site with its ambient UserMode, the in-place site
// on a child window of a form, and a property bag.
class TestSite final : public IOleClientSite, public IOleInPlaceSite, public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    *ppv = nullptr;
    // All three bases bring their own IUnknown, so each interface needs the cast to its own base.
    // IUnknown is answered with the IOleClientSite one each time, because COM compares that
    // pointer to tell whether two interfaces are one object.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite)) {
      *ppv = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite)) {
      *ppv = static_cast<IOleInPlaceSite*>(this);
    } else if (IsEqualIID(riid, IID_IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
    } else {
      return E_NOINTERFACE;
    }
    // The three interfaces share one count, so the final check on refs covers references taken
    // through any of them.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** c) override {
    *c = nullptr;
    // The site has no container to offer, so a control cannot look for its neighbours through it.
    // The SubClassMenu check in HostedInOwnContainer depends on such a poor container.
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* h) override {
    *h = window;
    return window != nullptr ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override {
    // Raised here and lowered in OnInPlaceDeactivate, so it is 1 while a control is active. The
    // test expects it back at 0 before the next control is activated.
    ++activations;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, LPRECT,
                                             LPRECT, LPOLEINPLACEFRAMEINFO) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override {
    --activations;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }
  // IDispatch: the ambient properties
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    // UserMode is the one ambient property offered; a control has to manage without the others.
    if (id != DISPID_AMBIENT_USERMODE || result == nullptr) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_BOOL;
    // An Automation True is VARIANT_TRUE, which is -1, so a plain C++ true would store the wrong
    // value.
    result->boolVal = userMode ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HWND window = nullptr;
  bool userMode = true;
  // Starts at 1 for the test itself. Back at 1 in the end means that the controls released every
  // reference they took.
  ULONG refs = 1;
  int activations = 0;
};

// Keeps the saved properties in memory between the design pass and the run pass. It owns copies of
// the values and frees them in its destructor.
class TestBag final : public IPropertyBag {
 public:
  ~TestBag() {
    for (auto& [name, v] : values) VariantClear(&v);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyBag)) {
      *ppv = this;
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The bag lives on the test's stack, so the counts returned are fixed and decide nothing. This
  // is also why QueryInterface does not call AddRef.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* v, IErrorLog*) override {
    const auto it = values.find(name);
    // Tells the control that the property was not saved. That is the normal case for one left at
    // its default, as BorderColor is in the test. Names must match exactly, including case.
    if (it == values.end()) return E_INVALIDARG;
    // VariantCopy clears its target first, so the caller must pass an initialized VARIANT. It then
    // owns a copy independent of the bag.
    return VariantCopy(v, &it->second);
  }
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* v) override {
    // A name seen for the first time gets a zeroed VARIANT, which is VT_EMPTY, so the clear below
    // does nothing to it. On a repeated name it frees the old value.
    VARIANT& slot = values[name];
    VariantClear(&slot);
    return VariantCopy(&slot, v);
  }
  std::map<std::wstring, VARIANT> values;
};

// Null comes back both for a null object and for an interface that is not supported. Otherwise the
// caller owns the new reference and must release it.
template <class I>
I* As(IUnknown* object, REFIID iid) {
  I* p = nullptr;
  if (object != nullptr) object->QueryInterface(iid, reinterpret_cast<void**>(&p));
  return p;
}

// The control in the test's own container: designed (drawn, saved to the bag and to a stream)
// and then run from what was saved, serving its form.
void HostedInOwnContainer() {
  const GUID clsid = Guid(L"{ED894497-B5EE-41E3-A4E4-9B6AD29415BA}");
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QelvraOwnForm";
  RegisterClassW(&wc);
  HWND form = CreateWindowW(L"QelvraOwnForm", L"Form", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                            CreateMenu(), wc.hInstance, nullptr);
  // The site is on this child window and not on the form, yet the items are later looked for on
  // the form's menu. The control thus has to find its way from the child up to the form.
  HWND surface = CreateWindowW(L"QelvraOwnForm", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, form,
                               nullptr, wc.hInstance, nullptr);
  TestSite site;
  site.window = surface;
  TestBag bag;

  // Design time: a new instance, a property changed, saved; drawn as the designer shows it.
  site.userMode = false;
  IOleObject* ole = nullptr;
  CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                   reinterpret_cast<void**>(&ole));
  Check(ole != nullptr, "the control answers IOleObject");
  if (ole == nullptr) return;
  DWORD misc = 0;
  Check(SUCCEEDED(ole->GetMiscStatus(DVASPECT_CONTENT, &misc)) && misc == 0x20591,
        "its miscellaneous status");
  Check(SUCCEEDED(ole->SetClientSite(&site)), "SetClientSite");
  auto* persistBag = As<IPersistPropertyBag>(ole, IID_IPersistPropertyBag);
  Check(persistBag != nullptr && SUCCEEDED(persistBag->InitNew()), "InitNew");
  Check(persistBag != nullptr && persistBag->InitNew() == E_UNEXPECTED,
        "a second InitNew is refused");
  auto* control = As<IDispatch>(ole, IID_IDispatch);
  VARIANT red;
  red.vt = VT_I4;
  red.lVal = 255;
  DISPID put = DISPID_PROPERTYPUT;
  LPOLESTR name[] = {const_cast<LPOLESTR>(L"HighlightColor")};
  DISPID id = 0;
  control->GetIDsOfNames(IID_NULL, name, 1, 0, &id);
  // A put passes its new value as a named argument: one argument in total, one of them named, with
  // DISPID_PROPERTYPUT as its identifier. Call cannot express this.
  DISPPARAMS params = {&red, &put, 1, 1};
  Check(SUCCEEDED(control->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                                  nullptr)),
        "HighlightColor set at design time");
  // The last argument, FALSE, allows properties that still have their default to be left out.
  // HighlightColor was changed and must be present; BorderColor was not and must be absent.
  Check(persistBag != nullptr && SUCCEEDED(persistBag->Save(&bag, TRUE, FALSE)) &&
            bag.values.count(L"HighlightColor") == 1 && bag.values.count(L"BorderColor") == 0,
        "saved to the bag: the changed property only");

  IStream* stream = nullptr;
  // TRUE ties the memory to the stream, so the release at the end of the function frees both. It
  // has to last until the run-time loop has read it.
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  auto* persistStream = As<IPersistStreamInit>(ole, IID_IPersistStreamInit);
  Check(persistStream != nullptr && SUCCEEDED(persistStream->Save(stream, TRUE)),
        "saved to a stream");

  auto* view = As<IViewObject2>(ole, IID_IViewObject2);
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  // Made to match the screen and not dc: a fresh memory DC holds a monochrome bitmap, and one made
  // to match it would have no colours.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 60);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all = {0, 0, 60, 60};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECTL bounds = {10, 10, 50, 50};
  Check(view != nullptr && SUCCEEDED(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc,
                                                &bounds, nullptr, nullptr, 0)),
        "drawn by IViewObject2");
  // The bounds begin at x = 10, so (10, 30) is on the left edge of the drawing and must no longer
  // be white. (5, 30) is outside and must still have the white of the fill.
  Check(GetPixel(dc, 10, 30) != RGB(255, 255, 255) && GetPixel(dc, 5, 30) == RGB(255, 255, 255),
        "the design frame at the bounds given");
  SIZEL extent = {};
  Check(view != nullptr && SUCCEEDED(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent)) &&
            extent.cx > 0 && extent.cy > 0,
        "its extent");
  // The bitmap has to be taken out of the DC first, since GDI does not delete one that is still
  // selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (view != nullptr) view->Release();
  if (persistStream != nullptr) persistStream->Release();
  if (persistBag != nullptr) persistBag->Release();
  control->Release();
  // Nothing is saved on closing, as the state is already in the bag and in the stream. Taking the
  // site away afterwards lets the control drop its reference to it before the last release.
  ole->Close(OLECLOSE_NOSAVE);
  ole->SetClientSite(nullptr);
  ole->Release();

  // Run time: one instance loaded from the bag, one from the stream; each serves the form.
  site.userMode = true;
  for (const bool fromStream : {false, true}) {
    // Reset so that a failed creation is seen as null and not as the object released before.
    ole = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                     reinterpret_cast<void**>(&ole));
    if (ole == nullptr) break;
    ole->SetClientSite(&site);
    HRESULT loaded = E_FAIL;
    if (fromStream) {
      auto* p = As<IPersistStreamInit>(ole, IID_IPersistStreamInit);
      LARGE_INTEGER start = {};
      // Saving left the position at the end of the data, so reading has to start over from 0.
      stream->Seek(start, STREAM_SEEK_SET, nullptr);
      loaded = p->Load(stream);
      p->Release();
    } else {
      auto* p = As<IPersistPropertyBag>(ole, IID_IPersistPropertyBag);
      loaded = p->Load(&bag, nullptr);
      p->Release();
    }
    Check(SUCCEEDED(loaded), fromStream ? "loaded from the stream" : "loaded from the bag");
    RECT pos = {0, 0, 40, 40};
    // Exactly 1 in both passes: the second would see 2 if the first control had not reported its
    // deactivation.
    Check(SUCCEEDED(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, surface, &pos)) &&
              site.activations == 1,
          "in-place activated");
    auto* window = As<IOleInPlaceObject>(ole, IID_IOleInPlaceObject);
    HWND own = nullptr;
    Check(window != nullptr && SUCCEEDED(window->GetWindow(&own)) && own != nullptr &&
              !IsWindowVisible(own),
          "its window is invisible at run time");
    control = As<IDispatch>(ole, IID_IDispatch);
    Check(GetLong(control, L"HighlightColor") == 255, "the saved property read back");
    // The check compares with the count before the call, so it does not matter what the earlier
    // pass left on the bar.
    const int entries = GetMenuItemCount(GetMenu(form));
    const LONG item = AddItem(control, L"&Tools", 0);
    Check(item == 1 && GetMenuItemCount(GetMenu(form)) == entries + 1,
          "the loaded control serves its form");
    // What this container does not offer is an automation error, not a crash.
    EXCEPINFO info = {};
    VARIANT r;
    const HRESULT missing = Call(control, L"SubClassMenu", DISPATCH_METHOD, nullptr, 0, &r, &info);
    // Either outcome is accepted: the call works, or it fails as an exception that carries a
    // description. A bare error code fails the check.
    Check(SUCCEEDED(missing) || (missing == DISP_E_EXCEPTION && info.bstrDescription != nullptr),
          "the designer's menu controls are missing: a clear error");
    // Whoever calls Invoke owns the strings in EXCEPINFO. SysFreeString ignores null, so this also
    // holds when the call succeeded.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    Call(control, L"Clear", DISPATCH_METHOD, nullptr, 0, nullptr);
    control->Release();
    if (window != nullptr) {
      window->InPlaceDeactivate();
      window->Release();
    }
    Check(site.activations == 0, "in-place deactivated");
    ole->Close(OLECLOSE_NOSAVE);
    ole->SetClientSite(nullptr);
    // A result of 0 shows that neither the site, the closed window nor a saved state still holds
    // the control. Every other interface pointer has to be released before this line.
    Check(ole->Release() == 0, "the control goes with its last reference");
  }
  if (stream != nullptr) stream->Release();
  Check(site.refs == 1, "the site is released");
  DestroyWindow(form);
}

// A client of the subclassing service reached by name only (as a script's object is): no
// _ISubclass table, names answered by GetIDsOfNames. Keeps what WindowProc receives.
class NamedClient final : public clientsupport::ClientObject<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    for (UINT i = 0; i < count; ++i) {
      // Both names are matched without regard to case and get the DISPIDs 1 and 2, by which Invoke
      // below tells them apart.
      ids[i] = lstrcmpiW(names[i], L"WindowProc") == 0    ? 1
               : lstrcmpiW(names[i], L"MsgResponse") == 0 ? 2
                                                          : DISPID_UNKNOWN;
    }
    return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    // The call flags are not looked at, so a write to MsgResponse ends here too and is accepted
    // without being kept. A read gets 0.
    if (id == 2) {  // MsgResponse: consume
      if (result != nullptr) {
        result->vt = VT_I4;
        result->lVal = 0;
      }
      return S_OK;
    }
    if (id != 1 || params->cArgs != 4) return DISP_E_BADPARAMCOUNT;
    for (UINT i = 0; i < 4; ++i) {
      VARIANT v;
      VariantInit(&v);
      // VT_I8 holds a message value of 64 bits as well as one of 32. Slot 3 - i undoes the
      // reversed order, so got receives hwnd, iMsg, wParam and lParam in that order.
      if (FAILED(VariantChangeType(&v, &params->rgvarg[3 - i], 0, VT_I8)))
        return DISP_E_TYPEMISMATCH;
      got[i] = v.llVal;
    }
    ++calls;
    if (result != nullptr) {
      result->vt = VT_I4;
      // Differs from the 0 that DefWindowProcW gives for such a message and from the 99 of
      // TableClient, so a result of 77 can be traced to this client.
      result->lVal = 77;
    }
    return S_OK;
  }
  LONGLONG got[4] = {};
  int calls = 0;
};

// An unknown name gives DISPID_UNKNOWN, which is passed on; the check on the call that follows
// then fails.
DISPID IdOf(IDispatch* d, const wchar_t* name) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  d->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  return id;
}

// An error through EXCEPINFO: its number (as the HRESULT), and whether source and description
// are set.
struct Raised {
  HRESULT hr = S_OK;
  SCODE scode = 0;
  std::wstring source;
  std::wstring description;
};
// Takes DISPPARAMS ready made, because the tests need argument lists that Call cannot build: named
// ones, and ones whose counts and pointers do not fit. argErr is set only for calls that want to
// know which argument was refused.
Raised Invoked(IDispatch* d, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result = nullptr,
               UINT* argErr = nullptr) {
  EXCEPINFO info = {};
  Raised r;
  // Stands in when the caller wants no result, so the server gets a valid place to write to in
  // every call. What it wrote is then freed.
  VARIANT ignored;
  VariantInit(&ignored);
  r.hr = d->Invoke(id, IID_NULL, 0, flags, params, result != nullptr ? result : &ignored, &info,
                   argErr);
  VariantClear(&ignored);
  r.scode = info.scode;
  // The texts are copied first, as the strings themselves belong to this function and are freed
  // below.
  if (info.bstrSource != nullptr) r.source = info.bstrSource;
  if (info.bstrDescription != nullptr) r.description = info.bstrDescription;
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return r;
}

// What real clients send besides the plain forms: named arguments (as VBA and VB6 pass
// them), malformed calls (each answered with an error, never a crash), a control used with no
// container, and the subclassing service with a client reached by name.
void ClientsOwnForms() {
  IDispatch* control = Create(L"Qelvra10.VurIdav");
  Check(control != nullptr, "a control for the calls");
  if (control == nullptr) return;

  // Used without InitNew or a load, it has a new instance's appearance.
  Check(GetLong(control, L"HighlightColor") != 0 && GetLong(control, L"BorderColor") != 0 &&
            GetLong(control, L"ShadowXPHighlight") != 0,
        "a control made by CreateObject starts with the new-instance defaults");

  // AddItem sKey:="file", sCaption:="&File" and then "&Open" with lParentIndex named, its
  // other optional arguments left out; names given out of order.
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"AddItem"), const_cast<LPOLESTR>(L"sKey"),
                      const_cast<LPOLESTR>(L"sCaption"), const_cast<LPOLESTR>(L"lParentIndex"),
                      const_cast<LPOLESTR>(L"sHelptext")};
  DISPID ids[5] = {};
  // ids[0] is the method and the others are parameter positions counted from 0: sCaption 0, sKey
  // 1, lParentIndex 4, as in the table's AddItem.
  Check(SUCCEEDED(control->GetIDsOfNames(IID_NULL, names, 5, 0, ids)) && ids[1] == 1 &&
            ids[2] == 0 && ids[3] == 4,
        "GetIDsOfNames maps AddItem's parameter names");
  {
    VARIANT a[2] = {Str(L"file"), Str(L"&File")};  // rgvarg[k] is the argument named ids[k]
    DISPID named[2] = {ids[1], ids[2]};
    DISPPARAMS p = {a, named, 2, 2};
    VARIANT r;
    VariantInit(&r);
    const Raised e = Invoked(control, ids[0], DISPATCH_METHOD, &p, &r);
    Check(SUCCEEDED(e.hr) && r.vt == VT_I4 && r.lVal == 1, "AddItem with named arguments");
    for (VARIANT& v : a) VariantClear(&v);
  }
  {
    // Positional caption and key, then lParentIndex:=1 and sHelptext:="Opens" named.
    VARIANT a[4] = {Long(1), Str(L"Opens"), Str(L"open"), Str(L"&Open")};
    // Named arguments fill the first slots in the order of their identifiers: slot 0 is
    // lParentIndex and slot 1 sHelptext. The positional ones follow last to first, so the key is
    // in slot 2 and the caption in slot 3.
    DISPID named[2] = {ids[3], ids[4]};
    DISPPARAMS p = {a, named, 4, 2};
    VARIANT r;
    VariantInit(&r);
    const Raised e = Invoked(control, ids[0], DISPATCH_METHOD, &p, &r);
    Check(SUCCEEDED(e.hr) && r.vt == VT_I4 && r.lVal == 2, "named arguments after positional ones");
    for (VARIANT& v : a) VariantClear(&v);
    VARIANT key = Str(L"open");
    VARIANT got;
    Check(SUCCEEDED(Call(control, L"Parent", DISPATCH_PROPERTYGET, &key, 1, &got)) &&
              got.vt == VT_I4 && got.lVal == 1,
          "the named parent is the item's parent");
    Check(GetText(control, L"HelpText", &key) == L"Opens", "the named help text is the item's");
    Check(GetText(control, L"Caption", &key) == L"&Open", "the positional caption is the item's");
    VariantClear(&key);
  }
  {
    VARIANT a[2] = {Str(L"x"), Str(L"y")};
    // AddItem has eight parameters, numbered 0 to 7, so 42 names none of them. It stands for slot
    // 1, which is the place argErr must report.
    DISPID unknown[2] = {ids[2], 42};
    DISPPARAMS p = {a, unknown, 2, 2};
    // Starts at a value no slot here can have, so a server that leaves it untouched fails the
    // check.
    UINT argErr = 99;
    Check(Invoked(control, ids[0], DISPATCH_METHOD, &p, nullptr, &argErr).hr ==
                  DISP_E_PARAMNOTFOUND &&
              argErr == 1,
          "an unknown parameter identifier: DISP_E_PARAMNOTFOUND and its place");
    DISPID twice[2] = {ids[2], ids[2]};
    p.rgdispidNamedArgs = twice;
    Check(Invoked(control, ids[0], DISPATCH_METHOD, &p).hr == DISP_E_BADPARAMCOUNT,
          "a parameter given twice: DISP_E_BADPARAMCOUNT");
    DISPID put = DISPID_PROPERTYPUT;
    p.rgdispidNamedArgs = &put;
    // Now only slot 0 is named and slot 1 counts as positional. The values in a are the same in
    // all three calls; just the naming changes.
    p.cNamedArgs = 1;
    Check(Invoked(control, ids[0], DISPATCH_METHOD, &p).hr == DISP_E_PARAMNOTFOUND,
          "DISPID_PROPERTYPUT named in a method call is refused");
    for (VARIANT& v : a) VariantClear(&v);
  }
  {
    // Caption("file") = "&Fichier": the key positional, the new value named DISPID_PROPERTYPUT.
    VARIANT a[2] = {Str(L"&Fichier"), Str(L"file")};
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS p = {a, &put, 2, 1};
    Check(SUCCEEDED(Invoked(control, IdOf(control, L"Caption"), DISPATCH_PROPERTYPUT, &p).hr),
          "a property put with DISPID_PROPERTYPUT");
    // a[1] still holds "file" and serves as the key for reading back, since arguments stay the
    // caller's after the call.
    Check(GetText(control, L"Caption", &a[1]) == L"&Fichier", "the caption put");
    for (VARIANT& v : a) VariantClear(&v);
  }

  // Malformed calls: each is answered with an error.
  struct Malformed {
    const wchar_t* member;
    VARTYPE vt;
    const char* what;
  };
  const Malformed cases[] = {
      {L"MenuIndex", VT_BYREF | VT_I4, "a null VT_BYREF|VT_I4 is refused"},
      {L"AddItem", VT_BYREF | VT_BSTR, "a null VT_BYREF|VT_BSTR is refused"},
      {L"ShowPopupMenu", VT_BYREF | VT_DISPATCH, "a null VT_BYREF|VT_DISPATCH is refused"},
      {L"MenuExists", VT_BYREF | VT_VARIANT, "a null VT_BYREF|VT_VARIANT is refused"},
  };
  for (const Malformed& c : cases) {
    VARIANT bad;
    bad.vt = c.vt;
    // The type promises an address and there is none, so the server must test the pointer before
    // following it.
    bad.byref = nullptr;
    DISPPARAMS p = {&bad, nullptr, 1, 0};
    UINT argErr = 99;
    // The two letters single out MenuIndex, which is called as a plain property read. The others,
    // MenuExists included, get both flags, as a caller sends them that does not know whether a
    // member is a method or a property.
    const HRESULT hr =
        Invoked(control, IdOf(control, c.member),
                c.member[0] == L'M' && c.member[4] == L'I' ? DISPATCH_PROPERTYGET
                                                           : DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                &p, nullptr, &argErr)
            .hr;
    // Three codes are accepted, as each of them says that the argument is unusable. argErr must be
    // 0, the slot of the only argument.
    Check(
        (hr == E_INVALIDARG || hr == DISP_E_BADVARTYPE || hr == DISP_E_TYPEMISMATCH) && argErr == 0,
        c.what);
  }
  {
    DISPPARAMS p = {nullptr, nullptr, 3, 0};
    Check(Invoked(control, IdOf(control, L"AddItem"), DISPATCH_METHOD, &p).hr == E_INVALIDARG,
          "three arguments and no argument array is refused");
    VARIANT one = Long(1);
    DISPPARAMS q = {&one, nullptr, 1, 1};
    Check(Invoked(control, IdOf(control, L"MenuKey"), DISPATCH_PROPERTYGET, &q).hr == E_INVALIDARG,
          "a named argument without its identifiers is refused");
  }
  control->Release();

  // The dual table with the same malformed argument.
  auto* table = reinterpret_cast<test::VurIdavTable*>(
      Create(L"Qelvra10.VurIdav", Guid(L"{04654A6B-3FFB-447F-803B-BE6A3E93D28E}")));
  if (table != nullptr) {
    VARIANT bad;
    bad.vt = VT_BYREF | VT_I4;
    bad.byref = nullptr;
    VARIANT_BOOL exists = VARIANT_TRUE;
    const HRESULT hr = table->get_MenuExists(bad, &exists);
    Check(FAILED(hr), "the dual table refuses a null reference too");
    // The argument is still the bad one, so E_POINTER here means that the result pointer is tested
    // before the argument is read.
    Check(table->get_MenuExists(bad, nullptr) == E_POINTER, "and a null result pointer");
    table->Release();
  }

  // GSubclass by name: a client reached by name gets every argument in its place; errors of
  // the arguments as the control raises them; CallOldWindowProc's result a Long.
  IDispatch* service = Create(L"Qelvra10.GSubclass");
  Check(service != nullptr, "a subclassing service for the calls");
  if (service == nullptr) return;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QelvraNamedClient";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowW(L"QelvraNamedClient", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                            nullptr, wc.hInstance, nullptr);
  const LONG handle = static_cast<LONG>(reinterpret_cast<LONG_PTR>(hwnd));
  NamedClient client;
  const DISPID attach = IdOf(service, L"AttachMessage");
  const DISPID detach = IdOf(service, L"DetachMessage");
  {
    VARIANT a[3] = {Long(WM_USER + 5), Long(handle), {}};  // last to first
    a[2].vt = VT_DISPATCH;
    a[2].pdispVal = &client;
    DISPPARAMS p = {a, nullptr, 3, 0};
    Check(SUCCEEDED(Invoked(service, attach, DISPATCH_METHOD, &p).hr),
          "AttachMessage with a client reached by name");
    // The window belongs to this thread, so its procedure runs inside this call. The records can
    // be checked right after it, with no message loop.
    const LRESULT answer = SendMessageW(hwnd, WM_USER + 5, 0x1234, 0x5678);
    Check(client.calls == 1 && client.got[0] == handle && client.got[1] == WM_USER + 5 &&
              client.got[2] == 0x1234 && client.got[3] == 0x5678,
          "WindowProc by name gets hwnd, iMsg, wParam and lParam in their places");
    Check(answer == 77, "its answer is the message's result");
    Check(SUCCEEDED(Invoked(service, detach, DISPATCH_METHOD, &p).hr), "DetachMessage by name");
  }
  // One refused call: the two arguments to try, then the number and text of the error expected for
  // them.
  struct BadAttach {
    VARIANT client;
    VARIANT hwnd;
    LONG number;
    const wchar_t* description;
    const char* what;
  };
  VARIANT nothing;
  nothing.vt = VT_DISPATCH;
  nothing.pdispVal = nullptr;
  VARIANT named;
  named.vt = VT_DISPATCH;
  named.pdispVal = &client;
  VARIANT huge;
  huge.vt = VT_R8;
  // Far beyond 2147483647, the largest Long, so it is a number but cannot become a window handle.
  huge.dblVal = 1e20;
  BadAttach bad[] = {
      {Str(L"not an object"), Long(handle), 13, L"Type mismatch", "a string for the client: 13"},
      {nothing, Long(handle), 91, L"Object variable or With block variable not set",
       "Nothing for the client: 91"},
      {named, Str(L"not a window"), 13, L"Type mismatch", "a string for the window: 13"},
      {named, huge, 6, L"Overflow", "hwnd 1e20: 6 Overflow"},
  };
  for (BadAttach& c : bad) {
    VARIANT a[3] = {Long(WM_USER + 6), c.hwnd, c.client};
    DISPPARAMS p = {a, nullptr, 3, 0};
    const Raised e = Invoked(service, attach, DISPATCH_METHOD, &p);
    // The error number sits in the low word under 0x800A0000: 13 becomes 0x800A000D, 91 becomes
    // 0x800A005B and 6 becomes 0x800A0006.
    Check(e.hr == DISP_E_EXCEPTION && e.scode == static_cast<SCODE>(0x800A0000 | c.number) &&
              e.description == c.description,
          c.what);
    // Only the strings are cleared. The object VARIANTs hold &client without a reference of their
    // own, and clearing them would lower its count and spoil the check on refs at the end.
    if (c.client.vt == VT_BSTR) VariantClear(&c.client);
    if (c.hwnd.vt == VT_BSTR) VariantClear(&c.hwnd);
  }
  {
    // Last to first: lParam, wParam, the message and the window. WM_NULL does nothing and answers
    // 0, which fits a Long.
    VARIANT a[4] = {Long(0), Long(0), Long(WM_NULL), Long(handle)};
    DISPPARAMS p = {a, nullptr, 4, 0};
    VARIANT r;
    VariantInit(&r);
    Check(SUCCEEDED(
              Invoked(service, IdOf(service, L"CallOldWindowProc"), DISPATCH_METHOD, &p, &r).hr) &&
              r.vt == VT_I4,
          "CallOldWindowProc answers a Long when the result fits one");
  }
  DestroyWindow(hwnd);
  service->Release();
  // Also covers the refused calls above: a service that kept the client after an error would leave
  // the count higher.
  Check(client.refs == 1, "the named client is released");
}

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
    // The name is in lower case on purpose of the check: the server must find Count whatever the
    // case.
    Check(SUCCEEDED(Call(control, L"count", DISPATCH_PROPERTYGET, nullptr, 0, &r)) &&
              r.vt == VT_I2 && r.iVal == 1,
          "Count is 1");

    // By reference, as Variants, the way a script passes variables.
    VARIANT values[3];
    VARIANT refs[3];
    for (int i = 0; i < 3; ++i) {
      VariantInit(&values[i]);
      // Each argument points to a VARIANT of the test's own. Call copies the outer VARIANTs, but
      // the copies point to the same values, so what the server writes is visible here.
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
    // The error number 9 in the low word under 0x800A0000, the form in which Automation carries
    // such numbers in an HRESULT.
    Check(info.scode == static_cast<SCODE>(0x800A0009), "error 9 as 0x800A0009");
    Check(info.bstrSource && lstrcmpW(info.bstrSource, L"Qelvra10.cVurIdav") == 0,
          "the error's source");
    Check(info.bstrDescription && lstrcmpW(info.bstrDescription, L"Subscript out of range") == 0,
          "the error's description");
    VariantClear(&key);
    control->Release();
  }

  // The control through its own table: arguments by value, results through retval, errors as
  // their HRESULTs with the error information set.
  const GUID iidControl = Guid(L"{04654A6B-3FFB-447F-803B-BE6A3E93D28E}");
  auto* table = reinterpret_cast<test::VurIdavTable*>(Create(L"Qelvra10.VurIdav", iidControl));
  Check(table != nullptr, "the control's own table is served");
  if (table != nullptr) {
    // Strings passed in stay the caller's, so these three are freed at the end of the block. got,
    // which the table hands out, is the caller's to free as well.
    BSTR caption = SysAllocString(L"&Edit");
    BSTR key = SysAllocString(L"edit");
    BSTR empty = SysAllocString(L"");
    LONG index = 0;
    Check(SUCCEEDED(
              table->AddItem(caption, key, empty, 7, 0, -1, VARIANT_FALSE, VARIANT_TRUE, &index)) &&
              index == 1,
          "AddItem through the table returns 1");
    short count = 0;
    Check(SUCCEEDED(table->get_Count(&count)) && count == 1, "Count through the table");
    BSTR got = nullptr;
    Check(SUCCEEDED(table->get_MenuKey(1, &got)) && got && lstrcmpW(got, L"edit") == 0,
          "MenuKey through the table");
    SysFreeString(got);
    VARIANT byKey = Str(L"edit");
    VARIANT_BOOL exists = VARIANT_FALSE;
    Check(SUCCEEDED(table->get_MenuExists(byKey, &exists)) && exists == VARIANT_TRUE,
          "MenuExists through the table");
    VARIANT missing = Str(L"nokey");
    index = -5;
    Check(table->get_MenuIndex(missing, &index) == static_cast<HRESULT>(0x800A0009),
          "an error through the table is its HRESULT");
    IErrorInfo* error = nullptr;
    BSTR source = nullptr;
    // GetErrorInfo takes the thread's error object away as it returns it, so it must follow the
    // failing call directly, before another COM call can replace it.
    Check(GetErrorInfo(0, &error) == S_OK && error != nullptr &&
              SUCCEEDED(error->GetSource(&source)) && source &&
              lstrcmpW(source, L"Qelvra10.cVurIdav") == 0,
          "with the error information set");
    SysFreeString(source);
    if (error != nullptr) error->Release();
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    table->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
    // Going from the table to IUnknown and back must lead to the same pointer. A table served by a
    // separate helper object would fail here.
    Check(a != nullptr && SUCCEEDED(a->QueryInterface(iidControl, reinterpret_cast<void**>(&b))) &&
              b == static_cast<IUnknown*>(table),
          "the table and the object are one object");
    if (a != nullptr) a->Release();
    if (b != nullptr) b->Release();
    VariantClear(&byKey);
    VariantClear(&missing);
    SysFreeString(caption);
    SysFreeString(key);
    SysFreeString(empty);
    table->Release();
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
    // AttachMessage takes the address of an interface pointer, not the pointer itself, so a
    // variable is needed. The same one is used to detach.
    qelvra::com::ISubclassTable* iwp = &client;
    const LONG handle = static_cast<LONG>(reinterpret_cast<LONG_PTR>(hwnd));
    Check(SUCCEEDED(service->AttachMessage(&iwp, handle, WM_USER + 1)), "AttachMessage");
    const LONG_PTR wide = sizeof(void*) == 8 ? static_cast<LONG_PTR>(0x123456789A) : 0x1234;
    const LRESULT answer = SendMessageW(hwnd, WM_USER + 1, 7, wide);
    Check(client.calls == 1 && client.lastMsg == WM_USER + 1, "the client sees the message");
    Check(client.wParam == 7 && client.lParam == wide, "at full width");
    Check(answer == 99, "the client's answer is the message's result");
    // Read after SendMessageW has returned, so the service must keep the number of the last
    // message it passed on.
    LONG current = 0;
    service->get_CurrentMessage(&current);
    Check(current == WM_USER + 1, "CurrentMessage");
    // The same client, window and message again. The refusal must leave the first attachment in
    // place, as the DetachMessage below has to succeed.
    Check(service->AttachMessage(&iwp, handle, WM_USER + 1) == static_cast<HRESULT>(0x8004331A),
          "attaching twice is refused with the service's own HRESULT");
    Check(SUCCEEDED(service->DetachMessage(&iwp, handle, WM_USER + 1)), "DetachMessage");
    SendMessageW(hwnd, WM_USER + 1, 0, 0);
    Check(client.calls == 1, "no call after DetachMessage");
    DestroyWindow(hwnd);
    service->Release();
    Check(client.refs == 1, "the client is released");
  }
  ClientsOwnForms();
  HostedInOwnContainer();
  HostedInActiveXWindow();
  // Comes after the functions above have released their objects, as no COM object may be used once
  // the library is closed.
  CoUninitialize();
  return clientsupport::Result();
}
