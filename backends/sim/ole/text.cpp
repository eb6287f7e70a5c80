// Case mapping (by the user locale, or simple), member-name folding and UTF-8 <-> UTF-16,
// through ICU.
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "backends/sim/ole/user_locale.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"

namespace ole {

namespace {

icu::UnicodeString ToIcu(std::u16string_view s) {
  return icu::UnicodeString(s.data(), static_cast<int32_t>(s.size()));
}

std::u16string FromIcu(const icu::UnicodeString& s) {
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

}  // namespace

std::u16string UCase(std::u16string_view s) {
  icu::UnicodeString u = ToIcu(s);
  u.toUpper(UserIcuLocale());
  return FromIcu(u);
}

std::u16string UCaseSimple(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  const auto* units = reinterpret_cast<const UChar*>(s.data());
  const auto length = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(units, i, length, c);
    const UChar32 upper = u_toupper(c);
    if (U_IS_BMP(upper)) {
      out.push_back(static_cast<char16_t>(upper));
    } else {
      out.push_back(static_cast<char16_t>(U16_LEAD(upper)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(upper)));
    }
  }
  return out;
}

std::u16string LCase(std::u16string_view s) {
  icu::UnicodeString u = ToIcu(s);
  u.toLower(UserIcuLocale());
  return FromIcu(u);
}

std::u16string FoldMemberName(std::u16string_view name) {
  icu::UnicodeString u = ToIcu(name);
  u.foldCase();
  return FromIcu(u);
}

// Ill-formed input becomes U+FFFD rather than being dropped, so a length or a position in
// the text never silently shifts.
std::u16string FromUtf8(std::string_view s) {
  return FromIcu(
      icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size()))));
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  ToIcu(s).toUTF8String(out);
  return out;
}

}  // namespace ole
