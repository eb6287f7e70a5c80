// Image lists, icons, DrawState's disabled look and the image-list host object.
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "qelvra10/platform/automation_error.h"
#include "testhost/app/image_list_object.h"
#include "testhost/assets/demo_icons.h"

namespace qelvra::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A strip of two 4 x 4 images: image 0 a red square with a magenta (transparent) corner and
// a white centre pixel, image 1 all blue.
HBITMAP TwoImageStrip() {
  COLORREF bits[8 * 4];
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) bits[y * 8 + x] = x < 4 ? kRed : RGB(0, 0, 255);
  bits[0] = kMask;
  bits[1 * 8 + 1] = kWhite;
  return CreateBitmap(8, 4, 1, 32, bits);
}

class ImageTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    list_ = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 0);
    HBITMAP strip = TwoImageStrip();
    ASSERT_EQ(ImageList_AddMasked(list_, strip, kMask), 0);
    DeleteObject(strip);
    Fill(RGB(0, 128, 0));
  }
  void TearDown() override {
    ImageList_Destroy(list_);
    GdiTest::TearDown();
  }
  HIMAGELIST list_ = 0;
};

TEST_F(ImageTest, ListKeepsImagesOfTheStripAndDrawsThemTransparently) {
  EXPECT_EQ(ImageList_GetImageCount(list_), 2);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list_, &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 4);
  for (UINT style : {ILD_TRANSPARENT, ILD_NORMAL}) {
    Fill(RGB(0, 128, 0));
    ASSERT_TRUE(ImageList_Draw(list_, 0, dc_, 10, 10, style));
    EXPECT_EQ(At(10, 10), RGB(0, 128, 0)) << "mask colour shows the background";
    EXPECT_EQ(At(11, 10), kRed);
    EXPECT_EQ(At(11, 11), kWhite);
    EXPECT_EQ(At(14, 10), RGB(0, 128, 0)) << "drawn at the list's own size";
  }
  ASSERT_TRUE(ImageList_Draw(list_, 1, dc_, 20, 10, ILD_TRANSPARENT));
  EXPECT_EQ(At(20, 10), RGB(0, 0, 255));
  // Indexes outside the list, including the -1 of "no tick", draw nothing.
  EXPECT_FALSE(ImageList_Draw(list_, 2, dc_, 0, 0, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_Draw(list_, -1, dc_, 0, 0, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_Draw(0x7FFFFFF0, 0, dc_, 0, 0, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_GetIconSize(0x7FFFFFF0, &cx, &cy));
  EXPECT_FALSE(ImageList_Draw(list_, 0, 0, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::ImageList), 1);
}

TEST_F(ImageTest, GetIconMakesANewIconTheCallerDestroys) {
  HICON a = ImageList_GetIcon(list_, 0, ILD_NORMAL);
  HICON b = ImageList_GetIcon(list_, 0, ILD_NORMAL);
  ASSERT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Icon), 2);
  ASSERT_TRUE(DrawIcon(dc_, 30, 30, a));
  EXPECT_EQ(At(30, 30), RGB(0, 128, 0));
  EXPECT_EQ(At(31, 30), kRed);
  EXPECT_TRUE(DestroyIcon(a));
  EXPECT_TRUE(DestroyIcon(b));
  EXPECT_FALSE(DestroyIcon(b));
  EXPECT_EQ(ImageList_GetIcon(list_, 5, ILD_NORMAL), 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Icon), 0);
}

TEST_F(ImageTest, DisabledIconIsEmbossedHighlightOffsetThenShadowInPlace) {
  HICON icon = ImageList_GetIcon(list_, 0, ILD_NORMAL);
  Fill(GetSysColor(COLOR_MENU));
  ASSERT_TRUE(DrawState(dc_, 0, nullptr, icon, 0, 10, 10, 16, 16, DST_ICON | DSS_DISABLED));
  DestroyIcon(icon);
  const COLORREF face = GetSysColor(COLOR_MENU);
  const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
  const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
  // The 4 x 4 image is stretched to 16 x 16: each source pixel covers 4 x 4.
  EXPECT_EQ(At(20, 20), shadow);  // red body in the shadow colour, in place
  EXPECT_EQ(At(10, 10), face);    // the transparent corner stays clear
  EXPECT_EQ(At(26, 26), light);   // the highlight copy shows one pixel right and down
  EXPECT_EQ(At(26, 14), light);   // ... along the right edge
  // The white pixel drops out of the shape: a hole in both copies, the highlight showing
  // through where only the shadow's hole is.
  EXPECT_EQ(At(15, 15), face);
  EXPECT_EQ(At(14, 17), light);
  EXPECT_EQ(Count(RECT{0, 0, kWidth, kHeight}, kRed), 0);
  EXPECT_FALSE(DrawState(dc_, 0, nullptr, 0x7FFFFFF0, 0, 0, 0, 0, 0, DST_ICON | DSS_DISABLED));
}

TEST_F(ImageTest, DrawStateNormalAndNaturalSize) {
  HICON icon = ImageList_GetIcon(list_, 1, ILD_NORMAL);
  ASSERT_TRUE(DrawState(dc_, 0, nullptr, icon, 0, 50, 50, 0, 0, DST_ICON));
  DestroyIcon(icon);
  EXPECT_EQ(Count(RECT{40, 40, 70, 70}, RGB(0, 0, 255)), 16);
}

TEST_F(ImageTest, ListWithoutMaskDrawsEveryPixel) {
  HIMAGELIST plain = ImageList_Create(4, 4, ILC_COLOR32, 1, 0);
  HBITMAP strip = TwoImageStrip();
  EXPECT_EQ(ImageList_AddMasked(plain, strip, kMask), 0);
  DeleteObject(strip);
  ImageList_Draw(plain, 0, dc_, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(At(0, 0), kMask);
  ImageList_Destroy(plain);
}

TEST_F(ImageTest, HostObjectOffersListImagesDrawAndTheHandle) {
  HIMAGELIST himl = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 0);
  HBITMAP strip = TwoImageStrip();
  ImageList_AddMasked(himl, strip, kMask);
  DeleteObject(strip);
  {
    auto object = testhost::CreateImageListObject(himl);
    EXPECT_EQ(ole::CLng(ole::GetProperty(*object, u"hImageList")), himl);
    auto images = ole::GetProperty(*object, u"listimages").AsObject();
    ASSERT_TRUE(images);
    EXPECT_EQ(ole::CLng(ole::GetProperty(*images, u"Count")), 2);
    ole::Variant two[] = {ole::Variant(Long{2})};
    auto second = ole::GetProperty(*images, u"Item", two).AsObject();
    ole::Variant drawArgs[] = {ole::Variant(dc_), ole::Variant(Long{40}), ole::Variant(Long{5}),
                               ole::Variant(Long{1})};
    ole::CallMethod(*second, u"Draw", drawArgs);
    EXPECT_EQ(At(40, 5), RGB(0, 0, 255));
    // The library's probe: item 1 drawn on DC 0 does nothing and raises nothing.
    ole::Variant one[] = {ole::Variant(Long{1})};
    auto first = ole::GetProperty(*object, u"ListImages", one).AsObject();
    ole::Variant probe[] = {ole::Variant(Long{0}), ole::Variant(Long{0}), ole::Variant(Long{0}),
                            ole::Variant(Long{1})};
    EXPECT_NO_THROW(ole::CallMethod(*first, u"Draw", probe));
    ole::Variant three[] = {ole::Variant(Long{3})};
    try {
      ole::GetProperty(*images, u"Item", three);
      ADD_FAILURE() << "no error for an index past the end";
    } catch (const ole::AutomationError& e) {
      EXPECT_EQ(e.Number(), 35600);
    }
    EXPECT_THROW(ole::GetProperty(*object, u"NoSuchMember"), ole::AutomationError);
  }
  // The object owned the list.
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::ImageList), 1);  // the fixture's own
  EXPECT_FALSE(ImageList_Destroy(himl));
}

TEST_F(GdiTest, DemoIconsFillSixteenPixelImagesOverTheMaskColour) {
  HIMAGELIST himl = testhost::MakeDemoImageList();
  EXPECT_EQ(ImageList_GetImageCount(himl), testhost::kDemoIconCount);
  for (int i = 0; i < testhost::kDemoIconCount; ++i) {
    Fill(kWhite);
    ImageList_Draw(himl, i, dc_, 0, 0, ILD_TRANSPARENT);
    const int white = Count(RECT{0, 0, 16, 16}, kWhite);
    EXPECT_LT(white, 256 - 10) << "icon " << i << " is nearly empty";
    EXPECT_EQ(Count(RECT{0, 0, 16, 16}, kMask), 0) << "icon " << i;
  }
  ImageList_Destroy(himl);
}

}  // namespace
}  // namespace qelvra::test
