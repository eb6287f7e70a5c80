// Splitting captions: display text, shortcut text, mnemonic and the two column-break markers.
#include "qelvra10/model/caption.h"

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "qelvra10/platform/variant.h"

namespace qelvra::test {
namespace {

struct CaptionCase {
  const char* name;
  std::u16string caption;
  std::u16string sCaption;
  std::u16string sShortcut;
  std::u16string sAccelerator;
  bool bMenuBarBreak;
  bool bMenuBreak;
};

class ParseCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ParseCaption, FillsTheCaptionFields) {
  const CaptionCase& c = GetParam();
  tMenuItem row;
  ParseItemCaption(row, c.caption, false);
  EXPECT_EQ(row.sCaption, c.sCaption);
  EXPECT_EQ(row.sShortcut, c.sShortcut);
  EXPECT_EQ(row.sAccelerator, c.sAccelerator);
  EXPECT_EQ(row.bMenuBarBreak, c.bMenuBarBreak);
  EXPECT_EQ(row.bMenuBreak, c.bMenuBreak);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, ParseCaption,
    ::testing::Values(
        CaptionCase{"Shortcut", u"Open\tCtrl+O", u"Open", u"Ctrl+O", u"", false, false},
        CaptionCase{"MnemonicAndBarBreak", u"&Open|", u"&Open", u"", u"O", true, false},
        CaptionCase{"BothBreaks", u"^|Tools", u"Tools", u"", u"", true, true},
        CaptionCase{"DoubledBarIsLiteral", u"A||B", u"A|B", u"", u"", false, false},
        CaptionCase{"OnlyFirstSingleBarCounts", u"x|y|z", u"xy|z", u"", u"", true, false},
        CaptionCase{"DoubledCaretIsLiteral", u"a^^b^", u"a^b^", u"", u"", false, false},
        CaptionCase{"BarAfterTab", u"Open\tCtrl|+O", u"Open", u"Ctrl+O", u"", true, false},
        CaptionCase{"FurtherTabsStayInShortcut", u"A\tB\tC", u"A", u"B\tC", u"", false, false},
        CaptionCase{"EmptyShortcut", u"Open\t", u"Open", u"", u"", false, false},
        CaptionCase{"DoubledAmpersand", u"Save && Exit", u"Save && Exit", u"", u"&", false, false},
        CaptionCase{"TrailingAmpersand", u"Exit&", u"Exit&", u"", u"", false, false},
        CaptionCase{"LowerCaseMnemonic", u"e&xit", u"e&xit", u"", u"X", false, false},
        CaptionCase{"MnemonicInShortcutIgnored", u"Open\tCtrl+&O", u"Open", u"Ctrl+&O", u"", false,
                    false},
        CaptionCase{"Empty", u"", u"", u"", u"", false, false},
        CaptionCase{"Greek", u"&αρχείο\tCtrl+Α", u"&αρχείο", u"Ctrl+Α", u"Α", false, false},
        CaptionCase{"Japanese", u"ファイル(&f)", u"ファイル(&f)", u"", u"F", false, false},
        // A mnemonic outside the basic plane is one character of two code units.
        CaptionCase{"SupplementaryPlane", u"&\U00010428x", u"&\U00010428x", u"", u"\U00010400",
                    false, false},
        // One character for one: characters whose full upper case is longer keep their own
        // (sharp s, the ligature fi, n preceded by apostrophe); a title-case pair maps simply.
        CaptionCase{"SharpSStaysOneCharacter", u"Stra&\u00dfe", u"Stra&\u00dfe", u"", u"\u00df",
                    false, false},
        CaptionCase{"LigatureStaysOneCharacter", u"&\ufb01le", u"&\ufb01le", u"", u"\ufb01", false,
                    false},
        CaptionCase{"ApostropheNStaysOneCharacter", u"&\u0149", u"&\u0149", u"", u"\u0149", false,
                    false},
        CaptionCase{"DigraphMapsOneForOne", u"&\u01c6x", u"&\u01c6x", u"", u"\u01c4", false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseCaption, SeparatorBecomesADashAndKeepsTheOtherFields) {
  tMenuItem row;
  ParseItemCaption(row, u"&Open|^\tCtrl+O", false);
  ParseItemCaption(row, u"whatever", true);
  EXPECT_EQ(row.sCaption, u"-");
  EXPECT_EQ(row.sShortcut, u"Ctrl+O");
  EXPECT_EQ(row.sAccelerator, u"O");
  EXPECT_TRUE(row.bMenuBarBreak);
  EXPECT_TRUE(row.bMenuBreak);
}

TEST(ParseCaption, CaptionWithoutTabKeepsTheEarlierShortcut) {
  tMenuItem row;
  ParseItemCaption(row, u"Open\tCtrl+O", false);
  ParseItemCaption(row, u"Open file", false);
  EXPECT_EQ(row.sCaption, u"Open file");
  EXPECT_EQ(row.sShortcut, u"Ctrl+O");
}

TEST(StripCaptionMarker, RemovesTheFirstSingleOrCollapsesTheFirstPair) {
  struct Case {
    std::u16string text;
    bool found;
    std::u16string after;
  };
  for (const Case& c : {Case{u"abc", false, u"abc"}, Case{u"|a|", true, u"a|"},
                        Case{u"a|b||c", false, u"a|b|c"}, Case{u"||||", false, u"|||"}}) {
    std::u16string text = c.text;
    EXPECT_EQ(StripCaptionMarker(text, u'|'), c.found) << ole::ToUtf8(c.text);
    EXPECT_EQ(text, c.after) << ole::ToUtf8(c.text);
  }
}

// AddItem takes the mnemonic from the whole caption argument, ReplaceItem from the display text.
TEST_F(ModelTest, AddItemAndReplaceItemTakeTheMnemonicFromDifferentText) {
  const Long index = control.AddItem(u"Open\tCtrl+&O");
  EXPECT_EQ(row(index).sAccelerator, u"O");
  control.ReplaceItem(index, u"Open\tCtrl+&O");
  EXPECT_EQ(row(index).sAccelerator, u"");
}

// A separator is a caption of exactly "-" for AddItem; with spaces it is kept as text, while the
// entry's flags treat it as a separator all the same.
TEST_F(ModelTest, OnlyAnExactDashIsParsedAsSeparator) {
  const Long dash = control.AddItem(u"-");
  const Long spaced = control.AddItem(u" - ");
  EXPECT_EQ(row(dash).sCaption, u"-");
  EXPECT_EQ(row(spaced).sCaption, u" - ");
  EXPECT_NE(FlagsAt(bar, 0) & MF_SEPARATOR, 0u);
  EXPECT_NE(FlagsAt(bar, 1) & MF_SEPARATOR, 0u);
}

}  // namespace
}  // namespace qelvra::test
