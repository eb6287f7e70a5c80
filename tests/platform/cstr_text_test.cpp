// A string converted to a String is the same text, whatever the number parser would make of
// it: a caption such as "1D5" or "1 000" must not come back as "1E5" or with another space.
#include <gtest/gtest.h>

#include <string>

#include "qelvra10/platform/variant.h"

namespace {

TEST(CStrOfText, IsTheTextItself) {
  for (const char* locale : {"en_US", "fr_FR"}) {
    SCOPED_TRACE(locale);
    ole::SetUserLocale(locale);
    for (const std::u16string text : {u" -0D9", u"1D5", u"2.5d-3", u"1 000", u"&H10", u" 7 "}) {
      EXPECT_EQ(ole::CStr(ole::Variant(text)), text);
    }
  }
  ole::SetUserLocale("en_US");
}

}  // namespace
