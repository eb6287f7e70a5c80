// The registry of platform/win_registry.h and the module services of platform/com_server.h
// (the adapter half). Opened keys are kernel handles, whose values fit 32 bits on both
// architectures; the module handle is a pointer and goes through the handle table.
#include <string>

#include "backends/win/adapter.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_registry.h"

using namespace qelvra;
using winbackend::Kind;
using winbackend::Narrow;
using winbackend::Wide;

namespace {

// The key the library's HKEY_CLASSES_ROOT names while a test host has given one, and its path
// below HKEY_CURRENT_USER.
struct ClassesRoot {
  std::u16string path;
  sys::Handle key = 0;
  void Drop() {
    if (key == 0) return;
    sys::RegCloseKey(key);
    sys::RegDeleteTree(sys::RegCurrentUser(), path.c_str());
    key = 0;
    path.clear();
  }
  ~ClassesRoot() { Drop(); }
};

ClassesRoot& TestRoot() {
  static ClassesRoot root;
  return root;
}

sys::Handle Root(HKEY hKey) {
  if (hKey == HKEY_CLASSES_ROOT && TestRoot().key != 0) return TestRoot().key;
  return Wide(hKey);
}

LSTATUS Opened(LSTATUS status, sys::Handle key, HKEY* phkResult) {
  if (status == ERROR_SUCCESS) {
    winbackend::Created(Kind::RegistryKey, key);
    *phkResult = Narrow(key);
  } else {
    *phkResult = 0;
  }
  return status;
}

}  // namespace

namespace qelvra::winbackend {

bool UseClassesRoot(std::u16string_view userKeyPath) {
  ClassesRoot& root = TestRoot();
  root.Drop();
  if (userKeyPath.empty()) return true;
  const std::u16string path(userKeyPath);
  const sys::Handle user = sys::RegCurrentUser();
  sys::RegDeleteTree(user, path.c_str());
  sys::Handle key = 0;
  if (sys::RegCreateKey(user, path.c_str(), &key) != ERROR_SUCCESS) return false;
  root.path = path;
  root.key = key;
  return true;
}

LSTATUS ListRegistryKey(HKEY hKey, RegistryListing* listing) {
  *listing = {};
  return sys::RegListKey(Root(hKey), &listing->subKeys, &listing->values);
}

}  // namespace qelvra::winbackend

LSTATUS RegCreateKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult) {
  sys::Handle key = 0;
  const LSTATUS status = sys::RegCreateKey(Root(hKey), std::u16string(subKey).c_str(), &key);
  return Opened(status, key, phkResult);
}

LSTATUS RegOpenKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult) {
  sys::Handle key = 0;
  const LSTATUS status = sys::RegOpenKey(Root(hKey), std::u16string(subKey).c_str(), &key);
  return Opened(status, key, phkResult);
}

LSTATUS RegSetValueEx(HKEY hKey, std::u16string_view valueName, std::u16string_view data) {
  return sys::RegSetString(Root(hKey), std::u16string(valueName).c_str(), data);
}

LSTATUS RegQueryValueEx(HKEY hKey, std::u16string_view valueName, std::u16string* data) {
  return sys::RegQueryString(Root(hKey), std::u16string(valueName).c_str(), data);
}

LSTATUS RegDeleteTree(HKEY hKey, std::u16string_view subKey) {
  return sys::RegDeleteTree(Root(hKey), std::u16string(subKey).c_str());
}

LSTATUS RegDeleteKey(HKEY hKey, std::u16string_view subKey) {
  return sys::RegDeleteKey(Root(hKey), std::u16string(subKey).c_str());
}

LSTATUS RegCloseKey(HKEY hKey) {
  const LSTATUS status = sys::RegCloseKey(Wide(hKey));
  if (status == ERROR_SUCCESS) winbackend::Destroyed(Kind::RegistryKey, Wide(hKey));
  return status;
}

HINSTANCE ThisModuleInstance() {
  return winbackend::TableHandle(sys::ThisModule());
}

HINSTANCE InstanceFromPlatform(LONG_PTR platformHandle) {
  return winbackend::HostTableHandle(platformHandle);
}

std::u16string GetModuleFileName(HINSTANCE hModule) {
  // The platform would answer the program's own path for 0.
  if (hModule == 0) return {};
  return sys::ModuleFileName(winbackend::TablePointer(hModule));
}
