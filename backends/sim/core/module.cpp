// The library's module as the loader sees it: its instance handle and the file it was loaded
// from.
#include "backends/sim/core/library.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/resources/identity.h"

HINSTANCE ThisModuleInstance() {
  return sim::LibraryInstance();
}

// The stand-in's handles are its own 32-bit numbers, whatever width they are passed at.
HINSTANCE InstanceFromPlatform(LONG_PTR platformHandle) {
  return static_cast<HINSTANCE>(platformHandle);
}

std::u16string GetModuleFileName(HINSTANCE hModule) {
  if (hModule != sim::LibraryInstance()) return {};
  return u"C:\\Windows\\System32\\" + std::u16string(qelvra::kLibraryName) + u".ocx";
}
