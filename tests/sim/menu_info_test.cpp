// GetMenuItemInfo, SetMenuItemInfo and GetMenuString: masks, structure sizes and how text is
// copied into a caller's buffer.
#include <string>

#include "tests/sim/menu_fixture.h"

namespace {

using MenuInfoTest = MenuTest;

// MIIM_TYPE stands for the type and the text together, so the last row of cases covers both.
// MIIM_BITMAP is left out because the short structure used with this mask has no hbmpItem.
constexpr UINT kAllOfInterest = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;

TEST_F(MenuInfoTest, OnlyTheMaskedFieldsAreWritten) {
  const HMENU menu = CreatePopupMenu();
  const HMENU sub = CreatePopupMenu();
  // With MF_POPUP the submenu's handle takes the place of the item ID, which is why wID is later
  // expected to equal sub. The item data is never set and so reads back as 0.
  AppendMenu(menu, MF_POPUP | MF_CHECKED | MF_GRAYED, sub, MenuText(u"&Recent"));
  struct Case {
    UINT mask;
    bool type, state, id, subMenu, data;
  };
  const Case cases[] = {
      {MIIM_STATE, false, true, false, false, false},
      {MIIM_ID, false, false, true, false, false},
      {MIIM_SUBMENU, false, false, false, true, false},
      {MIIM_FTYPE, true, false, false, false, false},
      {MIIM_DATA, false, false, false, false, true},
      {kAllOfInterest, true, true, true, true, true},
  };
  // Each output field starts at a value the item doesn't hold. Starting from 0 would prove nothing
  // for fType and dwItemData, whose real values are 0 here: a field written outside the mask would
  // look the same as one left alone.
  constexpr UINT kSentinel = 0xABCD;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM,
                      .fMask = c.mask,
                      .fType = kSentinel,
                      .fState = kSentinel,
                      .wID = static_cast<Long>(kSentinel),
                      .hSubMenu = static_cast<HMENU>(kSentinel),
                      .dwItemData = kSentinel};
    ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &info), TRUE);
    EXPECT_EQ(info.fType, c.type ? MFT_STRING : kSentinel);
    // The state is compared with MF_GRAYED, the bit that was appended. MFS_GRAYED would not match,
    // as it includes the disabled bit too.
    EXPECT_EQ(info.fState, c.state ? (MFS_CHECKED | MF_GRAYED) : kSentinel);
    EXPECT_EQ(info.wID, c.id ? sub : static_cast<Long>(kSentinel));
    EXPECT_EQ(info.hSubMenu, c.subMenu ? sub : static_cast<HMENU>(kSentinel));
    EXPECT_EQ(info.dwItemData, c.data ? 0u : kSentinel);
  }
  DestroyMenu(menu);
}

TEST_F(MenuInfoTest, BothStructureSizesAreAcceptedAndNoOther) {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, MenuText(u"one"));
  // The bitmap has to be set through the full structure, since only that one has hbmpItem. The
  // handle is just a number to recognise when it is read back.
  MENUITEMINFO set{.cbSize = MENUITEMINFO_SIZE, .fMask = MIIM_BITMAP, .hbmpItem = 0x5000};
  ASSERT_EQ(SetMenuItemInfo(menu, 1, FALSE, &set), TRUE);
  for (UINT size : {0u, 40u, 44u, 48u, 52u}) {
    SCOPED_TRACE(size);
    MENUITEMINFO info{.cbSize = size, .fMask = MIIM_ID | MIIM_BITMAP};
    // Derived from the two size constants, so a size added to the list is expected to fail unless
    // it equals one of them.
    const bool valid = size == MENUITEMINFO_SIZE_WITHOUT_BMPITEM || size == MENUITEMINFO_SIZE;
    EXPECT_EQ(GetMenuItemInfo(menu, 1, FALSE, &info), valid ? TRUE : FALSE);
    // A refused call must leave the structure untouched: wID stays at its initial 0, while an
    // accepted size brings back ID 1.
    EXPECT_EQ(info.wID, valid ? 1 : 0);
    // The short structure has no hbmpItem: it is never written.
    EXPECT_EQ(info.hbmpItem, size == MENUITEMINFO_SIZE ? 0x5000 : 0);
  }
  EXPECT_EQ(GetMenuItemInfo(menu, 1, FALSE, nullptr), FALSE);
  DestroyMenu(menu);
}

TEST_F(MenuInfoTest, TextIsCopiedUpToTheBufferAndCchSaysHowMuchIsThere) {
  const HMENU menu = CreatePopupMenu();
  // The ampersand and the tab count as characters: 6 for "&Close", 1 for the tab and 6 for
  // "Alt+F4".
  const std::u16string text = u"&Close\tAlt+F4";  // 13 characters
  AppendMenu(menu, MF_STRING, 1, MenuText(text.c_str()));
  struct Case {
    UINT cch;
    std::u16string copied;
    UINT cchAfter;
  };
  const Case cases[] = {
      {0, u"#####", 13},           // no room: nothing written, the length to size a buffer by
      {1, u"", 0},                 // room for the NUL only
      {4, u"&Cl", 3},              // cch - 1 characters and a NUL; cch counts what is there
      {13, u"&Close\tAlt+F", 12},  // one short of the whole text
      {14, text, 13},              // exactly enough
      {127, text, 13},             // the size the library announces
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cch);
    char16_t buffer[128];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // Ends the filler after five marks, so that a buffer nobody wrote to reads as "#####", which
    // the row with cch 0 expects. With cch 4 the call puts its own NUL at index 3 and the string
    // reads "&Cl".
    buffer[5] = u'\0';
    // Built anew on each pass because cch works both ways: it goes in as the room in the buffer
    // and comes back as a length.
    MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM,
                      .fMask = MIIM_TYPE,
                      .dwTypeData = buffer,
                      .cch = c.cch};
    ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &info), TRUE);
    EXPECT_EQ(std::u16string(buffer), c.copied);
    EXPECT_EQ(info.cch, c.cchAfter);
  }
  // Without a buffer only the length comes back.
  MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE, .fMask = MIIM_STRING, .cch = 50};
  ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &info), TRUE);
  EXPECT_EQ(info.cch, text.size());
  DestroyMenu(menu);
}

TEST_F(MenuInfoTest, GetMenuStringCopiesAtMostOneLessThanTheBufferAndCountsWithoutOne) {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 7, MenuText(u"Ελληνικά 中文"));
  // Eight Greek letters, a space and two Chinese characters make 11 UTF-16 units. The NUL is not
  // counted.
  EXPECT_EQ(GetMenuString(menu, 7, nullptr, 0, MF_BYCOMMAND), 11);
  char16_t buffer[32];
  EXPECT_EQ(GetMenuString(menu, 7, buffer, 32, MF_BYCOMMAND), 11);
  EXPECT_EQ(std::u16string(buffer), u"Ελληνικά 中文");
  // Position 0 is the same entry as ID 7. The buffer still holds the full text from the call
  // before, so reading back three letters also shows that a NUL was written after them.
  EXPECT_EQ(GetMenuString(menu, 0, buffer, 4, MF_BYPOSITION), 3);
  EXPECT_EQ(std::u16string(buffer), u"Ελλ");
  // A count of 0 asks for the length: the buffer is left as it was.
  buffer[0] = u'#';
  EXPECT_EQ(GetMenuString(menu, 0, buffer, 0, MF_BYPOSITION), 11);
  EXPECT_EQ(buffer[0], u'#');
  DestroyMenu(menu);
}

TEST_F(MenuInfoTest, SetMenuItemInfoChangesWhatItsMaskNames) {
  const HMENU menu = CreatePopupMenu();
  const HMENU sub = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, MenuText(u"old"));
  char16_t text[] = u"new";
  // cch is left at 0 although text is being set: the new text is taken up to its NUL, not by a
  // count.
  const MENUITEMINFO set{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM,
                         .fMask = MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_SUBMENU,
                         .fState = MFS_CHECKED | MFS_DEFAULT,
                         .wID = 99,  // not in the mask: stays 1
                         .hSubMenu = sub,
                         .dwItemData = 77,
                         .dwTypeData = text};
  // Finds the entry by ID 1. The calls below use position 0, so they would reach it even if the ID
  // had wrongly changed to 99, and the check of wID would then report that.
  ASSERT_EQ(SetMenuItemInfo(menu, 1, FALSE, &set), TRUE);
  EXPECT_EQ(Text(menu, 0, MF_BYPOSITION), u"new");
  EXPECT_EQ(GetSubMenu(menu, 0), sub);
  MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM,
                    .fMask = MIIM_ID | MIIM_STATE | MIIM_DATA};
  ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &info), TRUE);
  EXPECT_EQ(info.wID, 1);
  EXPECT_EQ(info.fState, MFS_CHECKED | MFS_DEFAULT);
  EXPECT_EQ(info.dwItemData, 77u);
  // Turning it owner-drawn by its type alone keeps its text; with MIIM_TYPE, which sets the
  // type and its data together, the text goes.
  const MENUITEMINFO owner{
      .cbSize = MENUITEMINFO_SIZE, .fMask = MIIM_FTYPE, .fType = MFT_OWNERDRAW};
  ASSERT_EQ(SetMenuItemInfo(menu, 0, TRUE, &owner), TRUE);
  EXPECT_EQ(Text(menu, 0, MF_BYPOSITION), u"new");
  MENUITEMINFO type{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM, .fMask = MIIM_FTYPE};
  ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &type), TRUE);
  EXPECT_EQ(type.fType, MFT_OWNERDRAW);
  // No dwTypeData is given, so setting type and data together leaves the entry without text and
  // GetMenuString returns 0.
  const MENUITEMINFO typed{.cbSize = MENUITEMINFO_SIZE, .fMask = MIIM_TYPE, .fType = MFT_OWNERDRAW};
  ASSERT_EQ(SetMenuItemInfo(menu, 0, TRUE, &typed), TRUE);
  EXPECT_EQ(GetMenuString(menu, 0, nullptr, 0, MF_BYPOSITION), 0);
  // Destroys sub as well, since it was attached to the entry through MIIM_SUBMENU.
  DestroyMenu(menu);
}

}  // namespace
