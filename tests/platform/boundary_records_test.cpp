// What crosses the platform boundary whole: the owner-draw records of a sent message, window
// procedures set over each other, menu entry details with pointer-sized item data, 32-bit
// pixels, image-list handles and draw-state callbacks. On 64-bit Windows each of these is
// translated between the library's layout and the platform's.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"
#include "tests/support/memory_canvas.h"

namespace {

// A screen reader's proxy reads these from memory the library hands out: two DWORDs, then a
// pointer, so 12 bytes on 32-bit Windows and 16 on 64-bit (HIGHCONTRAST alike).
static_assert(offsetof(MSAAMENUINFO, cchWText) == 4);
static_assert(offsetof(MSAAMENUINFO, pszWText) == 8);
static_assert(sizeof(MSAAMENUINFO) == 8 + sizeof(void*));
static_assert(offsetof(HIGHCONTRAST, lpszDefaultScheme) == 8);
static_assert(sizeof(HIGHCONTRAST) == 8 + sizeof(void*));
static_assert(MSAA_MENU_SIG == 0xAA0DF00DU);

// Item data with bits above 32 where the platform is 64-bit.
constexpr ULONG_PTR kWideData = sizeof(ULONG_PTR) > 4
                                    ? static_cast<ULONG_PTR>(0x12345678ABCDEF01ull)
                                    : 0x89ABCDEFu;

// OwnerProc copies the record here, because the pointer in lParam is only good while the message
// is being handled.
DRAWITEMSTRUCT g_drawn;
// Counts the WM_USER messages that reach OwnerProc, so a test can tell that a chained call arrived
// exactly once.
int g_original = 0;

// The test window's procedure. Its answers are computed from what it received, so the sender can
// tell from the result whether the record or argument came through intact. Other messages go to
// the default procedure.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    g_drawn = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    return TRUE;
  }
  if (msg == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    mis->itemWidth = mis->itemID + 100;
    // The height reports on the item data: 21 if all its bits arrived, 1 if some were lost, as
    // when the upper half is cut off.
    mis->itemHeight = static_cast<UINT>(mis->itemData == kWideData ? 21 : 1);
    return TRUE;
  }
  if (msg == WM_USER) {
    ++g_original;
    return lParam + 1;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The procedure SubclassProc passes messages on to. It must be set before a message reaches
// SubclassProc.
LONG_PTR g_previous = 0;
// Passes each message on and multiplies only the WM_USER result by 10, which shows that both
// procedures ran and in which order.
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result =
      CallWindowProc(reinterpret_cast<WNDPROC>(g_previous), hwnd, msg, wParam, lParam);
  return msg == WM_USER ? result * 10 : result;
}

class BoundaryRecordsTest : public qelvra::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    hwnd_ = testhost::CreateTestWindow({.proc = &OwnerProc});
    ASSERT_NE(hwnd_, 0);
  }
  void TearDown() override {
    testhost::DestroyWindow(hwnd_);
    DesktopTest::TearDown();
  }
  HWND hwnd_ = 0;
};

TEST_F(BoundaryRecordsTest, OwnerDrawRecordsArriveWholeAndTheMeasuredSizesComeBack) {
  const qelvra::test::MemoryCanvas canvas(1, 1);
  const HDC dc = canvas.dc();
  const HMENU menu = CreatePopupMenu();
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemID = 7;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ODS_SELECTED | ODS_CHECKED;
  dis.hwndItem = menu;
  dis.hDC = dc;
  dis.rcItem = {1, 2, 103, 24};
  dis.itemData = kWideData;
  EXPECT_EQ(SendMessage(hwnd_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)), TRUE);
  EXPECT_EQ(g_drawn.CtlType, ODT_MENU);
  EXPECT_EQ(g_drawn.itemID, 7u);
  EXPECT_EQ(g_drawn.itemState, ODS_SELECTED | ODS_CHECKED);
  EXPECT_EQ(g_drawn.hwndItem, menu);
  EXPECT_EQ(g_drawn.hDC, dc);
  EXPECT_EQ(g_drawn.rcItem.left, 1);
  EXPECT_EQ(g_drawn.rcItem.bottom, 24);
  EXPECT_EQ(g_drawn.itemData, kWideData);

  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_MENU;
  mis.itemID = 5;
  mis.itemData = kWideData;
  SendMessage(hwnd_, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  EXPECT_EQ(mis.itemWidth, 105u);
  EXPECT_EQ(mis.itemHeight, 21u);
  DestroyMenu(menu);
}

TEST_F(BoundaryRecordsTest, ProceduresSetOverEachOtherCallOnAndComeBack) {
  const LONG_PTR original = GetWindowLong(hwnd_, GWL_WNDPROC);
  EXPECT_EQ(original, reinterpret_cast<LONG_PTR>(&OwnerProc));
  // The return value is the procedure just replaced. It is stored before the first message is
  // sent, since SubclassProc needs it.
  g_previous = SetWindowLong(hwnd_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  EXPECT_EQ(g_previous, original);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
  g_original = 0;
  // OwnerProc makes 5 from 4, and SubclassProc makes 50 from 5.
  EXPECT_EQ(SendMessage(hwnd_, WM_USER, 0, 4), 50);
  EXPECT_EQ(g_original, 1);
  EXPECT_EQ(SetWindowLong(hwnd_, GWL_WNDPROC, g_previous),
            reinterpret_cast<LONG_PTR>(&SubclassProc));
  // With the subclass taken off, OwnerProc's own 5 comes back.
  EXPECT_EQ(SendMessage(hwnd_, WM_USER, 0, 4), 5);
  EXPECT_EQ(SetWindowLong(hwnd_, GWL_WNDPROC, 0), 0);  // refused
}

TEST_F(BoundaryRecordsTest, MenuEntryDetailsKeepTheSubmenuAndWideItemData) {
  const HMENU bar = CreateMenu();
  const HMENU sub = CreatePopupMenu();
  // With MF_POPUP the third argument is the submenu instead of an ID, and with MF_OWNERDRAW the
  // last one is item data instead of text.
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP | MF_OWNERDRAW, sub, static_cast<LONG_PTR>(kWideData)));
  MENUITEMINFO info;
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_SUBMENU | MIIM_DATA | MIIM_FTYPE;
  // TRUE makes the 0 a position. Only the fields named in fMask are filled in.
  ASSERT_TRUE(GetMenuItemInfo(bar, 0, TRUE, &info));
  EXPECT_EQ(info.hSubMenu, sub);
  EXPECT_EQ(info.dwItemData, kWideData);
  EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);
  info.cbSize = 40;  // neither of the two sizes
  EXPECT_FALSE(GetMenuItemInfo(bar, 0, TRUE, &info));
  DestroyMenu(bar);
  EXPECT_FALSE(IsMenu(sub));  // went with its parent
}

TEST_F(BoundaryRecordsTest, ColourBitmapsTakeColorrefPixelsAndImageListsTheirHandles) {
  const COLORREF pixels[2] = {RGB(200, 10, 20), RGB(1, 2, 250)};
  const HBITMAP bitmap = CreateBitmap(2, 1, 1, 32, pixels);
  ASSERT_NE(bitmap, 0);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 10, 20));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(1, 2, 250));
  BITMAP described;
  EXPECT_EQ(GetObject(bitmap, sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_EQ(described.bmWidth, 2);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);

  const HIMAGELIST list = ImageList_Create(16, 15, ILC_COLOR32 | ILC_MASK, 1, 0);
  ASSERT_NE(list, 0);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 15);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::ImageList), 1);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::ImageList), 0);
}

struct StateCall {
  HDC dc = 0;
  LPARAM data = 0;
  WPARAM wData = 0;
  int cx = 0, cy = 0;
};
StateCall g_stateCall;
// Records its arguments for the test. Returning TRUE lets DrawState report success.
BOOL DrawStateCallback(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy) {
  g_stateCall = {hdc, lData, wData, cx, cy};
  return TRUE;
}

TEST_F(BoundaryRecordsTest, DrawStateCallsTheLibrarysCallbackWithItsArguments) {
  const qelvra::test::MemoryCanvas canvas(40, 40);
  const HDC dc = canvas.dc();
  EXPECT_TRUE(DrawState(dc, 0, &DrawStateCallback, 1234, 5678, 3, 4, 20, 10, DST_COMPLEX));
  EXPECT_NE(g_stateCall.dc, 0);
  EXPECT_EQ(g_stateCall.data, 1234);
  EXPECT_EQ(g_stateCall.wData, 5678u);
  EXPECT_EQ(g_stateCall.cx, 20);
  EXPECT_EQ(g_stateCall.cy, 10);
}

}  // namespace
