// The source of the errors the control object raises for keys and indexes.
#pragma once

#include <string>

#include "qelvra10/resources/identity.h"

namespace qelvra {

// "Qelvra10.cVurIdav".
inline std::u16string ControlErrorSource() {
  return std::u16string(kLibraryName) + u".cVurIdav";
}

}  // namespace qelvra
