// The host's picture objects and the picture box that holds the background picture, and PNG
// files of DCs and bitmaps, on each backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/win_gdi.h"
#include "testhost/app/picture.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/png.h"
#include "tests/support/desktop_test.h"
#include "tests/support/memory_canvas.h"

namespace {

// ctest runs several programs at once (and two builds may run at once), so each test writes
// its files under a name of its own: two writers of one file race.
std::string TempPath(const char* name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = "qelvra_";
  if (test) prefix += std::string(test->test_suite_name()) + "_" + test->name() + "_";
  return (std::filesystem::temp_directory_path() / (prefix + name)).string();
}

class PictureTest : public qelvra::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    canvas_.emplace(kWidth, kHeight);
    dc_ = canvas_->dc();
    bitmap_ = canvas_->bitmap();
  }
  void TearDown() override {
    canvas_.reset();
    DesktopTest::TearDown();
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  static constexpr int kWidth = 120;
  static constexpr int kHeight = 80;
  std::optional<qelvra::test::MemoryCanvas> canvas_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;

  // A 20 x 10 PNG: red left half, blue right half, one green pixel at (3, 2).
  std::string MakePng() {
    sim::Pixels p{20, 10, std::vector<COLORREF>(200)};
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) p.data[y * 20 + x] = x < 10 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    p.data[2 * 20 + 3] = RGB(0, 255, 0);
    const std::string path = TempPath("gdi_picture_test.png");
    EXPECT_TRUE(testhost::SavePng(p, path));
    return path;
  }
};

TEST_F(PictureTest, PngRoundTripsThroughDcsAndBitmaps) {
  SetPixel(dc_, 7, 3, RGB(12, 34, 56));
  const std::string path = TempPath("gdi_roundtrip.png");
  ASSERT_TRUE(testhost::SavePng(dc_, path));
  const auto back = testhost::LoadPngPixels(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, kWidth);
  EXPECT_EQ(back->height, kHeight);
  EXPECT_EQ(back->At(7, 3), RGB(12, 34, 56));
  EXPECT_EQ(*back, *testhost::ReadPixels(bitmap_));
  EXPECT_FALSE(testhost::SavePng(0x7FFFFFF0, path));
  EXPECT_FALSE(testhost::LoadPngPixels(TempPath("no_such_file.png")));
}

TEST_F(PictureTest, LoadedPictureHasItsBitmapAndHimetricSize) {
  auto picture = testhost::LoadPicture(MakePng());
  EXPECT_EQ(ole::CLng(ole::GetProperty(*picture, u"Type")), 1);
  EXPECT_EQ(ole::CLng(ole::GetProperty(*picture, u"Width")), 529);  // 20 * 2540 / 96
  EXPECT_EQ(ole::CLng(ole::GetProperty(*picture, u"Height")), 265);
  const HBITMAP handle = ole::CLng(ole::GetProperty(*picture, u"Handle"));
  BITMAP bm;
  ASSERT_GT(GetObject(handle, sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 20);
  EXPECT_EQ(bm.bmHeight, 10);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Bitmap), 2);
  picture.reset();  // the picture owns its bitmap
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Bitmap), 1);

  for (const char* missing : {"no_such_picture.png"}) {
    try {
      testhost::LoadPicture(TempPath(missing));
      ADD_FAILURE();
    } catch (const ole::AutomationError& e) {
      EXPECT_EQ(e.Number(), 53);
    }
  }
  const std::string notPng = TempPath("gdi_not_a_picture.png");
  std::FILE* f = std::fopen(notPng.c_str(), "w");
  std::fputs("not a picture", f);
  std::fclose(f);
  try {
    testhost::LoadPicture(notPng);
    ADD_FAILURE();
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), 481);
  }
}

TEST_F(PictureTest, PictureBoxGrowsToThePictureAndKeepsItInItsOwnDc) {
  auto box = testhost::CreatePictureBox();
  auto picture = testhost::LoadPicture(MakePng());
  EXPECT_FALSE(ole::GetProperty(*box, u"Picture").AsObject());
  ole::SetProperty(*box, u"Picture", ole::Variant(picture));
  EXPECT_EQ(ole::GetProperty(*box, u"Picture").AsObject(), picture);
  EXPECT_EQ(ole::CLng(ole::GetProperty(*box, u"ScaleWidth")), 20 * 15);  // twips
  EXPECT_EQ(ole::CLng(ole::GetProperty(*box, u"Height")), 10 * 15);
  ole::SetProperty(*box, u"ScaleMode", ole::Variant(Long{3}));
  EXPECT_EQ(ole::CLng(ole::GetProperty(*box, u"ScaleWidth")), 20);
  EXPECT_EQ(ole::CLng(ole::GetProperty(*box, u"ScaleHeight")), 10);

  // What the background tiling copies from: the box's DC holds the picture at (0, 0).
  const HDC boxDc = ole::CLng(ole::GetProperty(*box, u"hDC"));
  ASSERT_TRUE(BitBlt(dc_, 0, 0, 20, 10, boxDc, 0, 0, SRCCOPY));
  EXPECT_EQ(At(3, 2), RGB(0, 255, 0));
  EXPECT_EQ(At(15, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(boxDc, 20, 0), CLR_INVALID);

  // Nothing clears it; a value that is no picture fails and leaves it as it was.
  ole::SetProperty(*box, u"Picture", ole::Variant(std::shared_ptr<ole::IDispatchObject>()));
  EXPECT_FALSE(ole::GetProperty(*box, u"Picture").AsObject());
  EXPECT_THROW(ole::SetProperty(*box, u"Picture", ole::Variant(Long{5})), ole::AutomationError);
  EXPECT_THROW(ole::SetProperty(*box, u"Picture", ole::Variant(box)), ole::AutomationError);
  EXPECT_FALSE(ole::GetProperty(*box, u"Picture").AsObject());
  picture.reset();
  box.reset();
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::DC), 1);  // the fixture's
}

}  // namespace
