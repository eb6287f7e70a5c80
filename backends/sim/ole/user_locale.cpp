#include "backends/sim/ole/user_locale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <optional>

#include "qelvra10/platform/variant.h"

namespace ole {

namespace {

struct LocaleState {
  std::string name = "en_US";
  icu::Locale locale{"en_US"};
  std::optional<NumberSymbols> symbols;  // of `name`, filled on first use
};

LocaleState& State() {
  static LocaleState state;
  return state;
}

std::u16string ToU16(const icu::UnicodeString& s) {
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

NumberSymbols LoadSymbols(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols icuSymbols(icu::Locale(name.c_str()), status);
  if (U_FAILURE(status)) {
    // ICU falls back to the root locale for names it does not know; only a broken ICU data
    // file lands here, and the en-US symbols keep the conversions usable.
    return NumberSymbols{u".", u",", u"$", u"-", u"+"};
  }
  using S = icu::DecimalFormatSymbols;
  return NumberSymbols{ToU16(icuSymbols.getSymbol(S::kDecimalSeparatorSymbol)),
                       ToU16(icuSymbols.getSymbol(S::kGroupingSeparatorSymbol)),
                       ToU16(icuSymbols.getSymbol(S::kCurrencySymbol)),
                       ToU16(icuSymbols.getSymbol(S::kMinusSignSymbol)),
                       ToU16(icuSymbols.getSymbol(S::kPlusSignSymbol))};
}

}  // namespace

void SetUserLocale(std::string_view icuLocaleName) {
  LocaleState& state = State();
  state.name = std::string(icuLocaleName);
  state.locale = icu::Locale(state.name.c_str());
  state.symbols.reset();
}

std::string UserLocale() {
  return State().name;
}

const icu::Locale& UserIcuLocale() {
  return State().locale;
}

const NumberSymbols& UserNumberSymbols() {
  LocaleState& state = State();
  if (!state.symbols) state.symbols = LoadSymbols(state.name);
  return *state.symbols;
}

}  // namespace ole
