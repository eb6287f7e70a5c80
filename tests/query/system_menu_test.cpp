// The owner window's system menu as the host reads, trims, extends and restores it, and the
// host's own entries reaching it again as system-menu events when the user chooses them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;

class SystemMenuTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    form = testhost::CreateTestWindow({.menuBar = true});
    control.SetFormHandle(form);
    // The platform's default window menu: Restore, Move, Size, Minimize, Maximize, a separator
    // and Close on the stand-in and on Windows; Wine adds entries of its own after Close.
    defaultCount = GetMenuItemCount(Sys());
    for (Long i = 0; i < defaultCount; ++i)
      if (GetMenuItemID(Sys(), i) == static_cast<UINT>(SC_CLOSE)) closePosition = i + 1;
  }
  void TearDown() override {
    control.UserControl_Terminate();
    testhost::DestroyWindow(form);
    DesktopTest::TearDown();
  }
  HMENU Sys() const { return GetSystemMenu(form, FALSE); }

  HWND form = 0;
  VurIdav control;
  Long defaultCount = 0;
  Long closePosition = 0;  // one-based, as the control counts
};

TEST_F(SystemMenuTest, AppendsASeparatorOnlyForExactlyAHyphenWithIdsCountingFrom8192) {
  EXPECT_EQ(control.SystemMenuAppendItem(u"-"), 8192);
  EXPECT_EQ(control.SystemMenuAppendItem(u" -"), 8193);
  EXPECT_EQ(control.SystemMenuAppendItem(u"Always on &Top\tCtrl+T"), 8194);
  EXPECT_EQ(Internals(control).State().m_lNextSysMenuId, 8195);
  EXPECT_EQ(control.SystemMenuCount(), defaultCount + 3);

  const HMENU sys = Sys();
  EXPECT_EQ(GetMenuItemID(sys, defaultCount), 8192);
  EXPECT_NE(GetMenuState(sys, defaultCount, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  // A space before the hyphen makes it text, kept as given.
  EXPECT_EQ(GetMenuItemID(sys, defaultCount + 1), 8193);
  EXPECT_EQ(GetMenuState(sys, defaultCount + 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_EQ(control.SystemMenuCaption(defaultCount + 2), u" -");
  EXPECT_EQ(control.SystemMenuCaption(defaultCount + 3), u"Always on &Top\tCtrl+T");
}

TEST_F(SystemMenuTest, CaptionIsThePlatformTextAndEmptyWhereThereIsNone) {
  EXPECT_EQ(control.SystemMenuCaption(1), u"&Restore");
  EXPECT_EQ(control.SystemMenuCaption(closePosition), u"&Close\tAlt+F4");
  EXPECT_EQ(control.SystemMenuCaption(closePosition - 1), u"");  // the separator
  for (Long outside : {Long{0}, Long{-1}, defaultCount + 1, std::numeric_limits<Long>::min()}) {
    EXPECT_EQ(control.SystemMenuCaption(outside), u"") << outside;
  }
  // A caption longer than the buffer comes back cut to 127 characters.
  const std::u16string longCaption(200, u'w');
  control.SystemMenuAppendItem(longCaption);
  EXPECT_EQ(control.SystemMenuCaption(defaultCount + 1), longCaption.substr(0, 127));
}

TEST_F(SystemMenuTest, RemovesByOneBasedPositionAndNothingOutsideTheMenu) {
  control.SystemMenuRemoveItem(1);
  EXPECT_EQ(control.SystemMenuCount(), defaultCount - 1);
  EXPECT_EQ(control.SystemMenuCaption(1), u"&Move");
  control.SystemMenuRemoveItem(0);
  control.SystemMenuRemoveItem(defaultCount);
  EXPECT_EQ(control.SystemMenuCount(), defaultCount - 1);
}

// A refused entry reports 0, as nothing was appended, and still uses up its ID.
TEST_F(SystemMenuTest, ARefusedAppendReturnsZeroAndUsesUpItsId) {
  ASSERT_EQ(control.SystemMenuCount(), defaultCount);  // the window's copy is made first
  testhost::SetAppendMenuFailure(true);
  EXPECT_EQ(control.SystemMenuAppendItem(u"Mine"), 0);
  EXPECT_EQ(control.SystemMenuAppendItem(u"-"), 0);
  testhost::SetAppendMenuFailure(false);
  EXPECT_EQ(control.SystemMenuCount(), defaultCount);
  EXPECT_EQ(control.SystemMenuAppendItem(u"Mine"), 8194);
  EXPECT_EQ(control.SystemMenuCaption(defaultCount + 1), u"Mine");
}

TEST_F(SystemMenuTest, RestorePutsTheDefaultBackAndStartsTheIdsAgain) {
  control.SystemMenuRemoveItem(1);
  control.SystemMenuRemoveItem(1);
  control.SystemMenuAppendItem(u"Mine");
  control.SystemMenuAppendItem(u"-");
  control.SystemMenuRestore();
  EXPECT_EQ(control.SystemMenuCount(), defaultCount);
  EXPECT_EQ(control.SystemMenuCaption(1), u"&Restore");
  EXPECT_EQ(control.SystemMenuCaption(2), u"&Move");
  EXPECT_EQ(control.SystemMenuAppendItem(u"Mine again"), 8192);
  EXPECT_EQ(control.SystemMenuCount(), defaultCount + 1);
}

// Without a system menu (or without an owner window at all) every member reads an empty menu,
// an append uses up no ID, and Restore still starts the IDs again.
TEST_F(SystemMenuTest, AWindowWithoutSystemMenuReadsAsAnEmptyOne) {
  const HWND bare = testhost::CreateTestWindow({.systemMenu = false});
  for (HWND owner : {bare, HWND{0}}) {
    SCOPED_TRACE(owner);
    control.SetFormHandle(owner);
    Internals(control).State().m_lNextSysMenuId = 8200;
    EXPECT_EQ(control.SystemMenuCount(), 0);
    EXPECT_EQ(control.SystemMenuCaption(1), u"");
    EXPECT_EQ(control.SystemMenuAppendItem(u"Mine"), 0);
    EXPECT_EQ(Internals(control).State().m_lNextSysMenuId, 8200);
    control.SystemMenuRemoveItem(1);
    control.SystemMenuRestore();
    EXPECT_EQ(Internals(control).State().m_lNextSysMenuId, 8192);
  }
  // The form's own menu was not touched meanwhile.
  EXPECT_EQ(GetMenuItemCount(Sys()), defaultCount);
  testhost::DestroyWindow(bare);
}

TEST_F(SystemMenuTest, GetVersionWritesAllThreeNumbers) {
  Long major = -7, minor = -7, revision = -7;
  control.GetVersion(major, minor, revision);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(revision, 49);
}

TEST(SystemMenuPublished, EnumerationIsListedInThePublishedOrder) {
  ASSERT_EQ(kCSPPMENUSysCommandMembers.size(), 24u);
  EXPECT_EQ(kCSPPMENUSysCommandMembers.front().name, u"SC_RESTORE");
  EXPECT_EQ(kCSPPMENUSysCommandMembers.front().value, SC_RESTORE);
  EXPECT_EQ(kCSPPMENUSysCommandMembers[15].name, u"SC_MANAGER_QUERY_LOCK_STATUS");
  EXPECT_EQ(kCSPPMENUSysCommandMembers[15].value, 16);
  EXPECT_EQ(kCSPPMENUSysCommandMembers.back().name, u"SC_ICON");
  EXPECT_EQ(kCSPPMENUSysCommandMembers.back().value, SC_MINIMIZE);
}

// The host's own entry, appended through the control, comes back as a system-menu event when
// the user highlights and chooses it in the window menu.
using SystemMenuEditorTest = EditorTest;

TEST_F(SystemMenuEditorTest, AnAppendedEntryChosenByTheUserRaisesSystemMenuClickWithItsId) {
  VurIdav& control = editor->Control();
  control.SystemMenuAppendItem(u"-");
  const Long id = control.SystemMenuAppendItem(u"Always on &Top");
  ASSERT_EQ(id, 8193);
  const HMENU sys = GetSystemMenu(editor->Form(), FALSE);
  testhost::Script().AltChar(u' ').MoveToEntry(sys, control.SystemMenuCount() - 1).Key(VK_RETURN);
  Play();
  // The window menu itself is highlighted (none of the control's entries: MenuExit), then it
  // opens on Restore (grayed: the window is not maximised); then the host's entry is
  // highlighted and chosen.
  EXPECT_THAT(
      log.events,
      ElementsAre("MenuExit", "SystemMenuItemHighlight " + std::to_string(SC_RESTORE) + " 0 0",
                  "SystemMenuItemHighlight 8193 1 0", "MenuExit", "SystemMenuClick 8193"));
}

}  // namespace
}  // namespace qelvra::test
