// What ResetDesktop does to the registry on Windows (testhost/win/registry.cpp): the library's
// HKEY_CLASSES_ROOT becomes a fresh key of this process's own, as empty as the stand-in's
// fresh registry.
#pragma once

namespace testhost {

void ResetRegistry();

}  // namespace testhost
