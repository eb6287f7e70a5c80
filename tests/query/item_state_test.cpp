// Per-item state: what the lets write into the row and the platform entry, and what the gets
// read back from the platform.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "query_fixture.h"

namespace qelvra::test {
namespace {

using ole::Variant;

class ItemStateTest : public QueryTest {
 protected:
  // Changes an entry behind the control's back, as form code or the platform may.
  static void SetEntryState(HMENU menu, int position, UINT state) {
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_STATE;
    info.fState = state;
    ASSERT_TRUE(SetMenuItemInfo(menu, position, TRUE, &info));
  }
  // Marks every entry of `menu` with item data no rebuild would give it, so a test can tell
  // which entries were re-created since.
  static void MarkEntries(HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      MENUITEMINFO info{};
      info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
      info.fMask = MIIM_DATA;
      info.dwItemData = kMark;
      SetMenuItemInfo(menu, i, TRUE, &info);
    }
  }
  static std::vector<bool> Recreated(HMENU menu) {
    std::vector<bool> recreated;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      recreated.push_back(ItemDataAt(menu, i) != kMark);
    }
    return recreated;
  }
  static constexpr ULONG_PTR kMark = 0xBAD;
};

TEST_F(ItemStateTest, CheckedLetWritesRowAndEntryAndGetReadsThePlatform) {
  control.SetChecked(u"copy", true);
  EXPECT_TRUE(row(copy).bChecked);
  EXPECT_NE(FlagsAt(editMenu, 0) & MF_CHECKED, 0u);
  EXPECT_NE(FlagsAt(editMenu, 0) & MF_OWNERDRAW, 0u);
  EXPECT_TRUE(control.Checked(u"copy"));

  // The platform holds the truth: a change made there is what the get reports, and the row
  // follows it.
  CheckMenuItem(editMenu, row(copy).lMenuId, MF_BYCOMMAND | MF_UNCHECKED);
  EXPECT_FALSE(control.Checked(u"copy"));
  EXPECT_FALSE(row(copy).bChecked);

  control.SetChecked(copy, true);
  control.SetChecked(copy, false);
  EXPECT_EQ(FlagsAt(editMenu, 0) & MF_CHECKED, 0u);
  EXPECT_FALSE(control.Checked(copy));
  EXPECT_EQ(EntryIds(editMenu), (std::vector<Long>{row(copy).lMenuId, row(paste).lMenuId}));
}

TEST_F(ItemStateTest, EnabledGetCountsEitherDisabledBitAndCopiesItIntoTheRow) {
  struct Case {
    UINT state;
    bool enabled;
  };
  const Case cases[] = {{0, true},
                        {MF_CHECKED, true},
                        {MF_GRAYED, false},
                        {MF_DISABLED, false},
                        {MF_GRAYED | MF_DISABLED, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    row(copy).bEnabled = !c.enabled;
    SetEntryState(editMenu, 0, c.state);
    EXPECT_EQ(control.Enabled(u"copy"), c.enabled);
    EXPECT_EQ(row(copy).bEnabled, c.enabled);
  }
}

TEST_F(ItemStateTest, EnabledLetDisablesWithOneBitAndReadsBackDisabled) {
  control.SetEnabled(u"paste", false);
  EXPECT_FALSE(row(paste).bEnabled);
  const UINT flags = FlagsAt(editMenu, 1);
  EXPECT_NE(flags & MF_DISABLED, 0u);
  EXPECT_EQ(flags & MF_GRAYED, 0u);
  // The read agrees with the let, and does not turn the row back to enabled.
  EXPECT_FALSE(control.Enabled(u"paste"));
  EXPECT_FALSE(row(paste).bEnabled);

  control.SetEnabled(u"paste", true);
  EXPECT_EQ(FlagsAt(editMenu, 1) & (MF_GRAYED | MF_DISABLED), 0u);
  EXPECT_TRUE(control.Enabled(u"paste"));

  // An item added disabled carries MF_GRAYED only, and reads as disabled too.
  const Long off = control.AddItem(u"&Off", u"off", u"", 0, edit, -1, false, false);
  EXPECT_FALSE(control.Enabled(off));
  EXPECT_FALSE(row(off).bEnabled);
  // Enabling takes MF_GRAYED away as well, whichever bit disabled the entry.
  control.SetEnabled(off, true);
  EXPECT_EQ(FlagsAt(editMenu, 2) & (MF_GRAYED | MF_DISABLED), 0u);
  EXPECT_TRUE(control.Enabled(off));
}

TEST_F(ItemStateTest, CheckingADisabledItemKeepsItDisabled) {
  control.SetEnabled(u"copy", false);
  control.SetChecked(u"copy", true);
  // The rewrite takes the row's flags, which gray a disabled item; the entry stays unavailable.
  const UINT flags = FlagsAt(editMenu, 0);
  EXPECT_NE(flags & MF_GRAYED, 0u);
  EXPECT_EQ(flags & MF_DISABLED, 0u);
  EXPECT_NE(flags & MF_CHECKED, 0u);
  EXPECT_FALSE(control.Enabled(u"copy"));
  EXPECT_TRUE(control.Checked(u"copy"));
}

TEST_F(ItemStateTest, StateLetsOnAParentKeepItsSubmenu) {
  const HMENU openMenu = GetSubMenu(fileMenu, 1);
  ASSERT_NE(openMenu, 0);
  const int liveMenus = testhost::LiveCount(testhost::ObjectKind::Menu);

  control.SetEnabled(u"open", false);
  UINT flags = FlagsAt(fileMenu, 1);
  EXPECT_EQ(flags & (MF_POPUP | MF_DISABLED | MF_GRAYED | MF_OWNERDRAW),
            MF_POPUP | MF_DISABLED | MF_OWNERDRAW);
  EXPECT_FALSE(control.Enabled(u"open"));

  control.SetChecked(u"open", true);
  control.SetEnabled(u"open", true);
  flags = FlagsAt(fileMenu, 1);
  EXPECT_EQ(flags & (MF_POPUP | MF_DISABLED | MF_GRAYED | MF_CHECKED), MF_POPUP | MF_CHECKED);

  // Same submenu, same ID and item data, its entries intact, no menu made or lost.
  EXPECT_EQ(GetSubMenu(fileMenu, 1), openMenu);
  EXPECT_EQ(row(open).lMenuId, openMenu);
  EXPECT_EQ(RecordIdAt(fileMenu, 1), row(open).lCommandId);
  EXPECT_EQ(qelvra::test::AccessibleText(fileMenu, 1), u"&Open");
  EXPECT_EQ(EntryIds(openMenu), std::vector<Long>{row(recent).lMenuId});
  EXPECT_EQ(GetSubMenu(openMenu, 0), row(recent).lMenuId);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), liveMenus);
}

TEST_F(ItemStateTest, AnItemWithoutItsEntryReadsTheFailedQueryValues) {
  control.SetChecked(u"new", true);
  control.SetEnabled(u"new", false);
  ASSERT_TRUE(RemoveMenu(fileMenu, row(newItem).lMenuId, MF_BYCOMMAND));
  EXPECT_TRUE(control.Enabled(u"new"));
  EXPECT_FALSE(control.Checked(u"new"));
  EXPECT_TRUE(row(newItem).bEnabled);
  EXPECT_FALSE(row(newItem).bChecked);
  // A let on it changes the row and reports nothing.
  control.SetChecked(u"new", true);
  EXPECT_TRUE(row(newItem).bChecked);
  EXPECT_EQ(GetMenuItemCount(fileMenu), 4);
}

TEST_F(ItemStateTest, CaptionLetRecreatesEveryEntryOfItsMenuOnly) {
  MarkEntries(fileMenu);
  MarkEntries(editMenu);
  MarkEntries(bar);
  const auto idsBefore = EntryIds(fileMenu);
  ASSERT_EQ(idsBefore.size(), 5u);

  control.SetCaption(u"open", u"&Open File...\tCtrl+O");
  EXPECT_EQ(Recreated(fileMenu), std::vector<bool>(5, true));
  EXPECT_EQ(EntryIds(fileMenu), idsBefore);
  EXPECT_EQ(RecordIdAt(fileMenu, 0), row(newItem).lCommandId);
  EXPECT_EQ(qelvra::test::AccessibleText(fileMenu, 1), u"&Open File...\tCtrl+O");
  EXPECT_EQ(Recreated(editMenu), std::vector<bool>(2, false));
  EXPECT_EQ(Recreated(bar), std::vector<bool>(2, false));
  EXPECT_EQ(GetSubMenu(fileMenu, 1), row(open).lMenuId);

  EXPECT_EQ(control.Caption(u"open"), u"&Open File...");
  EXPECT_EQ(row(open).sShortcut, u"Ctrl+O");
  EXPECT_EQ(control.Caption(u"sep"), u"-");
}

TEST_F(ItemStateTest, PlainFieldsRoundTrip) {
  control.SetHelpText(u"copy", u"copies");
  control.SetItemData(u"copy", -7);
  EXPECT_EQ(control.HelpText(u"copy"), u"copies");
  EXPECT_EQ(control.ItemData(copy), -7);
  for (const Long icon : {3, -1, 0}) {
    control.SetItemIcon(u"copy", icon);
    EXPECT_EQ(control.ItemIcon(u"copy"), icon);
  }
}

TEST_F(ItemStateTest, MenuBarEntryIsRecreatedWhenItGainsOrLosesItsIcon) {
  MarkEntries(bar);
  control.SetItemIcon(u"edit", 3);
  // Re-created, so measured again with its icon; its neighbour is left alone.
  EXPECT_EQ(Recreated(bar), (std::vector<bool>{false, true}));
  EXPECT_EQ(GetSubMenu(bar, 1), editMenu);

  MarkEntries(bar);
  control.SetItemIcon(u"edit", 4);  // still an icon: the width does not change
  EXPECT_EQ(Recreated(bar), (std::vector<bool>{false, false}));
  control.SetItemIcon(u"edit", -1);
  EXPECT_EQ(Recreated(bar), (std::vector<bool>{false, true}));
  // Any negative index is no icon to the measuring code: -1 to -5 changes no width, -5 to 3 does.
  MarkEntries(bar);
  control.SetItemIcon(u"edit", -5);
  EXPECT_EQ(Recreated(bar), (std::vector<bool>{false, false}));
  control.SetItemIcon(u"edit", 3);
  EXPECT_EQ(Recreated(bar), (std::vector<bool>{false, true}));

  // Popup entries are measured with the icon column anyway; the next paint shows the icon.
  MarkEntries(editMenu);
  control.SetItemIcon(u"copy", 2);
  EXPECT_EQ(Recreated(editMenu), (std::vector<bool>{false, false}));
}

TEST_F(ItemStateTest, HPopupMenuIsTheSubmenuThePlatformReports) {
  EXPECT_EQ(control.hPopupMenu(u"new"), 0);
  EXPECT_EQ(control.hPopupMenu(u"file"), fileMenu);
  EXPECT_EQ(control.hPopupMenu(u"recent"), GetSubMenu(GetSubMenu(fileMenu, 1), 0));
  control.AddItem(u"&Blank", u"blank", u"", 0, newItem);
  const Long submenu = control.hPopupMenu(u"new");
  EXPECT_NE(submenu, 0);
  EXPECT_EQ(submenu, GetSubMenu(fileMenu, 0));
  EXPECT_EQ(submenu, row(newItem).lMenuId);
}

TEST_F(ItemStateTest, UnknownKeysRaise9AndChangeNothing) {
  const auto ids = EntryIds(fileMenu);
  const std::vector<std::function<void()>> calls = {
      [&] { control.Caption(u"nope"); },    [&] { control.SetCaption(u"nope", u"x"); },
      [&] { control.Enabled(u"nope"); },    [&] { control.SetEnabled(Long{99}, false); },
      [&] { control.Checked(Long{0}); },    [&] { control.SetChecked(u"nope", true); },
      [&] { control.HelpText(u"nope"); },   [&] { control.SetHelpText(u"nope", u"x"); },
      [&] { control.ItemIcon(u"nope"); },   [&] { control.SetItemIcon(u"nope", 1); },
      [&] { control.ItemData(u"nope"); },   [&] { control.SetItemData(u"nope", 1); },
      [&] { control.hPopupMenu(u"Open"); },  // keys compare exactly
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    const ole::AutomationError e = ErrorOf(calls[i]);
    EXPECT_EQ(e.Number(), ole::kErrSubscriptOutOfRange);
    EXPECT_EQ(e.Source(), kSource);
  }
  EXPECT_EQ(EntryIds(fileMenu), ids);
}

}  // namespace
}  // namespace qelvra::test
