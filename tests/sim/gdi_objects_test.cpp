// Lifetimes of the stand-in's GDI objects: selection, deletion, GetObject and live counts.
#include <gtest/gtest.h>

#include "backends/sim/gdi/gdi_objects.h"
#include "gdi_fixture.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"

namespace qelvra::test {
namespace {

using testhost::LiveCount;
using testhost::ObjectKind;

// Checks how the simulated GDI tracks its objects: which bitmap, brush, pen or font a DC holds,
// when deletion is refused, what GetObject reports, and when window surfaces come and go. The
// tests share the fixture's dc_, a memory DC with bitmap_ selected, and make further DCs and
// objects around it. The usual order is to select, keep the returned handle, select it back and
// only then delete, because an object still held by a DC can't be deleted. Live counts include the
// fixture's own objects, so expected numbers allow for them.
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
  // Selecting the default back returns bm and frees it, so the DeleteObject below succeeds.
  EXPECT_EQ(SelectObject(dc, first), bm);
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

// What a window shows is kept between its DCs, and goes with the window: a program that makes
// and destroys forms holds no more surfaces than it has windows drawn on.
TEST_F(GdiTest, AWindowsSurfaceGoesWithTheWindow) {
  ReleaseDC(0, GetDC(0));  // the screen's surface stays
  // Taken after a screen DC has been opened, so the screen's surface is already in the baseline
  // and can't be mistaken for a window's.
  const std::size_t before = sim::gdi::WindowSurfaceCount();
  for (int i = 0; i < 3; ++i) {
    const HWND parent = testhost::CreateTestWindow({});
    const HWND child = testhost::CreateTestWindow({.parent = parent, .rect = {0, 0, 50, 50}});
    // Getting a DC is enough to make a surface, and releasing it doesn't drop it: parent and child
    // add two to the baseline.
    for (const HWND w : {parent, child}) ReleaseDC(w, GetDC(w));
    EXPECT_EQ(sim::gdi::WindowSurfaceCount(), before + 2);
    testhost::DestroyWindow(parent);  // and its child with it
    EXPECT_EQ(sim::gdi::WindowSurfaceCount(), before);
  }
  // A handle that outlived its window draws on nothing and keeps nothing.
  const HWND gone = testhost::CreateTestWindow({});
  testhost::DestroyWindow(gone);
  EXPECT_EQ(GetDC(gone), 0);
  EXPECT_EQ(sim::gdi::WindowSurfaceCount(), before);
}

// Gives -1 when GetObject fills nothing in, a value that matches neither 1 nor 32, so a bad handle
// shows up as a failed comparison.
int BitsPerPixel(HBITMAP bm) {
  BITMAP info{};
  return GetObject(bm, sizeof info, &info) > 0 ? info.bmBitsPixel : -1;
}

TEST_F(GdiTest, ACompatibleBitmapHasTheFormatOfWhatItsDcDrawsOn) {
  const HDC screen = GetDC(0);
  // Nothing is selected into this one, so it still holds its 1 x 1 monochrome default and bitmaps
  // compatible with it get 1 bit per pixel.
  const HDC fresh = CreateCompatibleDC(0);
  const HDC mono = CreateCompatibleDC(0);
  const HBITMAP monoBitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  const HGDIOBJ oldMono = SelectObject(mono, monoBitmap);
  const struct {
    const char* dc;
    HDC hdc;
    int bits;
  } cases[] = {
      {"the screen", screen, 32},
      {"a memory DC holding a colour bitmap", dc_, 32},
      {"a fresh memory DC (its 1 x 1 default)", fresh, 1},
      {"a memory DC holding a 1-bit bitmap", mono, 1},
  };
  for (const auto& c : cases) {
    const HBITMAP bm = CreateCompatibleBitmap(c.hdc, 6, 4);
    EXPECT_EQ(BitsPerPixel(bm), c.bits) << c.dc;
    EXPECT_TRUE(DeleteObject(bm));
  }
  EXPECT_EQ(BitsPerPixel(monoBitmap), 1);
  BITMAP info{};
  ASSERT_GT(GetObject(monoBitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidthBytes, 2);  // rows padded to 16 bits
  SelectObject(mono, oldMono);
  DeleteObject(monoBitmap);
  DeleteDC(mono);
  DeleteDC(fresh);
  ReleaseDC(0, screen);
}

TEST_F(GdiTest, AMonochromeBitmapHoldsBlackAndWhiteAndConvertsWhenCopied) {
  const HDC mono = CreateCompatibleDC(0);
  // The DC still holds its 1-bit default here, so the compatible bitmap is monochrome; made from
  // dc_ it would have 32 bits.
  const HBITMAP bm = CreateCompatibleBitmap(mono, 4, 1);
  const HGDIOBJ old = SelectObject(mono, bm);
  // Drawn colours come back as the nearer of black and white.
  SetPixel(mono, 0, 0, RGB(200, 190, 180));
  SetPixel(mono, 1, 0, RGB(90, 20, 60));
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));

  // Colour to monochrome: the source's background colour turns white, the rest black.
  Fill(RGB(255, 255, 255));
  SetPixel(dc_, 0, 0, RGB(0, 128, 0));
  // Nearly white, yet it must come out black: the copy compares with the background colour and
  // doesn't round to the nearer of black and white as SetPixel does.
  SetPixel(dc_, 1, 0, RGB(250, 250, 250));
  SetPixel(dc_, 2, 0, RGB(0, 128, 0));
  SetBkColor(dc_, RGB(0, 128, 0));
  ASSERT_TRUE(BitBlt(mono, 0, 0, 4, 1, dc_, 0, 0, SRCCOPY));
  SetBkColor(dc_, RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mono, 2, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 3, 0), RGB(0, 0, 0));

  // Monochrome to colour: black takes the destination's text colour, white its background.
  SetTextColor(dc_, RGB(255, 0, 0));
  SetBkColor(dc_, RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(dc_, 10, 0, 4, 1, mono, 0, 0, SRCCOPY));
  // Pixel 0 of the monochrome bitmap is white and becomes the blue background; pixel 1 is black
  // and becomes the red text colour.
  EXPECT_EQ(At(10, 0), RGB(0, 0, 255));
  EXPECT_EQ(At(11, 0), RGB(255, 0, 0));
  SelectObject(mono, old);
  DeleteObject(bm);
  DeleteDC(mono);
}

TEST_F(GdiTest, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  const HGDIOBJ stockBrush = SelectObject(dc_, red);
  EXPECT_EQ(stockBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc_, blue), red);
  // Putting the stock brush and pen back leaves red, blue and pen unheld, which the deletions at
  // the end need.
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
  // Both are still selected, so deletion fails and changes nothing: the font count stays at 1 and
  // the handles can be deleted once replaced.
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
  // bitmap_ is already held by the fixture's dc_, so selecting it into a second DC gives 0.
  EXPECT_EQ(SelectObject(other, bitmap_), 0);
  EXPECT_TRUE(DeleteDC(other));
}

TEST_F(GdiTest, StockAndSystemObjectsAreNeitherCountedNorDeleted) {
  HBRUSH sys = GetSysColorBrush(COLOR_MENU);
  EXPECT_EQ(GetSysColorBrush(COLOR_MENU), sys);
  // Deleting a system or stock brush reports success but does nothing, so callers may treat such
  // handles like their own.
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
  // Copies six characters and no terminator; the name ends at the zeros the record starts with.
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
  testhost::WindowOptions options;
  options.rect = RECT{10, 10, 110, 60};
  HWND hwnd = testhost::CreateTestWindow(options);
  HDC dc = GetDC(hwnd);
  ASSERT_NE(dc, 0);
  // The window is 100 x 50 (110 - 10 by 60 - 10), so 99, 49 is its last pixel and x = 100 lies
  // just outside.
  EXPECT_EQ(GetPixel(dc, 99, 49), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetPixel(dc, 100, 0), CLR_INVALID);
  SetPixel(dc, 5, 5, RGB(9, 8, 7));
  EXPECT_EQ(SelectObject(dc, bitmap_), 0);  // window DCs hold no bitmap
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
  HDC again = GetDC(hwnd);
  EXPECT_EQ(GetPixel(again, 5, 5), RGB(9, 8, 7));  // what the window shows stays
  EXPECT_EQ(ReleaseDC(hwnd, again), 1);
  EXPECT_EQ(ReleaseDC(hwnd, again), 0);
  testhost::DestroyWindow(hwnd);
  EXPECT_EQ(GetDC(hwnd), 0);
}

TEST_F(GdiTest, ResetDesktopForgetsEveryObject) {
  HBRUSH b = CreateSolidBrush(0);
  HDC dc = CreateCompatibleDC(0);
  testhost::ResetDesktop();
  // These counts come before SetUp, which makes a DC again; the reset has dropped the fixture's DC
  // along with this test's.
  EXPECT_EQ(LiveCount(ObjectKind::Brush), 0);
  EXPECT_EQ(LiveCount(ObjectKind::DC), 0);
  EXPECT_FALSE(DeleteObject(b));
  EXPECT_FALSE(DeleteDC(dc));
  SetUp();  // TearDown releases the fixture's own objects
}

}  // namespace
}  // namespace qelvra::test
