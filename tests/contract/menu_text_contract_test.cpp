// An entry's text read into a buffer of a given size, and SetMenuItemInfo changing only what
// its mask names, as the library reads and restores the form's own entries.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/contract/contract_fixture.h"

namespace qelvra::test {
namespace {

using TextContract = ContractTest;

TEST_F(TextContract, TextReadIntoABuffer) {
  const HMENU menu = CreatePopupMenu();
  const std::u16string text = u"&Close\tAlt+F4";  // 13 characters
  AppendMenu(menu, MF_STRING, 1, MenuText(text.c_str()));
  struct Row {
    UINT cch;               // the buffer's size, as announced
    std::u16string copied;  // what the buffer holds after the call
    bool lengthGivenBack;   // cch comes back as the text's length (documented for a whole copy)
  };
  const std::vector<Row> rows = {
      {1, u"", false},                // room for the NUL only
      {4, u"&Cl", false},             // cch - 1 characters and a NUL
      {13, u"&Close\tAlt+F", false},  // one short of the whole text
      {14, text, true},               // exactly enough: cch is the text's length
      {127, text, true},              // the size the library announces
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cch);
    char16_t buffer[128];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = row.cch;
    ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &info), TRUE);
    EXPECT_EQ(std::u16string(buffer), row.copied);
    if (row.lengthGivenBack) {
      EXPECT_EQ(info.cch, text.size());
    }
  }
  // Without a buffer the length comes back, to size one by.
  MENUITEMINFO length{};
  length.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  length.fMask = MIIM_STRING;
  ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &length), TRUE);
  EXPECT_EQ(length.cch, text.size());
  DestroyMenu(menu);
}

TEST_F(TextContract, SetMenuItemInfoChangesOnlyWhatItsMaskNames) {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING | MF_GRAYED, 1, MenuText(u"old"));
  char16_t text[] = u"new";
  MENUITEMINFO set{};
  set.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  set.fMask = MIIM_STRING | MIIM_DATA;
  set.fState = MFS_CHECKED;  // not in the mask: the entry stays grayed and unchecked
  set.wID = 99;              // not in the mask: the ID stays 1
  set.dwItemData = 77;
  set.dwTypeData = text;
  ASSERT_EQ(SetMenuItemInfo(menu, 1, FALSE, &set), TRUE);
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_ID | MIIM_STATE | MIIM_DATA;
  ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &info), TRUE);
  EXPECT_EQ(info.wID, 1u);
  EXPECT_EQ(info.fState & (MFS_CHECKED | MF_GRAYED), MF_GRAYED);
  EXPECT_EQ(info.dwItemData, 77u);
  char16_t buffer[8] = {};
  EXPECT_EQ(GetMenuString(menu, 1, buffer, 8, MF_BYCOMMAND), 3);
  EXPECT_EQ(std::u16string(buffer), u"new");
  DestroyMenu(menu);
}

}  // namespace
}  // namespace qelvra::test
