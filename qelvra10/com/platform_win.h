// The platform's headers as the server's platform-side files see them, and the conversions
// between the library's UTF-16 text and the platform's. These files reach the library only
// through com/bridge.h.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>
#include <windows.h>

#include <string>
#include <string_view>

namespace qelvra::com {

inline const wchar_t* W(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline std::u16string U16(const wchar_t* s, std::size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}
inline std::u16string U16(BSTR s) {
  return s == nullptr ? std::u16string() : U16(s, SysStringLen(s));
}

// The GUID of its registry form ("{...}"); GUID_NULL when it is none.
GUID ToGuid(std::u16string_view registryForm);

}  // namespace qelvra::com
