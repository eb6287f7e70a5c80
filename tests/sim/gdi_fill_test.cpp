// Fills with each kind of brush, frames, lines and block transfers, checked pixel by pixel.
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "testhost/desktop/settings.h"

namespace qelvra::test {
namespace {

// Paints on the fixture's white canvas with brushes, lines and block transfers, then reads pixels
// back, singly or by counting a colour in an area. The expected values follow from GDI's half-open
// rectangles, where right and bottom are not painted. Tests that paint several times refill the
// canvas with white where leftovers would upset a count. Brushes selected into the DC are swapped
// out again before they are deleted.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The library's checked-item pattern: light grey where x + y is even, white where odd.
HBITMAP Checkerboard() {
  // Rows are stored top down, 8 pixels each. Both colours have equal red, green and blue, so the
  // channel order of the 32-bit data does not matter.
  COLORREF bits[64];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bits[y * 8 + x] = (x + y) % 2 ? kWhite : RGB(192, 192, 192);
  return CreateBitmap(8, 8, 1, 32, bits);
}

TEST_F(GdiTest, FillRectPaintsTheHalfOpenRectangleWithEachBrushKind) {
  struct Case {
    const char* name;
    HBRUSH brush;
    COLORREF expected;
  };
  HBRUSH solid = CreateSolidBrush(RGB(10, 20, 30));
  // COLORREF is 0x00BBGGRR, so 0x800000 is a blue of 128. FillRect takes a system colour as its
  // index plus one, which keeps index 0 apart from a null brush.
  const Case cases[] = {
      {"solid", solid, RGB(10, 20, 30)},
      {"system brush", GetSysColorBrush(COLOR_HIGHLIGHT), 0x800000},
      {"colour index + 1", static_cast<HBRUSH>(COLOR_3DSHADOW + 1), RGB(128, 128, 128)},
      {"stock", GetStockObject(GRAY_BRUSH), RGB(128, 128, 128)},
  };
  for (const Case& c : cases) {
    Fill(kWhite);
    RECT r{3, 4, 13, 9};
    EXPECT_EQ(FillRect(dc_, &r, c.brush), 1) << c.name;
    // The counted area is larger than the rectangle, so paint that spills to the right or below
    // shows up as well.
    EXPECT_EQ(Count(RECT{0, 0, 20, 20}, c.expected), 10 * 5) << c.name;
    EXPECT_EQ(At(3, 4), c.expected) << c.name;
    EXPECT_EQ(At(12, 8), c.expected) << c.name;
    EXPECT_EQ(At(13, 8), kWhite) << c.name;
    EXPECT_EQ(At(12, 9), kWhite) << c.name;
  }
  DeleteObject(solid);
  RECT r{0, 0, 5, 5};
  // A null brush succeeds without painting, whereas an invalid brush handle makes the call return
  // 0.
  EXPECT_EQ(FillRect(dc_, &r, GetStockObject(NULL_BRUSH)), 1);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(FillRect(dc_, &r, 0x7FFFFFF0), 0);
  EXPECT_EQ(FillRect(0x7FFFFFF0, &r, solid), 0);
}

TEST_F(GdiTest, SystemBrushFollowsAColourChange) {
  // Fetched before the colour changes: the same handle must paint the new colour, and must still
  // be the one returned after the defaults are back.
  HBRUSH menu = GetSysColorBrush(COLOR_MENU);
  testhost::SetSysColor(COLOR_MENU, RGB(1, 2, 3));
  RECT r{0, 0, 2, 2};
  FillRect(dc_, &r, menu);
  EXPECT_EQ(At(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(1, 2, 3));
  testhost::RestoreDefaultSettings();
  EXPECT_EQ(GetSysColorBrush(COLOR_MENU), menu);
  EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(192, 192, 192));
}

TEST_F(GdiTest, PatternBrushIsAlignedToTheDcOriginNotToTheRectangle) {
  HBITMAP pattern = Checkerboard();
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  // Two rectangles that start at odd and even offsets continue one seamless pattern.
  RECT a{3, 5, 10, 12};
  // This rectangle is the telling one. Its corner has 10 + 5 = 15, odd and so white, while a
  // pattern restarted at the rectangle would begin with grey. The corner of a, 3 + 5 = 8, is grey
  // either way.
  RECT b{10, 5, 21, 12};
  FillRect(dc_, &a, brush);
  FillRect(dc_, &b, brush);
  for (int y = 5; y < 12; ++y)
    for (int x = 3; x < 21; ++x)
      ASSERT_EQ(At(x, y), (x + y) % 2 ? kWhite : RGB(192, 192, 192)) << x << "," << y;
  // Moving the brush origin moves the pattern with it.
  SetBrushOrgEx(dc_, 1, 0, nullptr);
  // With the origin at x 1, a pixel takes the pattern's colour from x - 1: (4, 6) reads 3 + 6 = 9,
  // white, and (5, 6) reads 4 + 6 = 10, grey.
  FillRect(dc_, &a, brush);
  EXPECT_EQ(At(4, 6), kWhite);  // grey before the move: 4 + 6 is even
  EXPECT_EQ(At(5, 6), RGB(192, 192, 192));
  DeleteObject(brush);
}

TEST_F(GdiTest, FrameRectLinesAndRectangleStayInsideTheRectangle) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{2, 2, 8, 6};
  FrameRect(dc_, &r, red);
  // The frame is 6 wide and 4 high: two full rows of 6, plus 2 pixels in each side column between
  // them, 16 in all.
  EXPECT_EQ(Count(RECT{0, 0, 10, 10}, RGB(255, 0, 0)), 6 * 2 + 2 * 2);
  EXPECT_EQ(At(4, 4), kWhite);
  EXPECT_EQ(At(7, 5), RGB(255, 0, 0));

  Fill(kWhite);
  MoveToEx(dc_, 0, 10, nullptr);
  LineTo(dc_, 5, 10);  // the end point is not drawn
  EXPECT_EQ(Count(RECT{0, 10, 10, 11}, kBlack), 5);
  EXPECT_EQ(At(5, 10), kWhite);

  Fill(kWhite);
  const HGDIOBJ oldBrush = SelectObject(dc_, red);
  // The outline comes from the DC's black pen and the inside from the selected brush. The last
  // outline pixel is (24, 23), one short of the given right and bottom.
  Rectangle(dc_, 20, 20, 25, 24);
  EXPECT_EQ(At(20, 20), kBlack);
  EXPECT_EQ(At(24, 23), kBlack);
  EXPECT_EQ(At(25, 23), kWhite);
  EXPECT_EQ(At(22, 22), RGB(255, 0, 0));
  // GDI does not delete a brush that is still selected into a DC, so the old one goes back first.
  SelectObject(dc_, oldBrush);
  DeleteObject(red);
}

TEST_F(GdiTest, BitBltCopiesClipsAndCombines) {
  const MemoryCanvas source(4, 4);
  const HDC src = source.dc();
  // Red holds the column and green the row, so a copied pixel tells where it was read from.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(src, x, y, RGB(x * 10, y * 10, 0x0F));

  ASSERT_TRUE(BitBlt(dc_, 10, 20, 4, 4, src, 0, 0, SRCCOPY));
  EXPECT_EQ(At(10, 20), RGB(0, 0, 0x0F));
  EXPECT_EQ(At(13, 23), RGB(30, 30, 0x0F));
  EXPECT_EQ(At(14, 23), kWhite);
  // Reading past the source copies only what exists; negative targets are clipped.
  Fill(kWhite);
  // From (2, 2) only 2 x 2 source pixels remain. Source column 2 falls on target x -1 and is
  // clipped, column 3 lands on x 0, and x 1 would need column 4, which the source lacks.
  ASSERT_TRUE(BitBlt(dc_, -1, 0, 8, 8, src, 2, 2, SRCCOPY));
  EXPECT_EQ(At(0, 0), RGB(30, 20, 0x0F));
  EXPECT_EQ(At(0, 1), RGB(30, 30, 0x0F));
  EXPECT_EQ(At(1, 0), kWhite);

  struct Case {
    DWORD rop;
    COLORREF dst, expected;
  };
  const COLORREF s = RGB(0, 0, 0x0F);  // source pixel (0, 0)
  for (const Case& c :
       {Case{SRCPAINT, 0x00F000, 0x00F000 | s}, Case{SRCAND, 0x0F0F0F, s & 0x0F0F0F},
        Case{SRCINVERT, 0x0000FF, 0x0000FF ^ s}, Case{BLACKNESS, kWhite, kBlack},
        Case{WHITENESS, kBlack, kWhite}}) {
    // The combining codes read the target, so each case sets its own start value. SRCINVERT, for
    // example, gives 0x0000FF ^ 0x0F0000 = 0x0F00FF.
    SetPixel(dc_, 50, 50, c.dst);
    EXPECT_TRUE(BitBlt(dc_, 50, 50, 1, 1, src, 0, 0, c.rop));
    EXPECT_EQ(At(50, 50), c.expected) << std::hex << c.rop;
  }
  HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
  const HGDIOBJ oldBrush = SelectObject(dc_, brush);
  // PATCOPY uses only the selected brush, so a source DC of 0 is accepted here.
  EXPECT_TRUE(BitBlt(dc_, 60, 60, 2, 2, 0, 0, 0, PATCOPY));
  EXPECT_EQ(At(61, 61), RGB(7, 7, 7));
  SelectObject(dc_, oldBrush);
  DeleteObject(brush);
  EXPECT_FALSE(BitBlt(dc_, 0, 0, 1, 1, 0, 0, 0, SRCCOPY));  // a copy needs a source
}

TEST_F(GdiTest, BitBltWithinOneSurfaceHandlesOverlap) {
  for (int x = 0; x < 6; ++x) SetPixel(dc_, x, 0, RGB(x, 0, 0));
  // Source and target overlap by four pixels. Copying left to right in place would spread the red
  // 0 of the first pixel over the whole row; the result must be 0, 1, 2, 3, 4 from x 1 on.
  ASSERT_TRUE(BitBlt(dc_, 1, 0, 5, 1, dc_, 0, 0, SRCCOPY));
  for (int x = 1; x < 6; ++x) EXPECT_EQ(At(x, 0), RGB(x - 1, 0, 0));
}

}  // namespace
}  // namespace qelvra::test
