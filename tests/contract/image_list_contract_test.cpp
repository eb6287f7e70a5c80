// Image lists as the library draws an entry's picture from one: a strip added under a mask
// colour gives an image per width, ImageList_GetIcon makes a new icon on each call that the
// caller destroys, and DrawState paints such an icon where asked, the mask colour left out.
#include <functional>
#include <vector>

#include "tests/contract/contract_fixture.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {
namespace {

constexpr COLORREF kMaskColour = RGB(255, 0, 255);
constexpr COLORREF kBody = RGB(0, 128, 0);
constexpr COLORREF kBackground = RGB(255, 255, 255);

// Compatible with the screen: a bitmap compatible with a fresh memory DC is monochrome.
HBITMAP ScreenBitmap(int width, int height) {
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(0, screen);
  return bitmap;
}

// A list of 16 x 16 images from a strip of two: each green, its top left pixel the mask colour.
HIMAGELIST MakeList() {
  const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP strip = ScreenBitmap(32, 16);
  const HGDIOBJ old = SelectObject(dc, strip);
  const HBRUSH body = CreateSolidBrush(kBody);
  RECT all{0, 0, 32, 16};
  FillRect(dc, &all, body);
  SetPixel(dc, 0, 0, kMaskColour);
  SetPixel(dc, 16, 0, kMaskColour);
  SelectObject(dc, old);
  ImageList_AddMasked(list, strip, kMaskColour);
  DeleteObject(body);
  DeleteObject(strip);
  DeleteDC(dc);
  return list;
}

using ImageListContract = ContractTest;

TEST_F(ImageListContract, IconsFromAStrip) {
  const HIMAGELIST list = MakeList();
  ASSERT_NE(list, 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2) << "one image per width of the strip";

  const HICON a = ImageList_GetIcon(list, 1, ILD_NORMAL);
  const HICON b = ImageList_GetIcon(list, 1, ILD_NORMAL);
  ASSERT_NE(a, 0);
  EXPECT_NE(a, b) << "each call makes a new icon";
  EXPECT_EQ(ImageList_GetIcon(list, 2, ILD_NORMAL), 0) << "no image beyond the list";

  // Drawn at its size on white: the body where it is, the masked pixel left white.
  const MemoryCanvas canvas(40, 40, kBackground);
  const HDC dc = canvas.dc();
  EXPECT_TRUE(
      DrawState(dc, 0, nullptr, static_cast<LPARAM>(a), 0, 10, 10, 16, 16, DST_ICON | DSS_NORMAL));
  EXPECT_EQ(GetPixel(dc, 10, 10), kBackground) << "the mask colour is left out";
  EXPECT_EQ(GetPixel(dc, 11, 10), kBody);
  EXPECT_EQ(GetPixel(dc, 25, 25), kBody);
  EXPECT_EQ(GetPixel(dc, 26, 26), kBackground) << "nothing beyond the icon's size";

  EXPECT_TRUE(DestroyIcon(a));
  EXPECT_TRUE(DestroyIcon(b));
  EXPECT_TRUE(ImageList_Destroy(list));
}

}  // namespace
}  // namespace qelvra::test
