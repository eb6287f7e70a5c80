// The library's bitmap resources and LR_LOADMAP3DCOLORS.
#include <gtest/gtest.h>

#include "backends/sim/core/library.h"
#include "gdi_fixture.h"
#include "qelvra10/resources/bitmaps.h"
#include "testhost/desktop/settings.h"

namespace qelvra::test {
namespace {

// Loads the library's bitmaps by resource id and checks their sizes, the requests that must fail,
// and the recolouring done by LR_LOADMAP3DCOLORS. The colour tests set system colours first, load,
// then select the bitmap into a memory DC and read it back pixel by pixel. Before deleting, they
// select the DC's old bitmap again, since a held bitmap can't be deleted.
TEST_F(GdiTest, ResourcesHaveTheirSizesAndUnknownOnesFail) {
  struct Case {
    Long id;
    int width, height;
  };
  for (Case c : {Case{48, 32, 32}, Case{49, 8, 8}, Case{30000, 16, 15}}) {
    HBITMAP bm = LoadImage(sim::LibraryInstance(), c.id, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    ASSERT_NE(bm, 0) << c.id;
    BITMAP info;
    ASSERT_GT(GetObject(bm, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, c.width) << c.id;
    EXPECT_EQ(info.bmHeight, c.height) << c.id;
    EXPECT_TRUE(DeleteObject(bm));
  }
  EXPECT_EQ(LoadImage(sim::LibraryInstance(), 50, IMAGE_BITMAP, 0, 0, 0), 0);
  EXPECT_EQ(LoadImage(0x12340000, 49, IMAGE_BITMAP, 0, 0, 0), 0);  // another module
  // The id exists, but as a bitmap and not as an icon.
  EXPECT_EQ(LoadImage(sim::LibraryInstance(), 49, IMAGE_ICON, 0, 0, 0), 0);
}

TEST_F(GdiTest, CheckerboardMapsItsLightGreyToTheUsers3DFace) {
  testhost::SetSysColor(COLOR_3DFACE, RGB(10, 20, 30));
  HBITMAP mapped = LoadImage(sim::LibraryInstance(), qelvra::kCheckedPatternId, IMAGE_BITMAP, 0, 0,
                             LR_LOADMAP3DCOLORS);
  HBITMAP plain = LoadImage(sim::LibraryInstance(), qelvra::kCheckedPatternId, IMAGE_BITMAP, 0, 0,
                            LR_DEFAULTCOLOR);
  HDC mem = CreateCompatibleDC(dc_);
  const HGDIOBJ old = SelectObject(mem, mapped);
  // Squares with an even x + y were light grey and take the face colour: 0, 0 gives 10, 20, 30 and
  // 1, 0 stays white.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(GetPixel(mem, x, y), (x + y) % 2 ? RGB(255, 255, 255) : RGB(10, 20, 30));
  SelectObject(mem, plain);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(192, 192, 192));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(mapped);
  DeleteObject(plain);
}

TEST_F(GdiTest, DesignPictureMapsEveryResourceGrey) {
  const auto stored = qelvra::ResourceBitmap(qelvra::kDesignBitmapId);
  ASSERT_TRUE(stored);
  // Three different replacement colours, so a grey mapped to the wrong system colour is caught.
  testhost::SetSysColor(COLOR_3DFACE, RGB(1, 1, 1));
  testhost::SetSysColor(COLOR_3DSHADOW, RGB(2, 2, 2));
  testhost::SetSysColor(COLOR_3DLIGHT, RGB(3, 3, 3));
  HBITMAP bm = LoadImage(sim::LibraryInstance(), qelvra::kDesignBitmapId, IMAGE_BITMAP, 0, 0,
                         LR_LOADMAP3DCOLORS);
  HDC mem = CreateCompatibleDC(dc_);
  const HGDIOBJ old = SelectObject(mem, bm);
  int mapped = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const COLORREF was = stored->At(x, y), now = GetPixel(mem, x, y);
      if (was == RGB(192, 192, 192))
        ASSERT_EQ(now, RGB(1, 1, 1));
      else if (was == RGB(128, 128, 128))
        ASSERT_EQ(now, RGB(2, 2, 2));
      else if (was == RGB(223, 223, 223))
        ASSERT_EQ(now, RGB(3, 3, 3));
      else
        ASSERT_EQ(now, was);
      mapped += now != was;
    }
  // Guards against an empty pass: a picture without any of the three greys would satisfy the loop
  // too.
  EXPECT_GT(mapped, 100);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
}

}  // namespace
}  // namespace qelvra::test
