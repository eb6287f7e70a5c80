// The user locale's number symbols, for the stand-in's conversions of variant.h's values.
#pragma once

#include <unicode/locid.h>

#include <string>

namespace ole {

struct NumberSymbols {
  std::u16string decimal;   // "." in en-US, "," in de-DE
  std::u16string grouping;  // "," in en-US, "." in de-DE
  std::u16string currency;  // "$" in en-US
  std::u16string minus;     // the locale's own minus sign ("-" almost everywhere)
  std::u16string plus;
};

// The symbols of the current user locale (computed once per locale).
const NumberSymbols& UserNumberSymbols();
// The current user locale as ICU's object, for case mapping.
const icu::Locale& UserIcuLocale();

}  // namespace ole
