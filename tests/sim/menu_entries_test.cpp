// Menu entries by position and by command: IDs of popup entries, inserting, removing,
// destroying, modifying, states, and the failure values of every call.
#include <string>
#include <vector>

#include "backends/sim/menu/menu_store.h"
#include "tests/sim/menu_fixture.h"

namespace {

using MenuEntriesTest = MenuTest;

TEST_F(MenuEntriesTest, APopupEntryHasItsSubmenuHandleAsID) {
  const HMENU bar = CreateMenu();
  const HMENU file = CreatePopupMenu();
  AppendString(file, 101, u"&Open");
  ASSERT_EQ(AppendMenu(bar, MF_POPUP, file, MenuText(u"&File")), TRUE);
  AppendString(bar, 200, u"&Help");

  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuItemID(bar, 0), -1);
  EXPECT_EQ(GetMenuItemID(bar, 1), 200);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetSubMenu(bar, 1), 0);
  MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM, .fMask = MIIM_ID | MIIM_SUBMENU};
  ASSERT_EQ(GetMenuItemInfo(bar, 0, TRUE, &info), TRUE);
  EXPECT_EQ(info.wID, file);
  EXPECT_EQ(info.hSubMenu, file);
  // The submenu handle addresses the popup entry by command.
  EXPECT_EQ(Text(bar, file, MF_BYCOMMAND), u"&File");
  // GetMenuState of a popup entry: flags in the low byte, the submenu's count above.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (1u << 8) | MF_POPUP);
  DestroyMenu(bar);
}

TEST_F(MenuEntriesTest, ByCommandSearchesDepthFirstAndPrefersPlainEntries) {
  // bar: [popup A (sub1), 7 "bar seven"]
  // sub1: [popup B (sub2), 5 "one five"]
  // sub2: [5 "two five", 7 "two seven"]
  const HMENU bar = CreateMenu();
  const HMENU sub1 = CreatePopupMenu();
  const HMENU sub2 = CreatePopupMenu();
  AppendString(sub2, 5, u"two five");
  AppendString(sub2, 7, u"two seven");
  AppendMenu(sub1, MF_POPUP, sub2, MenuText(u"B"));
  AppendString(sub1, 5, u"one five");
  AppendMenu(bar, MF_POPUP, sub1, MenuText(u"A"));
  AppendString(bar, 7, u"bar seven");
  // A plain entry that shares the ID of a popup entry's submenu handle, listed after it.
  AppendString(sub1, sub2, u"plain with handle ID");

  struct Case {
    Long id;
    std::u16string text;
  };
  const Case cases[] = {
      {5, u"two five"},                 // the deepest first: submenus are searched in place
      {7, u"two seven"},                // before later entries of the outer menu
      {sub1, u"A"},                     // only the popup entry carries this ID
      {sub2, u"plain with handle ID"},  // a plain entry beats the popup entry before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Text(bar, c.id, MF_BYCOMMAND), c.text);
  }
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
  DestroyMenu(bar);
}

TEST_F(MenuEntriesTest, InsertGoesBeforeThePositionAndMinusOneAppends) {
  const HMENU menu = CreatePopupMenu();
  AppendString(menu, 1, u"one");
  AppendString(menu, 3, u"three");
  ASSERT_EQ(InsertMenu(menu, 1, MF_BYPOSITION | MF_STRING, 2, MenuText(u"two")), TRUE);
  ASSERT_EQ(InsertMenu(menu, -1, MF_BYPOSITION | MF_STRING, 4, MenuText(u"four")), TRUE);
  ASSERT_EQ(InsertMenu(menu, 99, MF_BYPOSITION | MF_STRING, 5, MenuText(u"five")), TRUE);
  ASSERT_EQ(InsertMenu(menu, 1, MF_BYCOMMAND | MF_STRING, 0, MenuText(u"zero")), TRUE);
  EXPECT_EQ(InsertMenu(menu, 77, MF_BYCOMMAND | MF_STRING, 6, MenuText(u"x")), FALSE);
  std::vector<Long> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
  EXPECT_EQ(ids, (std::vector<Long>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Text(menu, 2, MF_BYPOSITION), u"two");
  DestroyMenu(menu);
}

TEST_F(MenuEntriesTest, InsertByCommandGoesIntoTheSubmenuThatHoldsTheEntry) {
  const HMENU bar = CreateMenu();
  const HMENU sub = CreatePopupMenu();
  AppendString(sub, 10, u"ten");
  AppendMenu(bar, MF_POPUP, sub, MenuText(u"Sub"));
  ASSERT_EQ(InsertMenu(bar, 10, MF_BYCOMMAND | MF_STRING, 9, MenuText(u"nine")), TRUE);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(GetMenuItemID(sub, 0), 9);
  EXPECT_EQ(GetMenuItemID(sub, 1), 10);
  DestroyMenu(bar);
}

TEST_F(MenuEntriesTest, RemoveDetachesDeleteAndDestroyTakeTheSubmenuAlong) {
  const HMENU bar = CreateMenu();
  const HMENU a = CreatePopupMenu();
  const HMENU b = CreatePopupMenu();
  const HMENU deep = CreatePopupMenu();
  AppendMenu(b, MF_POPUP, deep, MenuText(u"Deep"));
  AppendMenu(bar, MF_POPUP, a, MenuText(u"A"));
  AppendMenu(bar, MF_POPUP, b, MenuText(u"B"));
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 4);

  ASSERT_EQ(RemoveMenu(bar, a, MF_BYCOMMAND), TRUE);  // by its handle as ID
  EXPECT_EQ(IsMenu(a), TRUE);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(RemoveMenu(bar, 5, MF_BYPOSITION), FALSE);

  AppendMenu(bar, MF_POPUP, a, MenuText(u"A again"));
  ASSERT_EQ(DeleteMenu(bar, 1, MF_BYPOSITION), TRUE);
  EXPECT_EQ(IsMenu(a), FALSE);

  ASSERT_EQ(DestroyMenu(bar), TRUE);
  EXPECT_EQ(IsMenu(b), FALSE);
  EXPECT_EQ(IsMenu(deep), FALSE);
  EXPECT_EQ(DestroyMenu(bar), FALSE);
  EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST_F(MenuEntriesTest, ASubmenuSharedTwiceIsDestroyedOnce) {
  const HMENU bar = CreateMenu();
  const HMENU shared = CreatePopupMenu();
  AppendMenu(bar, MF_POPUP, shared, MenuText(u"One"));
  AppendMenu(bar, MF_POPUP, shared, MenuText(u"Two"));
  EXPECT_EQ(DestroyMenu(bar), TRUE);
  EXPECT_EQ(IsMenu(shared), FALSE);
}

TEST_F(MenuEntriesTest, ModifyWithPopupAttachesTheSubmenuGivenAsID) {
  const HMENU bar = CreateMenu();
  AppendMenu(bar, MF_OWNERDRAW, 1, 1);
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_OWNERDRAW, 2, 2);
  ASSERT_EQ(ModifyMenu(bar, 1, MF_BYCOMMAND | MF_OWNERDRAW | MF_POPUP, popup, 1), TRUE);
  EXPECT_EQ(GetSubMenu(bar, 0), popup);
  EXPECT_EQ(GetMenuItemID(bar, 0), -1);
  // Rewriting the entry with the same submenu keeps it, as a caption or state change does.
  ASSERT_EQ(
      ModifyMenu(bar, popup, MF_BYCOMMAND | MF_OWNERDRAW | MF_POPUP | MF_GRAYED, popup, popup),
      TRUE);
  EXPECT_EQ(IsMenu(popup), TRUE);
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & 0xFF, MF_POPUP | MF_GRAYED);
  // Rewriting it as a plain entry lets the submenu go with the old entry.
  ASSERT_EQ(ModifyMenu(bar, 0, MF_BYPOSITION | MF_OWNERDRAW, 3, 3), TRUE);
  EXPECT_EQ(IsMenu(popup), FALSE);
  EXPECT_EQ(GetMenuItemID(bar, 0), 3);
  DestroyMenu(bar);
}

TEST_F(MenuEntriesTest, AttachingThatWouldMakeACycleIsRefused) {
  const HMENU top = CreatePopupMenu();
  const HMENU child = CreatePopupMenu();
  AppendMenu(top, MF_POPUP, child, MenuText(u"Child"));
  AppendString(child, 1, u"leaf");
  EXPECT_EQ(AppendMenu(top, MF_POPUP, top, MenuText(u"Self")), FALSE);
  EXPECT_EQ(AppendMenu(child, MF_POPUP, top, MenuText(u"Up")), FALSE);
  EXPECT_EQ(ModifyMenu(child, 1, MF_BYCOMMAND | MF_POPUP, top, MenuText(u"Up")), FALSE);
  MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE, .fMask = MIIM_SUBMENU, .hSubMenu = top};
  EXPECT_EQ(SetMenuItemInfo(child, 0, TRUE, &info), FALSE);
  EXPECT_EQ(GetMenuItemCount(child), 1);
  EXPECT_EQ(AppendMenu(top, MF_POPUP, 0x7FFF0000, MenuText(u"No menu")), FALSE);
  // The failed attempts left the tree searchable.
  EXPECT_EQ(Text(top, 1, MF_BYCOMMAND), u"leaf");
  DestroyMenu(top);
}

TEST_F(MenuEntriesTest, OwnerDrawnEntriesKeepItemDataAndNoText) {
  const HMENU menu = CreatePopupMenu();
  AppendString(menu, 1, u"&Save");
  ASSERT_EQ(ModifyMenu(menu, 0, MF_BYPOSITION | MF_OWNERDRAW | MF_CHECKED, 1, 0x1234), TRUE);
  MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM,
                    .fMask = MIIM_TYPE | MIIM_STATE | MIIM_DATA | MIIM_ID};
  char16_t buffer[16] = u"untouched";
  info.dwTypeData = buffer;
  info.cch = 15;
  ASSERT_EQ(GetMenuItemInfo(menu, 0, TRUE, &info), TRUE);
  EXPECT_EQ(info.fType, MFT_OWNERDRAW);
  EXPECT_EQ(info.fState, MFS_CHECKED);
  EXPECT_EQ(info.dwItemData, 0x1234u);
  EXPECT_EQ(info.wID, 1);
  EXPECT_EQ(info.cch, 0u);
  EXPECT_EQ(std::u16string(buffer), u"");
  EXPECT_EQ(GetMenuString(menu, 0, nullptr, 0, MF_BYPOSITION), 0);
  // An owner-drawn separator keeps its data as well.
  AppendMenu(menu, MF_OWNERDRAW | MF_SEPARATOR, 2, 2);
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), MF_OWNERDRAW | MF_SEPARATOR);
  DestroyMenu(menu);
}

TEST_F(MenuEntriesTest, ModifyMarksTheEntryForMeasuringAgain) {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_OWNERDRAW, 1, 1);
  sim::Menu* store = sim::FindMenu(menu);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->entries[0].modified);
  store->entries[0].modified = false;  // as the menu loop does once it has measured
  CheckMenuItem(menu, 1, MF_CHECKED);
  EXPECT_FALSE(store->entries[0].modified);  // state changes need no new size
  ModifyMenu(menu, 1, MF_BYCOMMAND | MF_OWNERDRAW, 1, 1);
  EXPECT_TRUE(store->entries[0].modified);
  DestroyMenu(menu);
}

TEST_F(MenuEntriesTest, CheckAndEnableReturnThePreviousState) {
  const HMENU menu = CreatePopupMenu();
  AppendString(menu, 1, u"one");
  EXPECT_EQ(CheckMenuItem(menu, 1, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu, 1, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, 1, MF_DISABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), MF_DISABLED);
  EXPECT_EQ(CheckMenuItem(menu, 9, MF_CHECKED), 0xFFFFFFFFu);
  EXPECT_EQ(EnableMenuItem(menu, 9, MF_GRAYED), -1);
  DestroyMenu(menu);
}

// Every menu service given a value that names no live menu (or a position or ID it lacks)
// fails with its failure value.
TEST_F(MenuEntriesTest, NoMenuGivesFailureValues) {
  const HMENU gone = CreatePopupMenu();
  DestroyMenu(gone);
  const HWND window = testhost::CreateTestWindow({});
  for (HMENU bad : {HMENU{0}, HMENU{-1}, HMENU{5}, gone, window}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(IsMenu(bad), FALSE);
    EXPECT_EQ(GetMenuItemCount(bad), -1);
    EXPECT_EQ(GetMenuItemID(bad, 0), -1);
    EXPECT_EQ(GetSubMenu(bad, 0), 0);
    EXPECT_EQ(GetMenuState(bad, 0, MF_BYPOSITION), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuString(bad, 0, nullptr, 0, MF_BYPOSITION), 0);
    MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM, .fMask = MIIM_ID};
    EXPECT_EQ(GetMenuItemInfo(bad, 0, TRUE, &info), FALSE);
    EXPECT_EQ(SetMenuItemInfo(bad, 0, TRUE, &info), FALSE);
    EXPECT_EQ(AppendMenu(bad, MF_STRING, 1, MenuText(u"x")), FALSE);
    EXPECT_EQ(InsertMenu(bad, -1, MF_BYPOSITION, 1, MenuText(u"x")), FALSE);
    EXPECT_EQ(ModifyMenu(bad, 0, MF_BYPOSITION, 1, MenuText(u"x")), FALSE);
    EXPECT_EQ(RemoveMenu(bad, 0, MF_BYPOSITION), FALSE);
    EXPECT_EQ(DeleteMenu(bad, 0, MF_BYPOSITION), FALSE);
    EXPECT_EQ(DestroyMenu(bad), FALSE);
    EXPECT_EQ(SetMenu(window, bad == 0 ? -1 : bad), FALSE);
  }
  // Positions outside a live menu.
  const HMENU menu = CreatePopupMenu();
  AppendString(menu, 1, u"one");
  for (int pos : {-1, 1, 1000}) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(GetMenuItemID(menu, pos), -1);
    EXPECT_EQ(GetSubMenu(menu, pos), 0);
    EXPECT_EQ(GetMenuState(menu, pos, MF_BYPOSITION), 0xFFFFFFFFu);
    EXPECT_EQ(RemoveMenu(menu, pos, MF_BYPOSITION), FALSE);
    EXPECT_EQ(ModifyMenu(menu, pos, MF_BYPOSITION, 1, MenuText(u"x")), FALSE);
  }
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  DestroyMenu(menu);
  testhost::DestroyWindow(window);
}

TEST_F(MenuEntriesTest, ByCommandFindsAnIdHoweverItCameIntoASubmenu) {
  // A search by command passes over submenus that cannot hold the ID; every way an ID or a
  // submenu comes into an entry must still be found, in a submenu below the one searched.
  const struct {
    const char* how;
    void (*write)(HMENU leaf, HMENU extra);
    Long id;
  } cases[] = {
      {"AppendMenu", [](HMENU leaf, HMENU) { AppendString(leaf, 41, u"a"); }, 41},
      {"InsertMenu",
       [](HMENU leaf, HMENU) {
         InsertMenu(leaf, 0, MF_BYPOSITION | MF_STRING, 42, MenuText(u"b"));
       },
       42},
      {"ModifyMenu",
       [](HMENU leaf, HMENU) {
         ModifyMenu(leaf, 0, MF_BYPOSITION | MF_STRING, 43, MenuText(u"c"));
       },
       43},
      {"SetMenuItemInfo ID",
       [](HMENU leaf, HMENU) {
         MENUITEMINFO info{
             .cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM, .fMask = MIIM_ID, .wID = 44};
         SetMenuItemInfo(leaf, 0, TRUE, &info);
       },
       44},
      {"SetMenuItemInfo submenu",
       [](HMENU leaf, HMENU extra) {
         MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM, .fMask = MIIM_SUBMENU};
         info.hSubMenu = extra;
         SetMenuItemInfo(leaf, 0, TRUE, &info);
         AppendString(extra, 45, u"e");
       },
       45},
  };
  for (const auto& c : cases) {
    const HMENU bar = CreateMenu();
    const HMENU leaf = CreatePopupMenu();
    const HMENU extra = CreatePopupMenu();
    AppendString(leaf, 1, u"one");
    ASSERT_EQ(AppendMenu(bar, MF_POPUP, leaf, MenuText(u"&Leaf")), TRUE);
    // Searched once before the change, as a menu being built is.
    EXPECT_EQ(Text(bar, c.id, MF_BYCOMMAND), u"") << c.how;
    c.write(leaf, extra);
    EXPECT_NE(Text(bar, c.id, MF_BYCOMMAND), u"") << c.how;
    EXPECT_EQ(CheckMenuItem(bar, c.id, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED) << c.how;
    if (GetSubMenu(leaf, 0) != extra) DestroyMenu(extra);
    DestroyMenu(bar);
  }
}

}  // namespace
