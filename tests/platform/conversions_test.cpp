// The host's conversions: numeric test, rounding, strings by the user locale, Null and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"

namespace {

using ole::Variant;

// Restores the default user locale whatever a test chose.
class ConversionsTest : public ::testing::Test {
 protected:
  // The locale outlives the test that sets it. Left at de_DE, it would make the next test read
  // "1,000" as 1 instead of 1000.
  void TearDown() override { ole::SetUserLocale("en_US"); }
};

// The error number a call raises, or nullopt when it returns.
template <typename F>
std::optional<Long> ErrorOf(F&& call) {
  // Only the library's own error type is caught. Another exception leaves this helper and fails
  // the test, so it cannot pass for an error number.
  try {
    call();
  } catch (const ole::AutomationError& e) {
    return e.Number();
  }
  return std::nullopt;
}

// One input for CLng with either the value it gives or, when result is empty, the error it raises.
struct LongCase {
  Variant value;
  std::optional<Long> result;  // nullopt: the error below
  Long error = 0;
};

// One table of string and value conversions, locale by locale, with the answers of OLE
// Automation's own conversions. A build on the real platform runs the same table against
// oleaut32; the rows marked `own` are where the library keeps its answer because oleaut32's is
// wrong (as Wine has it: "1d2" refused, "+-5" read as -5, NaN to Long accepted, the largest
// Double overflowing), and only the stand-in is held to them.
#ifdef _WIN32
constexpr bool kOnOleaut32 = true;
#else
// Here the rows marked own are checked too. The same flag picks the expected capital of a sharp s
// further down.
constexpr bool kOnOleaut32 = false;
#endif

// Which function Convert calls. The same input can appear in several rows with different targets,
// since the answer depends on the type asked for.
enum class To { Long, Integer, Double, Boolean, String, IsNumeric };

// An error as an answer. It is a type of its own so that error 6 cannot be mistaken for the number
// 6.
struct Raises {
  Long number;
  bool operator==(const Raises&) const = default;
};

using Answer = std::variant<Long, double, bool, std::u16string, Raises>;

// One row: under this locale, this input converted to this target gives this answer, which may be
// a value or an error.
struct ConversionCase {
  const char* locale;
  Variant input;
  To to;
  Answer answer;
  bool own = false;
};

// Runs the conversion the row asks for and folds both outcomes, a returned value and a raised
// error, into one Answer, so the table needs no separate path for errors.
Answer Convert(const Variant& v, To to) {
  try {
    switch (to) {
      case To::Long:
        return ole::CLng(v);
      case To::Integer:
        // Answer has no Integer alternative, so the result is widened. That is why the table
        // writes expected Integers as Long{-1}.
        return Long{ole::CInt(v)};
      case To::Double:
        return ole::CDbl(v);
      case To::Boolean:
        return ole::CBool(v);
      case To::String:
        return ole::CStr(v);
      case To::IsNumeric:
        return ole::IsNumeric(v);
    }
  } catch (const ole::AutomationError& e) {
    return Raises{e.Number()};
  }
  // Reached only for a target without a case above. No row expects error -1, so it would show up
  // as a failure.
  return Raises{-1};
}

// Turns an answer into text that starts with its kind, or is plainly True or False. Comparing
// these texts checks type and value together, so Long 5 and Double 5 differ, and a failed row
// prints something readable.
std::string Describe(const Answer& a) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Long>) {
          return "Long " + std::to_string(x);
        } else if constexpr (std::is_same_v<T, double>) {
          // Seventeen significant digits tell any two different Doubles apart, so comparing the
          // text is as strict as comparing the values. The longest result is 31 characters, well
          // within the buffer.
          char buffer[40];
          std::snprintf(buffer, sizeof buffer, "Double %.17g", x);
          return buffer;
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::u16string>) {
          return "String \"" + ole::ToUtf8(x) + "\"";
        } else {
          return "error " + std::to_string(x.number);
        }
      },
      a);
}

TEST_F(ConversionsTest, AnswerAsOleAutomationConvertsStringsAndValues) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Raises overflow{ole::kErrOverflow}, mismatch{ole::kErrTypeMismatch};
  const ConversionCase cases[] = {
      // No-break spaces around a number are white space; within one they are no separator.
      {"en_US", Variant(u"\u00A05"), To::Long, Long{5}},
      {"en_US", Variant(u"\u00A05"), To::IsNumeric, true},
      {"en_US", Variant(u"5\u00A0"), To::Double, 5.0},
      {"de_DE", Variant(u"\u00A0 -5,5\u00A0"), To::Double, -5.5},
      {"en_US", Variant(u"1\u00A0000"), To::Long, mismatch},
      // French groups with a space of any of its three kinds.
      {"fr_FR", Variant(u"1\u00A0000"), To::Long, Long{1000}},
      {"fr_FR", Variant(u"1\u202F000"), To::Long, Long{1000}},
      {"fr_FR", Variant(u"1 000"), To::Long, Long{1000}},
      {"fr_FR", Variant(u"1\u00A0000,5"), To::Double, 1000.5},
      {"fr_FR", Variant(u"1\u202F000"), To::IsNumeric, true},
      // A string holding a NUL is read up to the NUL, as the platform's conversions read a
      // NUL-ended string; as a string it stays whole.
      {"en_US", Variant(std::u16string(u"5\0abc", 5)), To::Long, Long{5}},
      {"en_US", Variant(std::u16string(u"5\0abc", 5)), To::Double, 5.0},
      {"en_US", Variant(std::u16string(u"5\0abc", 5)), To::IsNumeric, true},
      {"en_US", Variant(std::u16string(u"True\0x", 6)), To::Boolean, true},
      {"en_US",
       Variant(std::u16string(u"\0"
                              u"5",
                              2)),
       To::Long, mismatch},
      {"en_US", Variant(std::u16string(u"5\0abc", 5)), To::String, std::u16string(u"5\0abc", 5)},
      // Booleans as the host writes them to its files, exactly so.
      {"en_US", Variant(u"#TRUE#"), To::Boolean, true},
      {"en_US", Variant(u"#FALSE#"), To::Boolean, false},
      {"de_DE", Variant(u"#TRUE#"), To::Boolean, true},
      {"en_US", Variant(u"#true#"), To::Boolean, mismatch},
      {"en_US", Variant(u" #TRUE# "), To::Boolean, mismatch},
      {"en_US", Variant(u"#TRUE#"), To::Long, mismatch},
      {"en_US", Variant(u"#FALSE#"), To::IsNumeric, false},
      {"en_US", Variant(u"True"), To::Boolean, true},
      {"en_US", Variant(u"True"), To::Long, mismatch},
      // A currency symbol before the number, after it, or both; not twice before.
      {"en_US", Variant(u"$5$"), To::Long, Long{5}},
      {"en_US", Variant(u"$5$"), To::IsNumeric, true},
      {"en_US", Variant(u"$5"), To::Double, 5.0},
      {"en_US", Variant(u"5$"), To::Double, 5.0},
      {"en_US", Variant(u"$$5"), To::IsNumeric, false},
      {"de_DE", Variant(u"\u20AC5\u20AC"), To::Long, Long{5}},
      // &H and &O are bit patterns read at the width of the type asked for.
      {"en_US", Variant(u"&HFFFF"), To::Long, Long{65535}},
      {"en_US", Variant(u"&HFFFF"), To::Integer, Long{-1}},
      {"en_US", Variant(u"&HFFFF"), To::Double, 65535.0},
      {"en_US", Variant(u"&HFFFF"), To::Boolean, true},
      {"en_US", Variant(u"&HFFFF"), To::IsNumeric, true},
      {"en_US", Variant(u"&H8000"), To::Long, Long{32768}},
      {"en_US", Variant(u"&H8000"), To::Integer, Long{-32768}},
      {"en_US", Variant(u"&H7FFF"), To::Integer, Long{32767}},
      {"en_US", Variant(u"&H10000"), To::Long, Long{65536}},
      {"en_US", Variant(u"&H10000"), To::Integer, overflow},
      {"en_US", Variant(u"&HFFFFFFFF"), To::Long, Long{-1}},
      {"en_US", Variant(u"&HFFFFFFFF"), To::Integer, overflow},
      {"en_US", Variant(u"&H80000000"), To::Long, Long{-2147483647 - 1}},
      {"en_US", Variant(u"&H80000000"), To::Double, -2147483648.0},
      {"en_US", Variant(u"&HFFFFFFFF"), To::Double, -1.0, true},  // Wine overflows
      {"en_US", Variant(u"&H100000000"), To::Long, overflow},
      {"en_US", Variant(u"&O177777"), To::Long, Long{65535}},
      {"en_US", Variant(u"&O177777"), To::Integer, Long{-1}},
      {"en_US", Variant(u"&hff"), To::Long, Long{255}},
      {"en_US", Variant(u"&O17"), To::Long, Long{15}},
      {"de_DE", Variant(u"&HFFFF"), To::Long, Long{65535}},
      {"en_US", Variant(u"&H"), To::Long, mismatch},
      {"en_US", Variant(u"&HFG"), To::Long, mismatch},
      {"en_US", Variant(u"&HFFFF.5"), To::Long, mismatch},
      {"en_US", Variant(u"-&HFF"), To::Long, mismatch, true},  // Wine drops the sign
      // Values that are no numbers.
      {"en_US", Variant(kInf), To::String, std::u16string(u"1.#INF"), true},
      {"en_US", Variant(-kInf), To::String, std::u16string(u"-1.#INF"), true},
      {"en_US", Variant(nan), To::String, std::u16string(u"1.#QNAN"), true},
      {"en_US", Variant(-nan), To::String, std::u16string(u"-1.#IND"), true},
      {"de_DE", Variant(static_cast<float>(kInf)), To::String, std::u16string(u"1.#INF"), true},
      {"en_US", Variant(nan), To::Long, overflow, true},  // Wine answers a number
      {"en_US", Variant(kInf), To::Long, overflow},
      {"en_US", Variant(-nan), To::Integer, overflow, true},
      // Where the library keeps its own answer.
      {"en_US", Variant(u"1d2"), To::Long, Long{100}, true},
      {"en_US", Variant(u"1D2"), To::Double, 100.0, true},
      {"en_US", Variant(u"+-5"), To::Long, mismatch, true},
      {"en_US", Variant(u"+-5"), To::IsNumeric, false, true},
      {"en_US", Variant(u"0.1"), To::Double, 0.1},
      {"en_US", Variant(u"9007199254740993"), To::Double, 9007199254740992.0},
      {"en_US", Variant(u"1.7976931348623157e308"), To::Double, 1.7976931348623157e308,
       true},  // Wine overflows
      {"en_US", Variant(u"1.7976931348623159e308"), To::Double, overflow},
      {"en_US", Variant::Null(), To::Long, Raises{ole::kErrInvalidUseOfNull}},
      {"en_US", Variant::Null(), To::String, Raises{ole::kErrInvalidUseOfNull}},
      {"en_US", Variant::Null(), To::Boolean, Raises{ole::kErrInvalidUseOfNull}},
      {"en_US", Variant::Null(), To::IsNumeric, false},
  };
  for (const ConversionCase& c : cases) {
    if (c.own && kOnOleaut32) continue;
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases) << " in " << c.locale);
    ole::SetUserLocale(c.locale);
    EXPECT_EQ(Describe(Convert(c.input, c.to)), Describe(c.answer));
  }
}

// Whatever form the platform's runtime gives values that are no numbers, it is not the C
// library's.
TEST_F(ConversionsTest, NoNumberNeverPrintsAsTheCLibraryDoes) {
  for (const double x :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    // Each value is tried as a Double and as a Single, since the two are separate variant types.
    for (const Variant& v : {Variant(x), Variant(static_cast<float>(x))}) {
      const Answer a = Convert(v, To::String);
      // Two outcomes are accepted, because platforms differ: some text other than the C library's,
      // or an overflow error. Another error fails.
      if (const auto* text = std::get_if<std::u16string>(&a)) {
        for (std::u16string_view c : {u"nan", u"-nan", u"inf", u"-inf"}) EXPECT_NE(*text, c);
      } else {
        EXPECT_EQ(Describe(a), Describe(Raises{ole::kErrOverflow}));
      }
    }
  }
}

TEST_F(ConversionsTest, CLngRoundsHalvesToEvenAndRaisesTheHostErrors) {
  // Rounding comes before the range check. -2147483648.5 rounds to the even -2147483648, which
  // fits, while 2147483647.5 rounds to 2147483648 and overflows. Strings follow the same rule once
  // read: "25e-1" is 2.5 and gives 2, and "1,000.5" gives 1000. A trailing minus or parentheses
  // make a number negative, but two signs are a type mismatch. Too large an exponent overflows,
  // whereas one too small, as in "1e-400", quietly gives 0.
  const LongCase cases[] = {
      {Variant(2.5), 2},
      {Variant(3.5), 4},
      {Variant(-2.5), -2},
      {Variant(-3.5), -4},
      {Variant(2.4999), 2},
      {Variant(2.5001), 3},
      {Variant(0.5f), 0},
      {Variant(1.5f), 2},
      {Variant(Integer{-7}), -7},
      {Variant(true), -1},
      {Variant(false), 0},
      {Variant(), 0},
      {Variant(2147483647.0), 2147483647},
      {Variant(-2147483648.5), -2147483647 - 1},  // the even neighbour is in range
      {Variant(2147483647.5), std::nullopt, ole::kErrOverflow},
      {Variant(-2147483649.0), std::nullopt, ole::kErrOverflow},
      {Variant(1e300), std::nullopt, ole::kErrOverflow},
      {Variant(u"2.5"), 2},
      {Variant(u"3.5"), 4},
      {Variant(u" 12 "), 12},
      {Variant(u"\t12"), 12},
      {Variant(u"1,000"), 1000},
      {Variant(u"1,000.5"), 1000},
      {Variant(u"-12"), -12},
      {Variant(u"+12"), 12},
      {Variant(u"12-"), -12},
      {Variant(u"(12)"), -12},
      {Variant(u"$12"), 12},
      {Variant(u"1e3"), 1000},
      {Variant(u"1E+3"), 1000},
      {Variant(u"1D3"), 1000},
      {Variant(u"25e-1"), 2},
      {Variant(u".5"), 0},
      {Variant(u"1."), 1},
      {Variant(u"2147483648"), std::nullopt, ole::kErrOverflow},
      {Variant(u"1e400"), std::nullopt, ole::kErrOverflow},
      {Variant(u"1e-400"), 0},
      {Variant(u"abc"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u""), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"   "), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"1 2"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"12abc"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"1e"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"--1"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"-12-"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"(12"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u",5"), std::nullopt, ole::kErrTypeMismatch},
      {Variant(u"True"), std::nullopt, ole::kErrTypeMismatch},
      {Variant::Null(), std::nullopt, ole::kErrInvalidUseOfNull},
      {Variant::Missing(), std::nullopt, ole::kErrTypeMismatch},
      {Variant(ole::LongArray{1, {1}}), std::nullopt, ole::kErrTypeMismatch},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    // An empty result means the call has to raise, and error then holds the number.
    if (c.result) {
      EXPECT_EQ(ole::CLng(c.value), *c.result);
    } else {
      EXPECT_EQ(ErrorOf([&] { ole::CLng(c.value); }), c.error);
    }
  }
}

TEST_F(ConversionsTest, IsNumericFollowsTheStringRulesAndTheValueTypes) {
  struct Case {
    Variant value;
    bool numeric;
  };
  // An empty variant counts as numeric, but an empty string does not. Null, a missing argument and
  // an array answer false where a conversion would raise. "1,0,0" passes because group separators
  // need not stand at the thousands, "1e400" fails because no Double can hold it, and "5 $ -"
  // shows that spaces, a currency symbol and a minus may all follow the digits.
  const Case cases[] = {
      {Variant(), true},         {Variant(true), true},       {Variant(Long{3}), true},
      {Variant(1.5f), true},     {Variant(u"1,000"), true},   {Variant(u" -1.5e2 "), true},
      {Variant(u"&HFF"), true},  {Variant(u"(5)"), true},     {Variant(u"5$"), true},
      {Variant(u"1,0,0"), true}, {Variant(u""), false},       {Variant(u"abc"), false},
      {Variant(u"."), false},    {Variant(u"1e400"), false},  {Variant(u"1.2.3"), false},
      {Variant::Null(), false},  {Variant::Missing(), false}, {Variant(ole::StringArray{}), false},
      {Variant(u"$$5"), false},  {Variant(u"5 $ -"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(ole::IsNumeric(c.value), c.numeric);
  }
}

TEST_F(ConversionsTest, StringsUseTheSeparatorsOfTheUserLocale) {
  // German swaps the two separators: the comma marks decimals and the dot groups. So "2,5" is 2.5,
  // which rounds to the even 2.
  ole::SetUserLocale("de_DE");
  EXPECT_EQ(ole::CLng(Variant(u"2,5")), 2);
  EXPECT_EQ(ole::CLng(Variant(u"1.000")), 1000);  // the dot groups thousands here
  EXPECT_EQ(ole::CLng(Variant(u"1.000,5")), 1000);
  EXPECT_DOUBLE_EQ(ole::CDbl(Variant(u"1,25")), 1.25);
  EXPECT_TRUE(ole::IsNumeric(Variant(u"12 €")));
  // Two decimal commas make no number, although "1,0,0" is one in en_US, where the comma only
  // groups.
  EXPECT_FALSE(ole::IsNumeric(Variant(u"1,2,3")));
  // The locale governs output as well as input, so text made under one locale may read differently
  // under another.
  EXPECT_EQ(ole::CStr(Variant(1.5)), u"1,5");

  ole::SetUserLocale("fr_FR");  // groups with a no-break space, which users type as a space
  EXPECT_EQ(ole::CLng(Variant(u"1\u202F000")), 1000);
  EXPECT_EQ(ole::CLng(Variant(u"1 000")), 1000);
}

TEST_F(ConversionsTest, CIntCDblCSngRangesAndRounding) {
  // The rounded value has to fit, not the one passed in: 32767.4 becomes 32767 and -32768.5 the
  // even -32768, but 32767.5 becomes 32768 and overflows.
  EXPECT_EQ(ole::CInt(Variant(32767.4)), 32767);
  EXPECT_EQ(ole::CInt(Variant(-32768.5)), -32768);
  EXPECT_EQ(ErrorOf([] { ole::CInt(Variant(32767.5)); }), ole::kErrOverflow);
  EXPECT_EQ(ErrorOf([] { ole::CInt(Variant(Long{40000})); }), ole::kErrOverflow);
  EXPECT_EQ(ole::CInt(Variant(u"&HFFFF")), -1);
  EXPECT_DOUBLE_EQ(ole::CDbl(Variant(u"1,234.5")), 1234.5);
  // True is -1 as a number, not 1, in every numeric conversion.
  EXPECT_DOUBLE_EQ(ole::CDbl(Variant(true)), -1.0);
  EXPECT_FLOAT_EQ(ole::CSng(Variant(u"0.1")), 0.1f);
  // The largest Single is about 3.4E+38. A Double beyond that raises an error and does not turn
  // into infinity.
  EXPECT_EQ(ErrorOf([] { ole::CSng(Variant(1e39)); }), ole::kErrOverflow);
  EXPECT_EQ(ErrorOf([] { ole::CDbl(Variant::Null()); }), ole::kErrInvalidUseOfNull);
}

TEST_F(ConversionsTest, CStrPrintsNumbersAsTheHostDoes) {
  struct Case {
    Variant value;
    std::u16string text;
  };
  // A Double prints with at most 15 significant digits, so 0.1 + 0.2, stored as slightly more than
  // 0.3, prints as 0.3. A whole number needing more than 15 digits switches to an exponent:
  // 123456789012345 is written out, 1e15 is not. Small numbers switch between 0.0001 and 0.00001.
  // 16777216 as a Single has eight digits and is cut to seven, giving 1.677722E+07. Negative zero
  // loses its sign.
  const Case cases[] = {
      {Variant(1.5), u"1.5"},
      {Variant(true), u"True"},
      {Variant(false), u"False"},
      {Variant(), u""},
      {Variant(Integer{-12}), u"-12"},
      {Variant(Long{2147483647}), u"2147483647"},
      {Variant(0.1 + 0.2), u"0.3"},  // 15 significant digits
      {Variant(1.0 / 3.0), u"0.333333333333333"},
      {Variant(100.0), u"100"},
      {Variant(123456789012345.0), u"123456789012345"},
      {Variant(1e15), u"1E+15"},
      {Variant(1.5e20), u"1.5E+20"},
      {Variant(0.0001), u"0.0001"},
      {Variant(0.00001), u"1E-05"},
      {Variant(-0.0), u"0"},
      {Variant(1.1f), u"1.1"},  // a Single prints to 7 digits, not its Double expansion
      {Variant(16777216.0f), u"1.677722E+07"},
      {Variant(u"text"), u"text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(ole::CStr(c.value), c.text);
  }
  // Null has an error of its own, while arrays and missing arguments are type mismatches. An empty
  // variant is no error and gives an empty string, as the table shows.
  EXPECT_EQ(ErrorOf([] { ole::CStr(Variant::Null()); }), ole::kErrInvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { ole::CStr(Variant(ole::LongArray{})); }), ole::kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { ole::CStr(Variant::Missing()); }), ole::kErrTypeMismatch);
}

TEST_F(ConversionsTest, CBoolAcceptsNumbersAndTheWordsTrueAndFalse) {
  EXPECT_TRUE(ole::CBool(Variant(u"TRUE")));
  EXPECT_TRUE(ole::CBool(Variant(u"true")));
  EXPECT_FALSE(ole::CBool(Variant(u"False")));
  // A string that is neither word is read as a number, and anything but 0 is true.
  EXPECT_TRUE(ole::CBool(Variant(u"2.5")));
  EXPECT_FALSE(ole::CBool(Variant(u"0")));
  // The value is tested without rounding. Going through CLng first would make 0.1 into 0 and so
  // false.
  EXPECT_TRUE(ole::CBool(Variant(0.1)));
  EXPECT_FALSE(ole::CBool(Variant()));
  EXPECT_EQ(ErrorOf([] { ole::CBool(Variant(u"yes")); }), ole::kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { ole::CBool(Variant::Null()); }), ole::kErrInvalidUseOfNull);
  // Automation's true has all bits set, which is -1 in a signed 16-bit value. Code that compares
  // with 1 would miss it.
  EXPECT_EQ(ole::ToVariantBool(true), -1);
  EXPECT_EQ(ole::ToVariantBool(false), 0);
}

TEST_F(ConversionsTest, CaseMappingFollowsTheUserLocale) {
  EXPECT_EQ(ole::UCase(u"&open"), u"&OPEN");
  EXPECT_EQ(ole::UCase(u"\u00E4"), u"\u00C4");  // ä
  // The platform's case mapping keeps a sharp s, which has no single capital.
  EXPECT_EQ(ole::UCase(u"stra\u00DFe"), kOnOleaut32 ? u"STRA\u00DFE" : u"STRASSE");
  EXPECT_EQ(ole::LCase(u"FILE"), u"file");
  // The same letter is mapped again below under Turkish, where it gets another capital.
  // Upper-cased text can therefore only be compared if both sides were made under the same locale.
  EXPECT_EQ(ole::UCase(u"i"), u"I");
  ole::SetUserLocale("tr_TR");
  EXPECT_EQ(ole::UCase(u"i"), u"\u0130");  // dotted capital I
  EXPECT_EQ(ole::LCase(u"I"), u"\u0131");  // dotless small i
}

TEST_F(ConversionsTest, Utf8RoundTripsAndMarksIllFormedBytes) {
  // The last character lies above U+FFFF: two units in UTF-16 and four bytes in UTF-8. The round
  // trip fails if the pair is converted as two separate characters.
  const std::u16string text = u"Datei \u00D6ffnen \U0001F600";
  EXPECT_EQ(ole::FromUtf8(ole::ToUtf8(text)), text);
  EXPECT_EQ(ole::ToUtf8(u"\u00E9"), "\xC3\xA9");
  // The byte 0xFF never occurs in UTF-8. It alone becomes U+FFFD, and reading goes on with the b.
  // The literal is split because b is a hex digit and would otherwise be taken into the \xFF
  // escape.
  EXPECT_EQ(ole::FromUtf8("a\xFF"
                          "b"),
            u"a\uFFFDb");
}

TEST_F(ConversionsTest, VariantTypesMissingAndEquality) {
  EXPECT_EQ(Variant().Type(), ole::VarType::Empty);
  EXPECT_EQ(Variant::Null().Type(), ole::VarType::Null);
  // The C++ type of the argument decides the variant's type, hence the explicit Integer{1} and
  // Long{1}.
  EXPECT_EQ(Variant(Integer{1}).Type(), ole::VarType::Integer);
  EXPECT_EQ(Variant(Long{1}).Type(), ole::VarType::Long);
  EXPECT_EQ(Variant(1.0f).Type(), ole::VarType::Single);
  EXPECT_EQ(Variant(1.0).Type(), ole::VarType::Double);
  EXPECT_EQ(Variant(true).Type(), ole::VarType::Boolean);
  EXPECT_EQ(Variant(u"").Type(), ole::VarType::String);
  // A missing argument is stored as an error value with a particular code. Type alone does not
  // identify it: ErrorValue{5} has the same type and is not missing.
  EXPECT_EQ(Variant::Missing().Type(), ole::VarType::Error);
  EXPECT_TRUE(Variant::Missing().IsMissing());
  EXPECT_FALSE(Variant(ole::ErrorValue{5}).IsMissing());
  EXPECT_TRUE(Variant(ole::LongArray{}).IsArray());

  EXPECT_EQ(Variant(Long{1}), Variant(Long{1}));
  EXPECT_FALSE(Variant(Long{1}) == Variant(Integer{1}));  // same value, another type
  EXPECT_EQ(Variant::Null(), Variant::Null());
  EXPECT_EQ(Variant(ole::LongArray{1, {1, 2}}), Variant(ole::LongArray{1, {1, 2}}));
  // The elements are the same, but the arrays start at 0 and at 1, and the lower bound is part of
  // the comparison.
  EXPECT_FALSE(Variant(ole::LongArray{0, {1, 2}}) == Variant(ole::LongArray{1, {1, 2}}));
  EXPECT_EQ(Variant(ole::VariantArray{0, {Variant(u"a"), Variant()}}),
            Variant(ole::VariantArray{0, {Variant(u"a"), Variant()}}));

  // The first number is the lower bound, so 3 has index 1 and 4 has index 2. The upper bound is 1
  // + 2 - 1 = 2.
  const ole::LongArray path{1, {3, 4}};
  EXPECT_EQ(path.LBound(), 1);
  EXPECT_EQ(path.UBound(), 2);
  EXPECT_EQ(path(2), 4);
  // An index past the end throws the standard exception, not an AutomationError, so
  // IgnoreHostError would not swallow it.
  EXPECT_THROW(path(3), std::out_of_range);
}

}  // namespace
