// The registry of platform/win_registry.h and the module services of platform/com_server.h
// (the adapter half). Opened keys are kernel handles, whose values fit 32 bits on both
// architectures; the module handle is a pointer and goes through the handle table.
#include <string>

#include "qelvra10/backends/win/adapter.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_registry.h"

using namespace qelvra;
using winbackend::Kind;
using winbackend::Narrow;
using winbackend::Wide;

namespace {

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

LSTATUS RegCreateKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult) {
  sys::Handle key = 0;
  const LSTATUS status = sys::RegCreateKey(Wide(hKey), std::u16string(subKey).c_str(), &key);
  return Opened(status, key, phkResult);
}

LSTATUS RegOpenKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult) {
  sys::Handle key = 0;
  const LSTATUS status = sys::RegOpenKey(Wide(hKey), std::u16string(subKey).c_str(), &key);
  return Opened(status, key, phkResult);
}

LSTATUS RegSetValueEx(HKEY hKey, std::u16string_view valueName, std::u16string_view data) {
  return sys::RegSetString(Wide(hKey), std::u16string(valueName).c_str(), data);
}

LSTATUS RegQueryValueEx(HKEY hKey, std::u16string_view valueName, std::u16string* data) {
  return sys::RegQueryString(Wide(hKey), std::u16string(valueName).c_str(), data);
}

LSTATUS RegDeleteTree(HKEY hKey, std::u16string_view subKey) {
  return sys::RegDeleteTree(Wide(hKey), std::u16string(subKey).c_str());
}

LSTATUS RegDeleteKey(HKEY hKey, std::u16string_view subKey) {
  return sys::RegDeleteKey(Wide(hKey), std::u16string(subKey).c_str());
}

LSTATUS RegCloseKey(HKEY hKey) {
  const LSTATUS status = sys::RegCloseKey(Wide(hKey));
  if (status == ERROR_SUCCESS) winbackend::Destroyed(Kind::RegistryKey, Wide(hKey));
  return status;
}

HINSTANCE ThisModuleInstance() {
  return winbackend::TableHandle(sys::ThisModule());
}

std::u16string GetModuleFileName(HINSTANCE hModule) {
  // The platform would answer the program's own path for 0.
  if (hModule == 0) return {};
  return sys::ModuleFileName(winbackend::TablePointer(hModule));
}
