// Reading one platform entry: the fields asked for, the text cut to the buffer the platform is
// told of, and a failed query reading as nothing.
#include <gtest/gtest.h>

#include <string>

#include "qelvra10/model/menu_entry.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

class MenuEntryTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING | MF_CHECKED, 7, MenuText(longText.c_str()));
    AppendMenu(menu, MF_SEPARATOR, 8, 0);
  }
  void TearDown() override {
    DestroyMenu(menu);
    DesktopTest::TearDown();
  }
  const std::u16string longText = std::u16string(200, u'w');
  HMENU menu = 0;
};

TEST_F(MenuEntryTest, TextIsCutToTheBufferThePlatformIsToldOf) {
  struct Case {
    UINT cchBuffer;
    std::size_t length;
  };
  const Case cases[] = {{kEntryTextMaxLength + 1, 127}, {127, 126}, {1000, 127}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cchBuffer);
    MENUITEMINFO info;
    std::u16string text = u"old";
    ASSERT_TRUE(
        QueryEntryWithText(menu, 0, MIIM_TYPE | MIIM_ID | MIIM_STATE, info, text, c.cchBuffer));
    EXPECT_EQ(text, longText.substr(0, c.length));
    EXPECT_EQ(info.wID, 7);
    EXPECT_NE(info.fState & MF_CHECKED, 0u);
    EXPECT_EQ(info.dwTypeData, nullptr);
  }
  MENUITEMINFO info;
  std::u16string text = u"old";
  ASSERT_TRUE(QueryEntryWithText(menu, 0, MIIM_TYPE, info, text));
  EXPECT_EQ(text, longText.substr(0, kEntryTextMaxLength));
}

TEST_F(MenuEntryTest, NoTextWithoutTheTextMaskAndNothingFromAFailedQuery) {
  MENUITEMINFO info;
  std::u16string text = u"old";
  ASSERT_TRUE(QueryEntryWithText(menu, 0, MIIM_ID, info, text));
  EXPECT_EQ(text, u"");
  EXPECT_EQ(info.wID, 7);
  ASSERT_TRUE(QueryEntryWithText(menu, 1, MIIM_TYPE, info, text));
  EXPECT_EQ(text, u"");  // a separator has none
  EXPECT_NE(info.fType & MF_SEPARATOR, 0u);

  text = u"old";
  EXPECT_FALSE(QueryEntryWithText(menu, 2, MIIM_TYPE | MIIM_ID, info, text));
  EXPECT_EQ(text, u"");
  EXPECT_EQ(info.wID, 0);
  EXPECT_FALSE(QueryEntryWithText(0, 0, MIIM_TYPE, info, text));

  // The single-field reads by command read as 0 for an ID no entry carries.
  EXPECT_EQ(QueryEntryState(menu, 7) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(QueryEntryState(menu, 99), 0u);
  EXPECT_EQ(QuerySubMenu(menu, 7), 0);
  EXPECT_EQ(QueryEntryId(menu, 1), 8);
  EXPECT_EQ(QueryEntryId(menu, 5), 0);
}

}  // namespace
}  // namespace qelvra::test
