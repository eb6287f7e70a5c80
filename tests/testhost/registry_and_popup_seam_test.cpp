// The test host's registry and its seam in front of TrackPopupMenu, on each backend: a reset
// gives the fresh registry whatever the last test wrote, its contents are listed in one stable
// order with names compared without regard to case, and the popup driver sees only the requests
// the platform would take, with their arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_registry.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/popup_driver.h"
#include "testhost/desktop/registry.h"
#include "tests/support/desktop_test.h"

namespace {

const std::vector<std::string> kFresh = {"HKCR\\CLSID", "HKCR\\Interface", "HKCR\\TypeLib"};

class TestHostSeamTest : public qelvra::test::DesktopTest {
 protected:
  static void Write(std::u16string_view key, std::u16string_view name, std::u16string_view data) {
    HKEY h = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key, &h), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(h, name, data), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
  }
};

TEST_F(TestHostSeamTest, ListsKeysAndValuesInOrderOfTheirNamesWithoutRegardToCase) {
  EXPECT_EQ(testhost::RegistryContents(), kFresh);
  Write(u"Zeta", u"", u"last");
  Write(u"beta", u"b", u"2");
  Write(u"beta", u"A", u"1");
  Write(u"alpha\\Sub", u"Name", u"v");
  Write(u"ALPHA\\sub", u"", u"x");  // the same keys: their names stay as first written
  Write(u"zeta\\_under", u"", u"after the letters");
  EXPECT_EQ(
      testhost::RegistryContents(),
      (std::vector<std::string>{"HKCR\\alpha", "HKCR\\alpha\\Sub", "HKCR\\alpha\\Sub @ = x",
                                "HKCR\\alpha\\Sub Name = v", "HKCR\\beta", "HKCR\\beta A = 1",
                                "HKCR\\beta b = 2", "HKCR\\CLSID", "HKCR\\Interface",
                                "HKCR\\TypeLib", "HKCR\\Zeta", "HKCR\\Zeta @ = last",
                                "HKCR\\Zeta\\_under", "HKCR\\Zeta\\_under @ = after the letters"}));
}

TEST_F(TestHostSeamTest, AResetThrowsAwayWhatTheLastTestWrote) {
  Write(u"CLSID\\{11111111-2222-3333-4444-555555555555}", u"", u"Another.Class");
  Write(u"Other.ProgId", u"", u"x");
  HKEY open = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, u"Other.ProgId", &open), ERROR_SUCCESS);
  testhost::ResetDesktop();
  EXPECT_EQ(testhost::RegistryContents(), kFresh);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::RegistryKey), 0);
  HKEY h = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, u"Other.ProgId", &h), ERROR_FILE_NOT_FOUND);
  RegCloseKey(open);  // a real platform's handle outlives the reset (on a deleted key)
}

// What the driver was given.
struct Request {
  HMENU menu;
  UINT flags;
  int x, y;
  HWND owner;
  bool withRect;
};

TEST_F(TestHostSeamTest, ThePopupDriverSeesOnlyRequestsForALiveMenuAndOwner) {
  const HWND owner = testhost::CreateTestWindow({});
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 7, reinterpret_cast<LONG_PTR>(u"Seven"));
  const HMENU gone = CreatePopupMenu();
  DestroyMenu(gone);
  std::vector<Request> seen;
  const testhost::PopupMenuDriver previous =
      testhost::SetPopupMenuDriver([&](HMENU m, UINT f, int x, int y, HWND w, const RECT* r) {
        seen.push_back({m, f, x, y, w, r != nullptr});
        return 7;
      });
  const RECT exclude{1, 2, 3, 4};
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 12, 34, 0, owner, &exclude), 7);
  EXPECT_EQ(TrackPopupMenu(gone, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << "no menu";
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, 0x7FFF0000, nullptr), 0) << "no owner";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].menu, menu);
  EXPECT_EQ(seen[0].flags, static_cast<UINT>(TPM_RETURNCMD | TPM_RIGHTBUTTON));
  EXPECT_EQ(seen[0].x, 12);
  EXPECT_EQ(seen[0].y, 34);
  EXPECT_EQ(seen[0].owner, owner);
  EXPECT_TRUE(seen[0].withRect);

  // Installing another hands back this one; putting back the previous one ends the test's.
  const testhost::PopupMenuDriver mine = testhost::SetPopupMenuDriver(previous);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine(menu, 0, 5, 6, owner, nullptr), 7);
  EXPECT_EQ(seen.size(), 2u);
  DestroyMenu(menu);
  testhost::DestroyWindow(owner);
}

}  // namespace
