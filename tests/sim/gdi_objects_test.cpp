// Lifetimes of the stand-in's GDI objects: selection, deletion, GetObject and live counts.
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/testhost/host/desktop.h"

namespace gditest {
namespace {

using sim::LiveCount;
using sim::ObjectKind;

TEST_F(GdiTest, MemoryDcStartsWithAOneByOneBitmapAndGivesItBack) {
  HDC dc = CreateCompatibleDC(dc_);
  HBITMAP bm = CreateCompatibleBitmap(dc_, 10, 10);
  const HGDIOBJ first = SelectObject(dc, bm);
  ASSERT_NE(first, 0);
  BITMAP info;
  ASSERT_EQ(GetObject(first, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  // The default bitmap is the platform's own: not counted, never deleted.
  EXPECT_EQ(LiveCount(ObjectKind::Bitmap), 2);
  EXPECT_EQ(SelectObject(dc, first), bm);
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

TEST_F(GdiTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  const HGDIOBJ stockBrush = SelectObject(dc_, red);
  EXPECT_EQ(stockBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc_, blue), red);
  EXPECT_EQ(SelectObject(dc_, stockBrush), blue);
  EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(dc_, 0x7FFFFFF0), 0);  // no such object
  EXPECT_EQ(SelectObject(0x7FFFFFF0, red), 0);  // no such DC
  for (HGDIOBJ h : {red, blue, pen}) EXPECT_TRUE(DeleteObject(h));
}

TEST_F(GdiTest, DeleteObjectRefusesWhatADcStillHolds) {
  const LOGFONT zero;
  HFONT font = CreateFontIndirect(&zero);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HGDIOBJ oldFont = SelectObject(dc_, font);
  const HGDIOBJ oldBrush = SelectObject(dc_, brush);
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(bitmap_));
  EXPECT_EQ(LiveCount(ObjectKind::Font), 1);
  SelectObject(dc_, oldFont);
  SelectObject(dc_, oldBrush);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));  // already gone
  EXPECT_EQ(LiveCount(ObjectKind::Font), 0);
}

TEST_F(GdiTest, ABitmapLivesInOneDcAtATime) {
  HDC other = CreateCompatibleDC(0);
  EXPECT_EQ(SelectObject(other, bitmap_), 0);
  EXPECT_TRUE(DeleteDC(other));
}

TEST_F(GdiTest, StockAndSystemObjectsAreNeitherCountedNorDeleted) {
  HBRUSH sys = GetSysColorBrush(COLOR_MENU);
  EXPECT_EQ(GetSysColorBrush(COLOR_MENU), sys);
  EXPECT_TRUE(DeleteObject(sys));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(LiveCount(ObjectKind::Brush), 0);
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dc_, &r, sys), 1);  // still usable after the "delete"
  EXPECT_EQ(At(0, 0), GetSysColor(COLOR_MENU));
  EXPECT_EQ(GetStockObject(99), 0);
}

TEST_F(GdiTest, GetObjectDescribesBitmapsAndFonts) {
  HBITMAP bm = CreateCompatibleBitmap(dc_, 32, 15);
  BITMAP info;
  EXPECT_EQ(GetObject(bm, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(GetObject(bm, 8, &info), 0);  // too small for the record
  ASSERT_GT(GetObject(bm, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 32);
  EXPECT_EQ(info.bmHeight, 15);
  EXPECT_EQ(info.bmBitsPixel, 32);

  LOGFONT lf;
  lf.lfHeight = -11;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  std::u16string_view face = u"Tahoma";
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  HFONT font = CreateFontIndirect(&lf);
  LOGFONT back;
  ASSERT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, -11);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(std::u16string_view(back.lfFaceName), u"Tahoma");
  EXPECT_EQ(GetObject(GetSysColorBrush(COLOR_MENU), sizeof back, &back), 0);
  DeleteObject(font);
  DeleteObject(bm);
}

TEST_F(GdiTest, WindowDcDrawsOnTheWindowsOwnSurface) {
  sim::WindowOptions options;
  options.rect = RECT{10, 10, 110, 60};
  HWND hwnd = sim::CreateWindow(options);
  HDC dc = GetDC(hwnd);
  ASSERT_NE(dc, 0);
  EXPECT_EQ(GetPixel(dc, 99, 49), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetPixel(dc, 100, 0), CLR_INVALID);
  SetPixel(dc, 5, 5, RGB(9, 8, 7));
  EXPECT_EQ(SelectObject(dc, bitmap_), 0);  // window DCs hold no bitmap
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
  HDC again = GetDC(hwnd);
  EXPECT_EQ(GetPixel(again, 5, 5), RGB(9, 8, 7));  // what the window shows stays
  EXPECT_EQ(ReleaseDC(hwnd, again), 1);
  EXPECT_EQ(ReleaseDC(hwnd, again), 0);
  sim::DestroyWindow(hwnd);
  EXPECT_EQ(GetDC(hwnd), 0);
}

TEST_F(GdiTest, ResetDesktopForgetsEveryObject) {
  HBRUSH b = CreateSolidBrush(0);
  HDC dc = CreateCompatibleDC(0);
  sim::ResetDesktop();
  EXPECT_EQ(LiveCount(ObjectKind::Brush), 0);
  EXPECT_EQ(LiveCount(ObjectKind::DC), 0);
  EXPECT_FALSE(DeleteObject(b));
  EXPECT_FALSE(DeleteDC(dc));
  SetUp();  // TearDown releases the fixture's own objects
}

}  // namespace
}  // namespace gditest
