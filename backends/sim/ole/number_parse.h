// Reading a string as a number by the OLE string-to-number rules of the user locale. Not part
// of the boundary: the library asks IsNumeric and CLng/CDbl of variant.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "backends/sim/ole/user_locale.h"

namespace ole {

enum class ParseStatus {
  Ok,
  NotNumeric,  // the text is no number at all: Type mismatch
  Overflow,    // a number, but beyond the range of a Double (or of 32 bits for &H/&O)
};

struct ParsedNumber {
  ParseStatus status = ParseStatus::NotNumeric;
  double value = 0;  // for &H/&O, the bits read as a signed Long
  // "&H" and "&O" numbers are bit patterns: the caller reads them at the width of the type it
  // asks for ("&HFFFF" is 65535 as a Long and -1 as an Integer).
  bool radix = false;
  std::uint32_t bits = 0;
};

// Accepts, around optional surrounding white space (no-break spaces too): one leading or
// trailing sign (or parentheses for a negative number), a currency symbol before the digits,
// after them or both ("$5$"), digits
// with the locale's thousands separators anywhere in the integer part, the locale's decimal
// separator, and an exponent (E or D, as the host's parser reads "1D3"). "&H" and "&O" give
// hexadecimal and octal bit patterns of up to 32 bits.
ParsedNumber ParseNumber(std::u16string_view text, const NumberSymbols& symbols);

}  // namespace ole
