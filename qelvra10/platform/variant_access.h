// Access to a Variant's payload for the conversion routines of platform/. Not part of the
// boundary: the library reads Variants through the members and conversions of variant.h.
#pragma once

#include <variant>

#include "qelvra10/platform/variant.h"

namespace ole {

struct VariantAccess {
  template <typename T>
  static const T* Get(const Variant& v) {
    return std::get_if<T>(&v.value_);
  }
};

}  // namespace ole
