/*
 * Builds, classifies and compares tagged values held in one std::variant. The position of the
 * active alternative is the type tag: Type() translates it, and the type tests and operator==
 * depend on it. Arrays sit behind shared pointers, so copying a Variant shares its array, and
 * equality has to look through the pointer.
 */
#include "qelvra10/platform/variant.h"

#include "qelvra10/platform/dispatch.h"

namespace ole {

namespace {

// The array payloads are shared pointers, so equality compares what they point at.
template <typename T>
bool SameArray(const std::shared_ptr<SafeArray<T>>& a, const std::shared_ptr<SafeArray<T>>& b) {
  // Also settles two null pointers, which moved-from Variants can hold, so the next test only has
  // to reject one null.
  if (a == b) return true;
  if (!a || !b) return false;
  // Bounds count: equal items indexed 0 to 2 and 1 to 3 differ. Variant items recurse into
  // Variant::operator==.
  return a->lowerBound == b->lowerBound && a->items == b->items;
}

}  // namespace

// A string_view cannot be built from a null pointer, so null is replaced first.
Variant::Variant(const char* utf8) : value_(FromUtf8(utf8 != nullptr ? utf8 : "")) {}

Variant::Variant(std::string_view utf8) : value_(FromUtf8(utf8)) {}

Variant Variant::Null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

VarType Variant::Type() const {
  // The cases follow the order of alternatives in value_, not of VarType: bool is index 6, but
  // Boolean comes after Error in the enum. Reordering value_ means renumbering here.
  switch (value_.index()) {
    case 0:
      return VarType::Empty;
    case 1:
      return VarType::Null;
    case 2:
      return VarType::Integer;
    case 3:
      return VarType::Long;
    case 4:
      return VarType::Single;
    case 5:
      return VarType::Double;
    case 6:
      return VarType::Boolean;
    case 7:
      return VarType::String;
    case 8:
      return VarType::Object;
    case 9:
      return VarType::Error;
    // Indexes 10 to 12, the three array payloads, share one type.
    default:
      return VarType::Array;
  }
}

bool Variant::IsMissing() const {
  const ErrorValue* e = std::get_if<ErrorValue>(&value_);
  return e != nullptr && e->scode == DISP_E_PARAMNOTFOUND;
}

bool Variant::IsNumericType() const {
  switch (Type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Boolean:
      return true;
    default:
      return false;
  }
}

bool Variant::IsArray() const {
  return Type() == VarType::Array;
}

std::shared_ptr<IDispatchObject> Variant::AsObject() const {
  const auto* p = std::get_if<std::shared_ptr<IDispatchObject>>(&value_);
  return p ? *p : nullptr;
}

const LongArray* Variant::AsLongArray() const {
  const auto* p = std::get_if<std::shared_ptr<LongArray>>(&value_);
  // The pointer is borrowed and lasts only while some Variant still shares the array.
  return p ? p->get() : nullptr;
}

const StringArray* Variant::AsStringArray() const {
  const auto* p = std::get_if<std::shared_ptr<StringArray>>(&value_);
  return p ? p->get() : nullptr;
}

const VariantArray* Variant::AsVariantArray() const {
  const auto* p = std::get_if<std::shared_ptr<VariantArray>>(&value_);
  return p ? p->get() : nullptr;
}

bool Variant::operator==(const Variant& other) const {
  // Nothing is converted, so Integer 1 and Long 1 are unequal.
  if (value_.index() != other.value_.index()) return false;
  return std::visit(
      [&other](const auto& mine) -> bool {
        using T = std::decay_t<decltype(mine)>;
        // Cannot throw, because the indexes match and each alternative is a distinct type.
        const T& theirs = std::get<T>(other.value_);
        if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<T, ErrorValue>) {
          return mine.scode == theirs.scode;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<LongArray>> ||
                             std::is_same_v<T, std::shared_ptr<StringArray>> ||
                             std::is_same_v<T, std::shared_ptr<VariantArray>>) {
          return SameArray(mine, theirs);
        } else {
          // Objects compare by identity, everything else by value.
          return mine == theirs;
        }
      },
      value_);
}

}  // namespace ole
