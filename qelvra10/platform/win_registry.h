// The system registry (advapi32), as far as an in-process server registers itself: keys under
// HKEY_CLASSES_ROOT holding string values. Key and value names compare without regard to case,
// as on Windows; "" names a key's default value.
#pragma once

#include <string>
#include <string_view>

#include "qelvra10/platform/types.h"

using HKEY = Long;
using LSTATUS = Long;

constexpr HKEY HKEY_CLASSES_ROOT = static_cast<HKEY>(0x80000000);
constexpr HKEY HKEY_CURRENT_USER = static_cast<HKEY>(0x80000001);

constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_KEY_DELETED = 1018;
constexpr LSTATUS ERROR_UNSUPPORTED_TYPE = 1630;

// RegGetValue's restriction to a DWORD value (REG_DWORD).
constexpr DWORD RRF_RT_REG_DWORD = 0x00000010;

// Opens the key below hKey, creating it and the keys above it that are missing; the caller
// closes *phkResult. subKey separates levels with "\".
LSTATUS RegCreateKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult);
// Opens an existing key; ERROR_FILE_NOT_FOUND when there is none.
LSTATUS RegOpenKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult);
// Stores a string value (REG_SZ) of the open key.
LSTATUS RegSetValueEx(HKEY hKey, std::u16string_view valueName, std::u16string_view data);
// Reads a string value; ERROR_FILE_NOT_FOUND when the key has no such value.
LSTATUS RegQueryValueEx(HKEY hKey, std::u16string_view valueName, std::u16string* data);
// Deletes the key below hKey with everything under it; ERROR_FILE_NOT_FOUND when there is none.
// Handles still open on a deleted key answer ERROR_KEY_DELETED.
LSTATUS RegDeleteTree(HKEY hKey, std::u16string_view subKey);
// Deletes the key below hKey with its values, but only when it has no subkeys of its own
// (ERROR_ACCESS_DENIED otherwise); ERROR_FILE_NOT_FOUND when there is none.
LSTATUS RegDeleteKey(HKEY hKey, std::u16string_view subKey);
LSTATUS RegCloseKey(HKEY hKey);
// Reads a DWORD value of the key below hKey (flags RRF_RT_REG_DWORD) without opening it;
// ERROR_FILE_NOT_FOUND when the key or value is missing, ERROR_UNSUPPORTED_TYPE when the value
// is of another type.
LSTATUS RegGetValue(HKEY hKey, std::u16string_view subKey, std::u16string_view valueName,
                    DWORD flags, DWORD* data);
