// FormHandle names the owner window whose menu bar receives the top-level items.
#include <gtest/gtest.h>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

using FormHandle = DesktopTest;

TEST_F(FormHandle, SetsTheOwnerWindowThatTopLevelItemsGoTo) {
  const HWND first = testhost::CreateTestWindow({.menuBar = true});
  const HWND second = testhost::CreateTestWindow({.menuBar = true});
  {
    VurIdav control;
    EXPECT_EQ(control.FormHandle(), 0);
    EXPECT_EQ(Internals(control).State().m_hWndOwner, 0);
    control.SetFormHandle(first);
    control.AddItem(u"One");
    control.SetFormHandle(second);
    EXPECT_EQ(control.FormHandle(), second);
    EXPECT_EQ(Internals(control).State().m_hWndOwner, second);
    control.AddItem(u"Two");
    EXPECT_EQ(GetMenuItemCount(GetMenu(first)), 1);
    EXPECT_EQ(GetMenuItemCount(GetMenu(second)), 1);
    EXPECT_EQ(GetMenuItemID(GetMenu(second), 0), control.IDForIndex(u"2"));
  }
  testhost::DestroyWindow(first);
  testhost::DestroyWindow(second);
}

}  // namespace
}  // namespace qelvra::test
