// Menus that belong to windows: the menu bar, its redraw count, the default system menu with
// revert, and the seam through which the menu loop serves TrackPopupMenu.
#include <string>
#include <vector>

#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/popup_driver.h"
#include "tests/sim/menu_fixture.h"

namespace {

using MenuWindowTest = MenuTest;

TEST_F(MenuWindowTest, TheMenuBarIsSetReadRedrawnAndGoesWithItsWindow) {
  const HWND form = testhost::CreateTestWindow({.menuBar = true});
  const HMENU first = GetMenu(form);
  ASSERT_NE(first, 0);
  EXPECT_EQ(GetMenuItemCount(first), 0);
  const HMENU second = CreateMenu();
  ASSERT_EQ(SetMenu(form, second), TRUE);
  EXPECT_EQ(GetMenu(form), second);
  EXPECT_EQ(IsMenu(first), TRUE);  // the old bar is the setter's to destroy
  DestroyMenu(first);

  EXPECT_EQ(testhost::DrawMenuBarCount(form), 0);
  DrawMenuBar(form);
  DrawMenuBar(form);
  EXPECT_EQ(testhost::DrawMenuBarCount(form), 2);

  const HWND child = testhost::CreateTestWindow({.parent = form});
  const HMENU refused = CreateMenu();
  EXPECT_EQ(SetMenu(child, refused), FALSE);  // child windows have no menu bar
  EXPECT_EQ(GetMenu(child), 0);
  DestroyMenu(refused);

  testhost::DestroyWindow(form);
  EXPECT_EQ(IsMenu(second), FALSE);
}

TEST_F(MenuWindowTest, ADestroyedMenuBarReadsAsNone) {
  const HWND form = testhost::CreateTestWindow({.menuBar = true});
  DestroyMenu(GetMenu(form));
  EXPECT_EQ(GetMenu(form), 0);
  testhost::DestroyWindow(form);
}

TEST_F(MenuWindowTest, TheDefaultSystemMenu) {
  const HWND form = testhost::CreateTestWindow({});
  const HMENU system = GetSystemMenu(form, FALSE);
  ASSERT_NE(system, 0);
  EXPECT_EQ(GetSystemMenu(form, FALSE), system);  // the same copy until reverted
  struct Entry {
    Long id;
    std::u16string text;
    UINT flags;
  };
  const std::vector<Entry> expected = {
      {SC_RESTORE, u"&Restore", MF_GRAYED},
      {SC_MOVE, u"&Move", 0},
      {SC_SIZE, u"&Size", 0},
      {SC_MINIMIZE, u"Mi&nimize", 0},
      {SC_MAXIMIZE, u"Ma&ximize", 0},
      {0, u"", MF_SEPARATOR},
      {SC_CLOSE, u"&Close\tAlt+F4", MF_DEFAULT},
  };
  ASSERT_EQ(GetMenuItemCount(system), static_cast<int>(expected.size()));
  for (int i = 0; i < GetMenuItemCount(system); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetMenuItemID(system, i), expected[i].id);
    EXPECT_EQ(Text(system, i, MF_BYPOSITION), expected[i].text);
    EXPECT_EQ(GetMenuState(system, i, MF_BYPOSITION), expected[i].flags);
  }
  testhost::DestroyWindow(form);
}

TEST_F(MenuWindowTest, RevertPutsTheDefaultSystemMenuBack) {
  const HWND form = testhost::CreateTestWindow({});
  const HMENU system = GetSystemMenu(form, FALSE);
  RemoveMenu(system, 0, MF_BYPOSITION);
  AppendMenu(system, MF_STRING, 8192, MenuText(u"Mine"));
  AppendMenu(system, MF_SEPARATOR, 8193, 8193);
  EXPECT_EQ(GetMenuItemCount(system), 8);
  EXPECT_EQ(GetSystemMenu(form, TRUE), 0);
  EXPECT_EQ(IsMenu(system), FALSE);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 0);
  const HMENU fresh = GetSystemMenu(form, FALSE);
  EXPECT_EQ(GetMenuItemCount(fresh), 7);
  EXPECT_EQ(GetMenuItemID(fresh, 0), SC_RESTORE);
  EXPECT_EQ(GetMenuState(fresh, 8192, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_EQ(GetSystemMenu(form, TRUE), 0);
  EXPECT_EQ(GetSystemMenu(form, TRUE), 0);  // reverting an untouched menu is harmless
  testhost::DestroyWindow(form);
}

TEST_F(MenuWindowTest, AWindowWithoutSystemMenuHasNone) {
  const HWND tool = testhost::CreateTestWindow({.systemMenu = false});
  EXPECT_EQ(GetSystemMenu(tool, FALSE), 0);
  EXPECT_EQ(GetSystemMenu(tool, TRUE), 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 0);
  testhost::DestroyWindow(tool);
}

TEST_F(MenuWindowTest, TrackPopupMenuWithoutADriverShowsNothing) {
  const HWND form = testhost::CreateTestWindow({});
  const HMENU popup = CreatePopupMenu();
  AppendString(popup, 1, u"one");
  testhost::ClearMessageTrace();
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 20, 0, form, nullptr), 0);
  EXPECT_TRUE(testhost::MessageTrace().empty());
  DestroyMenu(popup);
  testhost::DestroyWindow(form);
}

TEST_F(MenuWindowTest, TrackPopupMenuHandsValidRequestsToTheDriver) {
  const HWND form = testhost::CreateTestWindow({});
  const HMENU popup = CreatePopupMenu();
  struct Call {
    HMENU menu;
    UINT flags;
    int x, y;
    HWND owner;
  };
  std::vector<Call> calls;
  const testhost::PopupMenuDriver previous =
      testhost::SetPopupMenuDriver([&](HMENU m, UINT f, int x, int y, HWND w, const RECT*) {
        calls.push_back({m, f, x, y, w});
        return BOOL{42};
      });
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 20, 0, form, nullptr), 42);
  EXPECT_EQ(TrackPopupMenu(popup + 4000, TPM_RETURNCMD, 0, 0, 0, form, nullptr), 0);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, popup, nullptr), 0);
  testhost::SetPopupMenuDriver(previous);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].menu, popup);
  EXPECT_EQ(calls[0].flags, TPM_RETURNCMD | TPM_RIGHTBUTTON);
  EXPECT_EQ(calls[0].x, 10);
  EXPECT_EQ(calls[0].y, 20);
  EXPECT_EQ(calls[0].owner, form);
  DestroyMenu(popup);
  testhost::DestroyWindow(form);
}

}  // namespace
