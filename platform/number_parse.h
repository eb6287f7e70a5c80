// Reading a string as a number by the OLE string-to-number rules of the user locale. Not part
// of the boundary: the library asks IsNumeric and CLng/CDbl of variant.h.
#pragma once

#include <string_view>

#include "platform/user_locale.h"

namespace ole {

enum class ParseStatus {
  Ok,
  NotNumeric,  // the text is no number at all: Type mismatch
  Overflow,    // a number, but beyond the range of a Double (or of 32 bits for &H/&O)
};

struct ParsedNumber {
  ParseStatus status = ParseStatus::NotNumeric;
  double value = 0;
};

// Accepts, around optional surrounding white space: one leading or trailing sign (or
// parentheses for a negative number), one currency symbol before or after the digits, digits
// with the locale's thousands separators anywhere in the integer part, the locale's decimal
// separator, and an exponent (E or D, as the host's parser reads "1D3"). "&H" and "&O" give
// hexadecimal and octal integers that read as the host reads them: up to 16 bits as a signed
// Integer, up to 32 bits as a signed Long.
ParsedNumber ParseNumber(std::u16string_view text, const NumberSymbols& symbols);

}  // namespace ole
