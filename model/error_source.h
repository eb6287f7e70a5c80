// The source of the errors the control object raises for keys and indexes.
#pragma once

#include <string>

#include "qelvra10/hook/library_name.h"

namespace qelvra {

// "Qelvra10.cVurIdav": the library's file name, so a renamed build changes every source at once.
inline std::u16string ControlErrorSource() {
  return std::u16string(kLibraryFileName) + u".cVurIdav";
}

}  // namespace qelvra
