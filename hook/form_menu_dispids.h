// Dispatch identifiers of the control's form-menu methods, as the type library publishes them.
#pragma once

#include "platform/types.h"

namespace qelvra {

inline constexpr Long kDispIdSubClassMenu = 0x60030056;
inline constexpr Long kDispIdCheckForNewItems = 0x60030057;
inline constexpr Long kDispIdUnsubclassMenu = 0x60030059;

}  // namespace qelvra
