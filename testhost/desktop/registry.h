// The stand-in's registry, for tests: what it holds, written out in full. The desktop's reset
// puts back a fresh one, which holds only the empty keys CLSID, Interface and TypeLib.
#pragma once

#include <string>
#include <vector>

namespace testhost {

// One line per key and per value, in a stable order (names compared without regard to case):
// "HKCR\CLSID\{...}" for a key, "HKCR\CLSID\{...}\InprocServer32 @ = C:\..." for its default
// value, "... ThreadingModel = Apartment" for a named one. UTF-8.
std::vector<std::string> RegistryContents();

}  // namespace testhost
