// The conversions of platform/variant.h on OLE Automation itself (oleaut32's
// VariantChangeTypeEx in the user locale) and the platform's case mapping (the adapter half).
// The host's own rules stay here: Null raises 94 before any conversion is asked for, and
// objects, arrays and error values are no scalars (13).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "backends/win/adapter.h"
#include "qelvra10/platform/ascii.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/variant_access.h"

namespace ole {
namespace {

using qelvra::sys::Scalar;

Scalar ToScalar(const Variant& v) {
  Scalar s;
  switch (v.Type()) {
    case VarType::Empty:
      s.kind = Scalar::Kind::Empty;
      break;
    case VarType::Null:
      Raise(kErrInvalidUseOfNull);
    case VarType::Integer:
      s.kind = Scalar::Kind::Integer;
      s.integer = *VariantAccess::Get<Integer>(v);
      break;
    case VarType::Long:
      s.kind = Scalar::Kind::Long;
      s.integer = *VariantAccess::Get<Long>(v);
      break;
    case VarType::Single:
      s.kind = Scalar::Kind::Single;
      s.real = *VariantAccess::Get<float>(v);
      break;
    case VarType::Double:
      s.kind = Scalar::Kind::Double;
      s.real = *VariantAccess::Get<double>(v);
      break;
    case VarType::Boolean:
      s.kind = Scalar::Kind::Boolean;
      s.integer = *VariantAccess::Get<bool>(v) ? -1 : 0;
      break;
    case VarType::String:
      s.kind = Scalar::Kind::String;
      s.text = *v.AsString();
      break;
    default:
      Raise(kErrTypeMismatch);
  }
  return s;
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsSpaceSeparator(char16_t c) {
  return c == u' ' || c == u'\u00A0' || c == u'\u202F';
}

// Where oleaut32 reads a number string otherwise than the host, the text is brought into the
// form it reads as the host does:
// - A locale that groups thousands with a space (fr-FR) takes any of the three spaces users
//   type between digits (Wine's locale data has U+00A0, current data U+202F).
// - "1D3" is an exponent, as the host's own parser reads it; oleaut32 refuses the D.
Scalar ToScalarForConversion(const Variant& v) {
  Scalar s = ToScalar(v);
  if (s.kind != Scalar::Kind::String || s.text.find(u'&') != std::u16string::npos) return s;
  std::u16string& t = s.text;
  const std::u16string separator = qelvra::sys::ThousandSeparator();
  const bool spaceGroups = separator.size() == 1 && IsSpaceSeparator(separator[0]);
  for (std::size_t i = 1; i + 1 < t.size(); ++i) {
    if (spaceGroups && IsSpaceSeparator(t[i]) && IsDigit(t[i - 1]) && IsDigit(t[i + 1])) {
      t[i] = separator[0];
    } else if ((t[i] == u'D' || t[i] == u'd') && (IsDigit(t[i - 1]) || t[i - 1] == u'.') &&
               (IsDigit(t[i + 1]) || ((t[i + 1] == u'+' || t[i + 1] == u'-') && i + 2 < t.size() &&
                                      IsDigit(t[i + 2])))) {
      t[i] = u'E';
    }
  }
  return s;
}

bool IsInteger(Scalar::Kind kind) {
  return kind == Scalar::Kind::Long || kind == Scalar::Kind::Integer;
}

// The conversion's result, or the host's error for its failure.
Scalar Convert(const Variant& v, Scalar::Kind target) {
  const Scalar in = ToScalarForConversion(v);
  // A value that is no number has no whole-number value (Wine's oleaut32 answers one).
  if (IsInteger(target) && (in.kind == Scalar::Kind::Double || in.kind == Scalar::Kind::Single) &&
      in.real != in.real) {
    Raise(kErrOverflow);
  }
  Scalar out;
  const Long hr = qelvra::sys::ChangeType(in, target, &out);
  if (hr == qelvra::sys::kDispOverflow) Raise(kErrOverflow);
  if (hr < 0) Raise(kErrTypeMismatch);
  return out;
}

// "en_US" (the library's form) and "en-US" (the platform's).
std::u16string PlatformLocaleName(std::string_view name) {
  std::u16string out;
  for (char c : name) {
    if (c == '@' || c == '.') break;
    out += c == '_' ? u'-' : static_cast<char16_t>(c);
  }
  return out;
}

}  // namespace

void SetUserLocale(std::string_view icuLocaleName) {
  qelvra::sys::SetLocaleName(PlatformLocaleName(icuLocaleName));
}

std::string UserLocale() {
  std::string out;
  for (char16_t c : qelvra::sys::LocaleName()) out += c == u'-' ? '_' : static_cast<char>(c);
  return out;
}

bool IsNumeric(const Variant& v) {
  if (v.IsEmpty() || v.IsNumericType()) return true;
  const std::u16string* s = v.AsString();
  if (s == nullptr) return false;
  Scalar out;
  return qelvra::sys::ChangeType(ToScalarForConversion(v), Scalar::Kind::Double, &out) >= 0;
}

Long CLng(const Variant& v) {
  return Convert(v, Scalar::Kind::Long).integer;
}

Long CLngBits(const Variant& v) {
  // "&H..." and "&O..." are read at a Long's width already; every other value goes through
  // Double so that the unsigned upper half (2147483653 for 0x80000005) is in range.
  if (const std::u16string* s = v.AsString(); s && s->find(u'&') != std::u16string::npos) {
    return CLng(v);
  }
  const double x = Convert(v, Scalar::Kind::Double).real;
  if (!std::isfinite(x)) Raise(kErrOverflow);
  const double r = std::nearbyint(x);  // the default rounding: halves to even
  if (r < static_cast<double>(std::numeric_limits<Long>::min()) ||
      r > static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
    Raise(kErrOverflow);
  }
  return static_cast<Long>(static_cast<std::uint32_t>(static_cast<std::int64_t>(r)));
}

Integer CInt(const Variant& v) {
  return static_cast<Integer>(Convert(v, Scalar::Kind::Integer).integer);
}

double CDbl(const Variant& v) {
  return Convert(v, Scalar::Kind::Double).real;
}

float CSng(const Variant& v) {
  return static_cast<float>(Convert(v, Scalar::Kind::Single).real);
}

std::u16string CStr(const Variant& v) {
  if (v.IsEmpty()) return {};
  // A string is its own text: what ToScalarForConversion rewrites for the number parser (a "D"
  // exponent, grouping spaces) must not reach the text.
  if (const std::u16string* s = v.AsString()) return *s;
  return Convert(v, Scalar::Kind::String).text;
}

bool CBool(const Variant& v) {
  if (const std::u16string* s = v.AsString()) {
    if (EqualsIgnoringAsciiCase(*s, u"True")) return true;
    if (EqualsIgnoringAsciiCase(*s, u"False")) return false;
  }
  return Convert(v, Scalar::Kind::Boolean).integer != 0;
}

VARIANT_BOOL ToVariantBool(bool b) {
  return b ? VARIANT_TRUE : VARIANT_FALSE;
}

std::u16string UCase(std::u16string_view s) {
  return qelvra::sys::MapCase(s, true);
}

std::u16string LCase(std::u16string_view s) {
  return qelvra::sys::MapCase(s, false);
}

// The platform's own simple mapping: one character for one, the same in every locale.
std::u16string UCaseSimple(std::u16string_view s) {
  std::u16string upper = qelvra::sys::UpperInvariant(s);
  return upper.size() == s.size() ? upper : std::u16string(s);
}

std::u16string FoldMemberName(std::u16string_view name) {
  return qelvra::sys::FoldInvariant(name);
}

std::u16string FromUtf8(std::string_view s) {
  return qelvra::sys::Utf8ToUtf16(s);
}

std::string ToUtf8(std::u16string_view s) {
  return qelvra::sys::Utf16ToUtf8(s);
}

}  // namespace ole
