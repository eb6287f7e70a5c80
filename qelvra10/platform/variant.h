// OLE Automation values: the tagged Variant and the conversions the library relies on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "qelvra10/platform/types.h"

namespace ole {

class IDispatchObject;
class Variant;

enum class VarType {
  Empty,    // vbEmpty 0
  Null,     // vbNull 1
  Integer,  // vbInteger 2
  Long,     // vbLong 3
  Single,   // vbSingle 4
  Double,   // vbDouble 5
  String,   // vbString 8
  Object,   // vbObject 9
  Error,    // vbError 10 (a missing optional argument is Error DISP_E_PARAMNOTFOUND)
  Boolean,  // vbBoolean 11
  Array,    // vbArray | element type
};

using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;
constexpr Long DISP_E_PARAMNOTFOUND = static_cast<Long>(0x80020004);

// A one-dimensional array with its lower bound (0 or 1 in practice).
template <typename T>
struct SafeArray {
  Long lowerBound = 0;
  std::vector<T> items;
  Long LBound() const { return lowerBound; }
  Long UBound() const { return lowerBound + static_cast<Long>(items.size()) - 1; }
  T& operator()(Long i) { return items.at(static_cast<std::size_t>(i - lowerBound)); }
  const T& operator()(Long i) const { return items.at(static_cast<std::size_t>(i - lowerBound)); }
};

using LongArray = SafeArray<Long>;
using StringArray = SafeArray<std::u16string>;
using VariantArray = SafeArray<Variant>;

struct ErrorValue {
  Long scode = DISP_E_PARAMNOTFOUND;
};

class Variant {
 public:
  Variant() = default;  // Empty
  Variant(std::nullptr_t) = delete;
  Variant(Integer v) : value_(v) {}
  Variant(Long v) : value_(v) {}
  Variant(float v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(bool v) : value_(v) {}
  Variant(std::u16string v) : value_(std::move(v)) {}
  Variant(const char16_t* v) : value_(std::u16string(v)) {}
  // Narrow text is UTF-8, made a String: a literal "file" is a key, not a Boolean (a pointer
  // would otherwise convert to bool). A null pointer is "".
  Variant(const char* utf8);
  Variant(std::string_view utf8);
  Variant(const std::string& utf8) : Variant(std::string_view(utf8)) {}
  // Any other pointer (wide text, an object's raw pointer) would be a Boolean: refused.
  template <typename T>
  requires(!std::is_same_v<std::remove_cv_t<T>, char16_t> &&
           !std::is_same_v<std::remove_cv_t<T>, char>) Variant(T*)
  = delete;
  Variant(std::shared_ptr<IDispatchObject> v) : value_(std::move(v)) {}
  Variant(ErrorValue v) : value_(v) {}
  Variant(LongArray v) : value_(std::make_shared<LongArray>(std::move(v))) {}
  Variant(StringArray v) : value_(std::make_shared<StringArray>(std::move(v))) {}
  Variant(VariantArray v) : value_(std::make_shared<VariantArray>(std::move(v))) {}

  static Variant Null();
  static Variant Missing() { return Variant(ErrorValue{}); }

  VarType Type() const;
  bool IsEmpty() const { return value_.index() == 0; }
  bool IsNull() const { return value_.index() == 1; }
  bool IsMissing() const;      // Error with DISP_E_PARAMNOTFOUND
  bool IsNumericType() const;  // Integer, Long, Single, Double, Boolean
  bool IsString() const { return std::holds_alternative<std::u16string>(value_); }
  bool IsObject() const { return std::holds_alternative<std::shared_ptr<IDispatchObject>>(value_); }
  bool IsArray() const;

  // Exact payload access; null when the Variant holds another type.
  const std::u16string* AsString() const { return std::get_if<std::u16string>(&value_); }
  std::shared_ptr<IDispatchObject> AsObject() const;  // null unless Object
  const LongArray* AsLongArray() const;
  const StringArray* AsStringArray() const;
  const VariantArray* AsVariantArray() const;

  bool operator==(const Variant& other) const;  // same type and equal payload

 private:
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  std::variant<std::monostate, NullTag, Integer, Long, float, double, bool, std::u16string,
               std::shared_ptr<IDispatchObject>, ErrorValue, std::shared_ptr<LongArray>,
               std::shared_ptr<StringArray>, std::shared_ptr<VariantArray>>
      value_;
  friend struct VariantAccess;
};

// ---- conversions (the host's rules) ------------------------------------------------------
// The user locale that the conversions and the case mapping follow, as an ICU locale name
// ("en_US" until changed). On Windows this is the user's default locale; the stand-in lets a
// test or tool choose it.
void SetUserLocale(std::string_view icuLocaleName);
std::string UserLocale();

// Numeric test by the OLE string-to-number rules of the user locale: numbers, Booleans and
// Empty are numeric; strings are numeric when they parse (surrounding spaces, sign, decimals,
// exponent, thousands separators, &H/&O); "" and "abc" are not; Null, objects, arrays are not.
bool IsNumeric(const Variant& v);
// To Long with halves rounded to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Raises 6 (Overflow)
// outside the Long range and 13 (Type mismatch) for a value that is not numeric. A string
// "&H..."/"&O..." is a bit pattern read at the width of the type asked for: "&HFFFF" is 65535
// to CLng (and to CDbl, CSng, which read it as a Long) and -1 to CInt.
Long CLng(const Variant& v);
// To the 32 bits of a value from the lowest Long up to 0xFFFFFFFF, as CLng rounds it, for the
// values that are unsigned on the platform (colours, a message's wParam): 2147483653 (a
// system colour passed as a Double) gives the bits 0x80000005, -1 gives 0xFFFFFFFF. Raises 6
// outside that range and 13 as CLng does.
Long CLngBits(const Variant& v);
Integer CInt(const Variant& v);
double CDbl(const Variant& v);
float CSng(const Variant& v);
// To String: numbers in their shortest host form (Double to 15 significant digits, Single to 7,
// "1E+15" and "1E-05" beyond the fixed range, the locale's decimal separator), True -> "True",
// Empty -> "", infinities "1.#INF"/"-1.#INF" and NaN "-1.#IND"/"1.#QNAN" as the host's runtime
// prints them. Raises 94 for Null (as the host does) and 13 for objects, arrays and errors.
std::u16string CStr(const Variant& v);
// To Boolean: non-zero numbers are True; the strings "True"/"False" (any case), "#TRUE#" and
// "#FALSE#" (as the host writes them to files) and numeric strings convert; raises 94 for Null
// and 13 otherwise.
bool CBool(const Variant& v);
VARIANT_BOOL ToVariantBool(bool b);  // True = -1
// Upper-casing by the user's locale (ICU).
std::u16string UCase(std::u16string_view s);
std::u16string LCase(std::u16string_view s);
// Upper-casing one code point for one (simple case mapping, the same in every locale): a
// sharp s stays one character where UCase makes "SS", and a character outside the basic plane
// stays one code point. A lone surrogate is kept as it is.
std::u16string UCaseSimple(std::u16string_view s);

// UTF-8 <-> UTF-16 helpers for tests, tools and messages.
std::u16string FromUtf8(std::string_view s);
std::string ToUtf8(std::u16string_view s);

}  // namespace ole
