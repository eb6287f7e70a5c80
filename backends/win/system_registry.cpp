// The registry (advapi32) and the library's own module (the system half).
#include <windows.h>

#include <string>

#include "backends/win/system.h"

namespace qelvra::sys {

namespace {

// Registry handles travel through the library as integers; this turns one back into the pointer
// type the platform calls take.
HKEY K(Handle h) {
  return reinterpret_cast<HKEY>(h);
}
// Reinterprets without copying, which works because wchar_t is 16 bits wide on Windows. The text
// must be null-terminated wherever the platform expects a string.
const wchar_t* Wide(const char16_t* s) {
  return reinterpret_cast<const wchar_t*>(s);
}

}  // namespace

// Opens the key if it exists and creates it otherwise; the status does not tell which. The result
// is written on failure too, so test the status before using it. The caller closes the handle with
// RegCloseKey.
std::int32_t RegCreateKey(Handle key, const char16_t* subKey, Handle* result) {
  HKEY out = nullptr;
  const LSTATUS status = RegCreateKeyExW(K(key), Wide(subKey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_ALL_ACCESS, nullptr, &out, nullptr);
  *result = reinterpret_cast<Handle>(out);
  return status;
}

// Unlike RegCreateKey, fails when the key is missing. It asks for full access even if the caller
// only reads, so a key the user may not write to is refused.
std::int32_t RegOpenKey(Handle key, const char16_t* subKey, Handle* result) {
  HKEY out = nullptr;
  const LSTATUS status = RegOpenKeyExW(K(key), Wide(subKey), 0, KEY_ALL_ACCESS, &out);
  *result = reinterpret_cast<Handle>(out);
  return status;
}

std::int32_t RegSetString(Handle key, const char16_t* name, std::u16string_view data) {
  // A view need not end in a null, so the text is copied to get a terminator.
  const std::u16string text(data);
  // The size is in bytes and counts the terminator: "abc" is stored as (3 + 1) * 2 = 8 bytes.
  return RegSetValueExW(K(key), Wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

std::int32_t RegQueryString(Handle key, const char16_t* name, std::u16string* data) {
  DWORD type = 0;
  DWORD bytes = 0;
  // With no buffer given, this first call only reports the type and the size in bytes.
  LSTATUS status = RegQueryValueExW(K(key), Wide(name), nullptr, &type, nullptr, &bytes);
  if (status != ERROR_SUCCESS) return status;
  // A value of another type is reported as if it were missing, and the output is left untouched.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_FILE_NOT_FOUND;
  // The extra unit keeps the buffer non-empty even for a value of zero bytes.
  std::u16string text(bytes / sizeof(char16_t) + 1, u'\0');
  status = RegQueryValueExW(K(key), Wide(name), nullptr, &type,
                            reinterpret_cast<BYTE*>(text.data()), &bytes);
  if (status != ERROR_SUCCESS) return status;
  // Stored strings may or may not include their terminator, so the length comes from the byte
  // count and trailing nulls are then dropped: 8 bytes give 4 units, and "abc" remains. Variables
  // in a REG_EXPAND_SZ value stay unexpanded.
  text.resize(bytes / sizeof(char16_t));
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  *data = std::move(text);
  return ERROR_SUCCESS;
}

std::int32_t RegDeleteTree(Handle key, const char16_t* subKey) {
  HKEY opened = nullptr;
  LSTATUS status = RegOpenKeyExW(K(key), Wide(subKey), 0, KEY_ALL_ACCESS, &opened);
  if (status != ERROR_SUCCESS) return status;
  // Without a subkey name this empties the opened key of its subkeys and values but leaves the key
  // itself, which the last call removes.
  status = RegDeleteTreeW(opened, nullptr);
  // Closed before the key is deleted, since a deleted key lingers until its last handle is closed.
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS) return status;
  return RegDeleteKeyW(K(key), Wide(subKey));
}

// Deletes a key only if it has no subkeys; values do not prevent it and go with the key. Use
// RegDeleteTree for a key with children.
std::int32_t RegDeleteKey(Handle key, const char16_t* subKey) {
  HKEY opened = nullptr;
  LSTATUS status = RegOpenKeyExW(K(key), Wide(subKey), 0, KEY_READ, &opened);
  if (status != ERROR_SUCCESS) return status;
  DWORD subKeys = 0;
  status = RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr);
  ::RegCloseKey(opened);
  if (status != ERROR_SUCCESS) return status;
  if (subKeys != 0) return ERROR_ACCESS_DENIED;
  return RegDeleteKeyW(K(key), Wide(subKey));
}

std::int32_t RegCloseKey(Handle key) {
  return ::RegCloseKey(K(key));
}

// Appends to both lists without clearing them, so entries already there stay, and a failure midway
// leaves those added so far.
std::int32_t RegListKey(Handle key, std::vector<std::u16string>* subKeys,
                        std::vector<std::pair<std::u16string, std::u16string>>* values) {
  DWORD keyCount = 0, longestKey = 0, valueCount = 0, longestName = 0, longestData = 0;
  LSTATUS status =
      RegQueryInfoKeyW(K(key), nullptr, nullptr, nullptr, &keyCount, &longestKey, nullptr,
                       &valueCount, &longestName, &longestData, nullptr, nullptr);
  if (status != ERROR_SUCCESS) return status;
  std::u16string name;
  for (DWORD i = 0; i < keyCount; ++i) {
    // The buffer is restored to full size each time because the resize below shrinks it. The
    // longest length excludes the terminator, hence the extra unit.
    name.assign(longestKey + 1, u'\0');
    // On input the length counts the terminator, on output it does not: for a five-letter longest
    // name, 6 goes in and at most 5 comes out.
    DWORD length = static_cast<DWORD>(name.size());
    status = RegEnumKeyExW(K(key), i, reinterpret_cast<wchar_t*>(name.data()), &length, nullptr,
                           nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return status;
    name.resize(length);
    subKeys->push_back(name);
  }
  std::u16string data;
  for (DWORD i = 0; i < valueCount; ++i) {
    name.assign(longestName + 1, u'\0');
    DWORD length = static_cast<DWORD>(name.size());
    // The longest data size is in bytes: 8 bytes give 5 units, a capacity of 10 bytes.
    data.assign(longestData / sizeof(char16_t) + 1, u'\0');
    DWORD bytes = static_cast<DWORD>(data.size() * sizeof(char16_t));
    DWORD type = 0;
    status = RegEnumValueW(K(key), i, reinterpret_cast<wchar_t*>(name.data()), &length, nullptr,
                           &type, reinterpret_cast<BYTE*>(data.data()), &bytes);
    if (status != ERROR_SUCCESS) return status;
    name.resize(length);
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      data.resize(bytes / sizeof(char16_t));
      while (!data.empty() && data.back() == u'\0') data.pop_back();
    } else {
      // Data that is not a string is replaced by a placeholder, such as "<type 4>" for a
      // REG_DWORD.
      const std::string text = "<type " + std::to_string(type) + ">";
      data.assign(text.begin(), text.end());
    }
    values->emplace_back(name, data);
  }
  return ERROR_SUCCESS;
}

Handle RegCurrentUser() {
  return reinterpret_cast<Handle>(HKEY_CURRENT_USER);
}

// Finds the module from the address of this function, so inside a DLL it yields the DLL and not
// the program that loaded it. The reference count is unchanged, so the caller must not free the
// handle.
Handle ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return reinterpret_cast<Handle>(module);
}

std::u16string ModuleFileName(Handle module) {
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(reinterpret_cast<HMODULE>(module),
                                       reinterpret_cast<wchar_t*>(path.data()),
                                       static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result that fits is shorter than the buffer, as the count leaves out the terminator. A
    // count equal to the size means truncation, so the loop retries with 520, 1040 and so on.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace qelvra::sys
