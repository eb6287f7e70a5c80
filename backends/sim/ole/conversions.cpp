// The host's conversions of Variants: numeric test, rounding to Long and Integer, to Double,
// Single, String and Boolean.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "backends/sim/ole/number_parse.h"
#include "backends/sim/ole/user_locale.h"
#include "qelvra10/platform/ascii.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/variant_access.h"

namespace ole {

namespace {

// How wide an "&H"/"&O" bit pattern is read: as an Integer when one is asked for, as a Long for
// every other type.
enum class RadixWidth { Integer, Long };

// The platform's conversions read a NUL-ended string: whatever follows a NUL is not read.
std::u16string_view UpToNul(const std::u16string& s) {
  return std::u16string_view(s).substr(0, s.find(u'\0'));
}

// A Variant's numeric value, or the error the host raises for it.
double NumberOf(const Variant& v, RadixWidth width = RadixWidth::Long) {
  switch (v.Type()) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      Raise(kErrInvalidUseOfNull);
    case VarType::Integer:
      return *VariantAccess::Get<Integer>(v);
    case VarType::Long:
      return *VariantAccess::Get<Long>(v);
    case VarType::Single:
      return *VariantAccess::Get<float>(v);
    case VarType::Double:
      return *VariantAccess::Get<double>(v);
    case VarType::Boolean:
      return *VariantAccess::Get<bool>(v) ? -1.0 : 0.0;
    case VarType::String: {
      const ParsedNumber n = ParseNumber(UpToNul(*v.AsString()), UserNumberSymbols());
      if (n.status == ParseStatus::Overflow) Raise(kErrOverflow);
      if (n.status != ParseStatus::Ok) Raise(kErrTypeMismatch);
      if (n.radix && width == RadixWidth::Integer) {
        if (n.bits > 0xFFFFu) Raise(kErrOverflow);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(n.bits));
      }
      return n.value;
    }
    default:
      // Objects (no default member is read), arrays and error values.
      Raise(kErrTypeMismatch);
  }
}

// Rounds to the nearest whole number, halves to the even neighbour, without relying on the
// floating-point environment's rounding mode.
double RoundHalfEven(double x) {
  const double floor = std::floor(x);
  const double diff = x - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <typename T>
T RoundToInteger(const Variant& v) {
  const double x =
      NumberOf(v, sizeof(T) == sizeof(Integer) ? RadixWidth::Integer : RadixWidth::Long);
  if (!std::isfinite(x)) Raise(kErrOverflow);
  const double r = RoundHalfEven(x);
  if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max())) {
    Raise(kErrOverflow);
  }
  return static_cast<T>(r);
}

// printf's %.<precision>G, as the host prints Doubles (15) and Singles (7): fixed notation
// unless the exponent is below -4 or not below the precision, trailing zeros dropped, an
// upper-case E with a sign and at least two exponent digits.
template <typename F>
std::u16string FormatFloat(F value, int precision) {
  if (value == 0) return u"0";  // no "-0"
  // The host's runtime prints the values that are no numbers in its own way, never as the C
  // library's "nan" and "inf". The indefinite NaN that invalid arithmetic gives is negative.
  if (std::isinf(value)) return std::signbit(value) ? u"-1.#INF" : u"1.#INF";
  if (std::isnan(value)) return std::signbit(value) ? u"-1.#IND" : u"1.#QNAN";
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  if (ec != std::errc()) Raise(kErrOverflow);
  const std::u16string& decimal = UserNumberSymbols().decimal;
  std::u16string out;
  for (const char* p = buffer; p != end; ++p) {
    if (*p == '.') {
      out += decimal;
    } else if (*p == 'e') {
      out += u'E';
    } else {
      out += static_cast<char16_t>(*p);
    }
  }
  return out;
}

std::u16string FormatInteger(long long value) {
  const std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

bool IsNumeric(const Variant& v) {
  if (v.IsEmpty() || v.IsNumericType()) return true;
  if (const std::u16string* s = v.AsString()) {
    return ParseNumber(UpToNul(*s), UserNumberSymbols()).status == ParseStatus::Ok;
  }
  return false;
}

Long CLng(const Variant& v) {
  return RoundToInteger<Long>(v);
}

Long CLngBits(const Variant& v) {
  const double x = NumberOf(v, RadixWidth::Long);
  if (!std::isfinite(x)) Raise(kErrOverflow);
  const double r = RoundHalfEven(x);
  if (r < static_cast<double>(std::numeric_limits<Long>::min()) ||
      r > static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
    Raise(kErrOverflow);
  }
  return static_cast<Long>(static_cast<std::uint32_t>(static_cast<std::int64_t>(r)));
}

Integer CInt(const Variant& v) {
  return RoundToInteger<Integer>(v);
}

double CDbl(const Variant& v) {
  return NumberOf(v);
}

float CSng(const Variant& v) {
  const double x = NumberOf(v);
  if (std::isfinite(x) && std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())) {
    Raise(kErrOverflow);
  }
  return static_cast<float>(x);
}

std::u16string CStr(const Variant& v) {
  switch (v.Type()) {
    case VarType::Empty:
      return {};
    case VarType::Null:
      Raise(kErrInvalidUseOfNull);
    case VarType::Integer:
      return FormatInteger(*VariantAccess::Get<Integer>(v));
    case VarType::Long:
      return FormatInteger(*VariantAccess::Get<Long>(v));
    case VarType::Single:
      return FormatFloat(*VariantAccess::Get<float>(v), 7);
    case VarType::Double:
      return FormatFloat(*VariantAccess::Get<double>(v), 15);
    case VarType::Boolean:
      return *VariantAccess::Get<bool>(v) ? u"True" : u"False";
    case VarType::String:
      return *v.AsString();
    default:
      Raise(kErrTypeMismatch);
  }
}

bool CBool(const Variant& v) {
  if (const std::u16string* text = v.AsString()) {
    const std::u16string_view s = UpToNul(*text);
    if (EqualsIgnoringAsciiCase(s, u"True")) return true;
    if (EqualsIgnoringAsciiCase(s, u"False")) return false;
    // The host writes Booleans to its files in this form, exactly as it stands.
    if (s == u"#TRUE#") return true;
    if (s == u"#FALSE#") return false;
  }
  return NumberOf(v) != 0;
}

VARIANT_BOOL ToVariantBool(bool b) {
  return b ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace ole
