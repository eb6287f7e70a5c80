#include "backends/sim/ole/number_parse.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace ole {

namespace {

// ASCII white space and the no-break spaces that pasted or formatted numbers carry.
bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
         c == u'\u00A0' || c == u'\u2007' || c == u'\u202F';
}

// Group separators that all stand for the locale's space grouping: the no-break space, the
// narrow no-break space (which locale data moved to) and the plain space users type.
bool IsSpaceGrouping(std::u16string_view s) {
  return s == u"\u00A0" || s == u"\u202F" || s == u" ";
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The largest exponent magnitude kept while reading; beyond it every value over- or
// underflows a Double anyway, and the bound keeps the arithmetic in range.
constexpr long kExponentLimit = 100000;

class Scanner {
 public:
  Scanner(std::u16string_view text, const NumberSymbols& symbols)
      : text_(text), symbols_(symbols) {}

  ParsedNumber Parse() {
    SkipSpaces();
    if (auto radix = RadixPrefix()) return ParseRadix(*radix);
    ReadPrefix();
    if (!ReadBody()) return {};
    ReadSuffix();
    SkipSpaces();
    if (pos_ != text_.size() || open_paren_ != close_paren_) return {};
    return Value();
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char16_t Peek() const { return AtEnd() ? u'\0' : text_[pos_]; }

  bool Match(std::u16string_view token) {
    if (token.empty() || text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  void SkipSpaces() {
    while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
  }

  // A minus is the locale's own sign or the ASCII one, which every user types.
  bool MatchSign(bool& negative) {
    if (Match(u"-") || Match(symbols_.minus)) {
      negative = true;
      return true;
    }
    if (Match(u"+") || Match(symbols_.plus)) {
      negative = false;
      return true;
    }
    return false;
  }

  bool MatchGrouping() {
    if (Match(symbols_.grouping)) return true;
    if (!IsSpaceGrouping(symbols_.grouping)) return false;
    return Match(u"\u00A0") || Match(u"\u202F") || Match(u" ");
  }

  std::optional<int> RadixPrefix() {
    if (text_.substr(pos_, 2) == u"&H" || text_.substr(pos_, 2) == u"&h") return 16;
    if (text_.substr(pos_, 2) == u"&O" || text_.substr(pos_, 2) == u"&o") return 8;
    return std::nullopt;
  }

  ParsedNumber ParseRadix(int radix) {
    pos_ += 2;
    std::uint64_t bits = 0;
    bool any = false;
    bool tooLong = false;
    while (!AtEnd()) {
      const int digit = HexValue(Peek());
      if (digit < 0 || digit >= radix) break;
      any = true;
      bits = bits * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
      if (bits > 0xFFFFFFFFu) {
        tooLong = true;
        bits = 0;  // keeps the arithmetic from wrapping on very long digit strings
      }
      ++pos_;
    }
    SkipSpaces();
    if (!any || pos_ != text_.size()) return {};
    if (tooLong) return {ParseStatus::Overflow, 0};
    const auto pattern = static_cast<std::uint32_t>(bits);
    return {ParseStatus::Ok, static_cast<double>(static_cast<std::int32_t>(pattern)), true,
            pattern};
  }

  void ReadPrefix() {
    bool sawSign = false, sawParen = false, sawCurrency = false;
    for (;;) {
      if (!sawSign && !sawParen && MatchSign(negative_)) {
        sawSign = true;
      } else if (!sawParen && !sawSign && Match(u"(")) {
        sawParen = true;
        open_paren_ = true;
      } else if (!sawCurrency && Match(symbols_.currency)) {
        sawCurrency = true;
      } else {
        break;
      }
      SkipSpaces();
    }
    sign_seen_ = sawSign;
  }

  bool ReadBody() {
    while (!AtEnd()) {
      if (IsDigit(Peek())) {
        int_digits_ += static_cast<char>(Peek());
        ++pos_;
      } else if (!int_digits_.empty() && MatchGrouping()) {
        // Separators are not checked against the locale's group size, as the host's parser
        // does not check them either ("1,0,0" reads as 100).
      } else {
        break;
      }
    }
    if (Match(symbols_.decimal)) {
      while (!AtEnd() && IsDigit(Peek())) {
        frac_digits_ += static_cast<char>(Peek());
        ++pos_;
      }
    }
    if (int_digits_.empty() && frac_digits_.empty()) return false;
    const char16_t e = Peek();
    if (e == u'e' || e == u'E' || e == u'd' || e == u'D') {
      ++pos_;
      bool negativeExponent = false;
      MatchSign(negativeExponent);
      if (AtEnd() || !IsDigit(Peek())) return false;
      while (!AtEnd() && IsDigit(Peek())) {
        if (exponent_ < kExponentLimit) exponent_ = exponent_ * 10 + (Peek() - u'0');
        ++pos_;
      }
      if (negativeExponent) exponent_ = -exponent_;
    }
    return true;
  }

  void ReadSuffix() {
    for (;;) {
      const std::size_t before = pos_;
      SkipSpaces();
      if (!suffix_currency_seen_ && Match(symbols_.currency)) {
        suffix_currency_seen_ = true;
      } else if (!sign_seen_ && !open_paren_ && MatchSign(negative_)) {
        sign_seen_ = true;
      } else if (open_paren_ && !close_paren_ && Match(u")")) {
        close_paren_ = true;
      } else {
        pos_ = before;
        return;
      }
    }
  }

  ParsedNumber Value() const {
    std::string digits = int_digits_ + frac_digits_;
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return {ParseStatus::Ok, 0.0};
    digits.erase(0, firstNonZero);
    const long exponent = exponent_ - static_cast<long>(frac_digits_.size());
    const std::string text = digits + "e" + std::to_string(exponent);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
      // The decimal magnitude tells overflow from underflow; a tiny number reads as 0.
      const long magnitude = static_cast<long>(digits.size()) + exponent;
      if (magnitude > 0) return {ParseStatus::Overflow, 0};
      value = 0;
    } else if (ec != std::errc()) {
      return {};
    }
    const bool negative = negative_ || open_paren_;
    return {ParseStatus::Ok, negative ? -value : value};
  }

  std::u16string_view text_;
  const NumberSymbols& symbols_;
  std::size_t pos_ = 0;
  bool negative_ = false;
  bool sign_seen_ = false;
  bool suffix_currency_seen_ = false;
  bool open_paren_ = false;
  bool close_paren_ = false;
  std::string int_digits_;
  std::string frac_digits_;
  long exponent_ = 0;
};

}  // namespace

ParsedNumber ParseNumber(std::u16string_view text, const NumberSymbols& symbols) {
  return Scanner(text, symbols).Parse();
}

}  // namespace ole
