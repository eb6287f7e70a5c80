// The in-process server's exports: the class objects of VurIdav and GSubclass, unloading,
// and registration for the machine (regsvr32) or for the current user only (DllInstall with
// "user": regsvr32 /n /i:user), which needs no administrator.
#include <atomic>

#include "qelvra10/com/com_ptr_win.h"
#include "qelvra10/com/module_win.h"
#include "qelvra10/com/objects_win.h"

namespace qelvra::com {
namespace {

HMODULE g_module = nullptr;
std::atomic<LONG> g_objects{0};
std::atomic<LONG> g_locks{0};

class ClassFactory final : public OneInterface<ClassFactory, IClassFactory, IID_IClassFactory> {
 public:
  explicit ClassFactory(ServedClass cls) : cls_(cls) { ObjectMade(); }
  ~ClassFactory() { ObjectGone(); }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return CreateServedObject(cls_, riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      ++g_locks;
    } else if (g_locks > 0) {
      --g_locks;
    }
    return S_OK;
  }

 private:
  ServedClass cls_;
};

// Registration writes below HKEY_CLASSES_ROOT; for one user that is HKCU\Software\Classes.
HRESULT ForUser(bool install) {
  HKEY classes = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &classes, nullptr) != ERROR_SUCCESS) {
    return SELFREG_E_CLASS;
  }
  RegOverridePredefKey(HKEY_CLASSES_ROOT, classes);
  const HRESULT hr = install ? RegisterServer() : UnregisterServer();
  RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  RegCloseKey(classes);
  return hr;
}

}  // namespace

HMODULE ThisModule() {
  return g_module;
}
void ObjectMade() {
  ++g_objects;
}
void ObjectGone() {
  --g_objects;
}
LONG ObjectsAlive() {
  return g_objects + g_locks;
}

}  // namespace qelvra::com

using namespace qelvra::com;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // Unloaded, not at process exit: the control's window class points into this module, and
    // a later load registers it afresh.
    UnregisterClassW(kControlWindowClass, instance);
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  const Identities& ids = Ids();
  ServedClass cls;
  if (IsEqualCLSID(rclsid, ToGuid(ids.clsidVurIdav))) {
    cls = ServedClass::VurIdav;
  } else if (IsEqualCLSID(rclsid, ToGuid(ids.clsidGSubclass))) {
    cls = ServedClass::GSubclass;
  } else {
    // ISubclass is for hosts to implement; the library makes none.
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return ComPtr<IClassFactory>::Adopt(new ClassFactory(cls))->QueryInterface(riid, ppv);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return ObjectsAlive() == 0 && LiveObjects() == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return RegisterServer();
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return UnregisterServer();
}

// regsvr32 /i:user (with /n: only this) registers for the current user; /u /i:user removes
// that. Any other command line registers for the machine, as DllRegisterServer does.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR cmdLine) {
  if (cmdLine != nullptr && CompareStringOrdinal(cmdLine, -1, L"user", -1, TRUE) == CSTR_EQUAL) {
    return ForUser(install != FALSE);
  }
  return install ? RegisterServer() : UnregisterServer();
}
