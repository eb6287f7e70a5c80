// What an in-process COM server deals in: result codes, the class factory a client asks for,
// and the library's own module. Objects are handed out as counted pointers; the interface a
// client asks for is named by its IID in registry form ("{...}").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/types.h"

using HRESULT = Long;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}

namespace ole {

class IClassFactory {
 public:
  virtual ~IClassFactory() = default;
  // A new object of the factory's class, reached through the interface riid; E_NOINTERFACE
  // when the class has no such interface (*ppvObject is then null).
  virtual HRESULT CreateInstance(std::u16string_view riid,
                                 std::shared_ptr<IDispatchObject>* ppvObject) = 0;
  // Keeps the server loaded (true) or lets it go again (false), whether or not objects live.
  virtual HRESULT LockServer(bool fLock) = 0;
};

}  // namespace ole

// The module instance of this library, as the loader gave it when it loaded the library.
HINSTANCE ThisModuleInstance();
// The library's handle for a module handle the host holds at the platform's width (a pointer
// on 64-bit Windows), kept whole as ImageListFromPlatform keeps an image list. 0 for 0.
HINSTANCE InstanceFromPlatform(LONG_PTR platformHandle);
// The full path of the module's file; an empty string for a handle that names no module.
std::u16string GetModuleFileName(HINSTANCE hModule);
