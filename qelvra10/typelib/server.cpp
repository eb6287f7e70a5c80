#include "qelvra10/typelib/server.h"

#include <atomic>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/platform/container.h"
#include "qelvra10/platform/win_registry.h"
#include "qelvra10/typelib/gsubclass_dispatch.h"
#include "qelvra10/typelib/guids.h"
#include "qelvra10/typelib/type_library.h"
#include "qelvra10/typelib/vur_idav_dispatch.h"

namespace qelvra::typelib {
namespace {

std::atomic<long> g_liveObjects{0};
std::atomic<long> g_serverLocks{0};

// Counts one object of the server for as long as it lives.
class ServerObjectCount {
 public:
  ServerObjectCount() { ++g_liveObjects; }
  ~ServerObjectCount() { --g_liveObjects; }
  ServerObjectCount(const ServerObjectCount&) = delete;
  ServerObjectCount& operator=(const ServerObjectCount&) = delete;
};

// A control made for a client: it owns the control and keeps the server loaded while it lives.
// The count is the first base, so it is taken before the control exists and given back only
// after the control is gone.
class ServedVurIdav final : private ServerObjectCount, public VurIdavDispatch {
 public:
  ServedVurIdav() : VurIdavDispatch(std::make_unique<VurIdav>()) {}
};

// The subclassing service's global class made for a client (the object a host's global
// name stands for, or an instance it creates); every instance reaches the one engine.
class ServedGSubclass final : private ServerObjectCount, public GSubclassDispatch {};

bool SameGuid(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char16_t c) {
      return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// Makes the objects of one class, reached through its default interface, IDispatch or
// IUnknown.
class ClassFactory final : public ole::IClassFactory {
 public:
  using Make = std::shared_ptr<ole::IDispatchObject> (*)();
  ClassFactory(std::u16string_view defaultInterface, Make make)
      : defaultInterface_(defaultInterface), make_(make) {}

  HRESULT CreateInstance(std::u16string_view riid,
                         std::shared_ptr<ole::IDispatchObject>* ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    if (!SameGuid(riid, kIidIUnknown) && !SameGuid(riid, kIidIDispatch) &&
        !SameGuid(riid, defaultInterface_)) {
      return E_NOINTERFACE;
    }
    *ppvObject = make_();
    return S_OK;
  }
  HRESULT LockServer(bool fLock) override {
    if (fLock) {
      ++g_serverLocks;
      return S_OK;
    }
    // An unlock without a lock must not eat the count of a live object.
    long locks = g_serverLocks;
    while (locks > 0 && !g_serverLocks.compare_exchange_weak(locks, locks - 1)) {
    }
    return S_OK;
  }

 private:
  std::u16string_view defaultInterface_;
  Make make_;
};

// One string value of a key below HKEY_CLASSES_ROOT.
struct RegValue {
  std::u16string key;
  std::u16string name;  // "" for the key's default value
  std::u16string data;
};

std::u16string Str(std::u16string_view s) {
  return std::u16string(s);
}

std::u16string Version() {
  return ole::FromUtf8(std::to_string(kTypeLibraryMajor) + "." + std::to_string(kTypeLibraryMinor));
}

// The keys of one creatable class of this in-process server: its ProgID and its CLSID with
// the module, threading model, type library and version.
void AddClass(std::vector<RegValue>& v, std::u16string_view name, std::u16string_view progId,
              std::u16string_view clsid, const std::u16string& modulePath) {
  const std::u16string clsidKey = u"CLSID\\" + Str(clsid);
  v.push_back({Str(progId), u"", Str(name)});
  v.push_back({Str(progId) + u"\\CLSID", u"", Str(clsid)});
  v.push_back({clsidKey, u"", Str(progId)});
  v.push_back({clsidKey + u"\\InprocServer32", u"", modulePath});
  v.push_back({clsidKey + u"\\InprocServer32", u"ThreadingModel", u"Apartment"});
  v.push_back({clsidKey + u"\\ProgID", u"", Str(progId)});
  v.push_back({clsidKey + u"\\TypeLib", u"", Str(kLibId)});
  v.push_back({clsidKey + u"\\Version", u"", Version()});
}

// The platform key the type library's module is registered under: a 64-bit module carries the
// 64-bit library (LONG_PTR message parameters), which 32-bit hosts must not be given.
#if defined(_WIN64)
constexpr std::u16string_view kTypeLibPlatform = u"win64";
#else
constexpr std::u16string_view kTypeLibPlatform = u"win32";
#endif

// Everything registration writes, in the order it is written.
std::vector<RegValue> RegistrationValues(const std::u16string& modulePath) {
  const std::u16string clsidKey = u"CLSID\\" + Str(kClsidVurIdav);
  const std::u16string libKey = u"TypeLib\\" + Str(kLibId) + u"\\" + Version();
  // The folder the module is in; none for a bare file name.
  const std::size_t folderEnd = modulePath.find_last_of(u'\\');
  const std::u16string helpDir =
      folderEnd == std::u16string::npos ? std::u16string() : modulePath.substr(0, folderEnd);
  const Long miscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INVISIBLEATRUNTIME |
                          OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                          OLEMISC_RECOMPOSEONRESIZE;
  // The toolbox picture is the library's bitmap resource 30000.
  constexpr Long kToolboxBitmap = 30000;

  std::vector<RegValue> v;
  AddClass(v, u"VurIdav", kProgIdVurIdav, kClsidVurIdav, modulePath);
  // What makes VurIdav a control a container offers in its toolbox.
  v.push_back({clsidKey + u"\\Control", u"", u""});
  v.push_back({clsidKey + u"\\MiscStatus", u"", u"0"});
  v.push_back({clsidKey + u"\\MiscStatus\\1", u"", ole::FromUtf8(std::to_string(miscStatus))});
  v.push_back({clsidKey + u"\\ToolboxBitmap32", u"",
               modulePath + u", " + ole::FromUtf8(std::to_string(kToolboxBitmap))});
  AddClass(v, u"GSubclass", kProgIdGSubclass, kClsidGSubclass, modulePath);
  v.push_back({libKey, u"", Str(kLibraryName)});
  v.push_back({libKey + u"\\0\\" + Str(kTypeLibPlatform), u"", modulePath});
  v.push_back({libKey + u"\\FLAGS", u"", u"0"});
  v.push_back({libKey + u"\\HELPDIR", u"", helpDir});
  for (const auto& iface : Library().interfaces) {
    const std::u16string key = u"Interface\\" + Str(iface.guid);
    v.push_back({key, u"", Str(iface.name)});
    v.push_back({key + u"\\ProxyStubClsid32", u"",
                 Str(iface.dispinterface ? kClsidDispatchProxy : kClsidAutomationProxy)});
    v.push_back({key + u"\\TypeLib", u"", Str(kLibId)});
    v.push_back({key + u"\\TypeLib", u"Version", Version()});
  }
  return v;
}

// The keys of the module's classes and interfaces. On 64-bit Windows each architecture has its
// own view of them; the ProgIDs and the type library's key are shared by both.
std::vector<std::u16string> ClassKeys() {
  std::vector<std::u16string> keys = {u"CLSID\\" + Str(kClsidVurIdav),
                                      u"CLSID\\" + Str(kClsidGSubclass)};
  for (const auto& iface : Library().interfaces) keys.push_back(u"Interface\\" + Str(iface.guid));
  return keys;
}

#if defined(_WIN64)
constexpr std::u16string_view kOtherTypeLibPlatform = u"win32";
#else
constexpr std::u16string_view kOtherTypeLibPlatform = u"win64";
#endif

bool KeyExists(const std::u16string& name) {
  HKEY key = 0;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, name, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The module a class key's in-process server names; empty without one.
std::u16string ServerOf(const std::u16string& clsidKey) {
  HKEY key = 0;
  std::u16string path;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, clsidKey + u"\\InprocServer32", &key) != ERROR_SUCCESS) {
    return path;
  }
  if (RegQueryValueEx(key, u"", &path) != ERROR_SUCCESS) path.clear();
  RegCloseKey(key);
  return path;
}

bool SamePath(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void Delete(const std::u16string& key, HRESULT& result) {
  const LSTATUS status = RegDeleteTree(HKEY_CLASSES_ROOT, key);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) result = SELFREG_E_CLASS;
}

bool SetValue(const RegValue& value) {
  HKEY key = 0;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, value.key, &key) != ERROR_SUCCESS) return false;
  const bool ok = RegSetValueEx(key, value.name, value.data) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

}  // namespace

long LiveServerObjects() {
  return g_liveObjects + g_serverLocks;
}

}  // namespace qelvra::typelib

using namespace qelvra::typelib;

HRESULT DllRegisterServer() {
  const std::u16string path = GetModuleFileName(ThisModuleInstance());
  if (path.empty()) return SELFREG_E_CLASS;
  for (const auto& value : RegistrationValues(path)) {
    if (!SetValue(value)) {
      // Leave nothing half-registered behind.
      DllUnregisterServer();
      return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

HRESULT DllUnregisterServer() {
  HRESULT result = S_OK;
  const std::u16string libKey = u"TypeLib\\" + Str(kLibId) + u"\\" + Version();
  // The other architecture's module registered beside this one keeps what it shares with it.
  const bool otherRemains = KeyExists(libKey + u"\\0\\" + Str(kOtherTypeLibPlatform));
  const std::u16string path = GetModuleFileName(ThisModuleInstance());
  // This architecture's view of the classes is its own when its server is this module; a view
  // the other architecture's module holds (one shared by both) is left to it.
  const bool ownView = !otherRemains || SamePath(ServerOf(u"CLSID\\" + Str(kClsidVurIdav)), path);
  if (ownView) {
    for (const auto& key : ClassKeys()) Delete(key, result);
  }
  if (otherRemains) {
    Delete(libKey + u"\\0\\" + Str(kTypeLibPlatform), result);
    return result;
  }
  Delete(Str(kProgIdVurIdav), result);
  Delete(Str(kProgIdGSubclass), result);
  Delete(libKey, result);
  // The identity's key goes with its last version; another version registered beside this
  // one keeps it (the deletion is then refused).
  const LSTATUS status = RegDeleteKey(HKEY_CLASSES_ROOT, u"TypeLib\\" + std::u16string(kLibId));
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND && status != ERROR_ACCESS_DENIED) {
    result = SELFREG_E_TYPELIB;
  }
  return result;
}

HRESULT DllGetClassObject(std::u16string_view rclsid, std::u16string_view riid,
                          std::shared_ptr<ole::IClassFactory>* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // ISubclass is published for hosts to implement; no object of it is made here.
  std::shared_ptr<ole::IClassFactory> factory;
  if (SameGuid(rclsid, kClsidVurIdav)) {
    factory =
        std::make_shared<ClassFactory>(kIid_VurIdav, []() -> std::shared_ptr<ole::IDispatchObject> {
          return std::make_shared<ServedVurIdav>();
        });
  } else if (SameGuid(rclsid, kClsidGSubclass)) {
    factory = std::make_shared<ClassFactory>(kIid_GSubclass,
                                             []() -> std::shared_ptr<ole::IDispatchObject> {
                                               return std::make_shared<ServedGSubclass>();
                                             });
  } else {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  if (!SameGuid(riid, kIidIClassFactory) && !SameGuid(riid, kIidIUnknown)) return E_NOINTERFACE;
  *ppv = std::move(factory);
  return S_OK;
}

HRESULT DllCanUnloadNow() {
  return LiveServerObjects() == 0 ? S_OK : S_FALSE;
}
