// Errors carry number, source and the host's standard description.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "qelvra10/platform/automation_error.h"

namespace {

// Raise throws an AutomationError built from a number and a source, with the text that
// StandardDescription gives for the number. A number without a text of its own gives an empty
// string, not an error. IgnoreHostError runs a call, swallows that one exception type and returns
// whether the call ran to its end.
TEST(AutomationErrorTest, StandardDescriptionsAreTheHostsTexts) {
  struct Case {
    Long number;
    std::u16string text;
  };
  const Case cases[] = {
      {5, u"Invalid procedure call or argument"},
      {6, u"Overflow"},
      {9, u"Subscript out of range"},
      {13, u"Type mismatch"},
      {91, u"Object variable or With block variable not set"},
      {94, u"Invalid use of Null"},
      {343, u"Object not an array"},
      {424, u"Object required"},
      {438, u"Object doesn't support this property or method"},
      {449, u"Argument not optional"},
      {450, u"Wrong number of arguments or invalid property assignment"},
      {457, u"This key is already associated with an element of this collection"},
      {0, u""},
      {13081, u""},  // the registry's own errors bring their own texts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ole::StandardDescription(c.number), c.text);
  }
}

TEST(AutomationErrorTest, RaiseCarriesNumberSourceAndDescription) {
  try {
    ole::Raise(ole::kErrSubscriptOutOfRange, u"Qelvra10.cVurIdav");
    FAIL() << "Raise returned";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), 9);
    EXPECT_EQ(e.Source(), u"Qelvra10.cVurIdav");
    EXPECT_EQ(e.Description(), u"Subscript out of range");
    EXPECT_STREQ(e.what(), "Run-time error 9: Subscript out of range (Qelvra10.cVurIdav)");
  }
  // The number sits in the low 16 bits of a failure code: 13081 is 0x3319, which makes 0x80043319.
  // The top bit is set, so it is negative as a Long. The error keeps the whole value and does not
  // cut it back to 13081.
  const Long registryError = static_cast<Long>(0x80040000u | 13081u);
  const ole::AutomationError own(registryError, u"Qelvra10.WindowProc", u"Own text");
  EXPECT_EQ(own.Number(), registryError);
  EXPECT_EQ(own.Description(), u"Own text");
  // A std::exception handler sees it too, so nothing the host raises is lost.
  EXPECT_THROW(ole::Raise(ole::kErrTypeMismatch), std::runtime_error);
}

TEST(AutomationErrorTest, OnlyTheHostsErrorsAreIgnored) {
  int steps = 0;
  EXPECT_TRUE(ole::IgnoreHostError([&] { ++steps; }));
  EXPECT_FALSE(ole::IgnoreHostError([&] {
    ++steps;
    ole::Raise(ole::kErrNoSuchMember);
    ++steps;  // never reached: what the call would have set stays as it was
  }));
  // One step from the first call and one from the second, before its Raise.
  EXPECT_EQ(steps, 2);
  // AutomationError is itself a std::exception, so catching by that base would swallow these two
  // as well. They have to reach the caller.
  EXPECT_THROW(ole::IgnoreHostError([] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(ole::IgnoreHostError([] { throw std::logic_error("ours"); }), std::logic_error);
}

}  // namespace
