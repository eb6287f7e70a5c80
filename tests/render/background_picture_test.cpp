// The background picture: held by the control's picture box, whose DC and the bitmap's size
// become the tile; anything without a drawable tile leaves no picture.
#include <filesystem>
#include <fstream>
#include <string>

#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "render_fixture.h"
#include "testhost/app/control_site.h"
#include "testhost/app/image_list_object.h"
#include "testhost/app/picture.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/user/png.h"

namespace qelvra::test {
namespace {

// ctest runs test programs side by side (two builds may run at once too), so each file is
// named after its test and process.
std::string TempPngPath(const char* name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = std::to_string(GetCurrentProcessId()) + "_";
  if (test) prefix += std::string(test->name()) + "_";
  return (std::filesystem::path(::testing::TempDir()) / (prefix + name)).string();
}

class BackgroundPictureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    site_ = std::make_shared<testhost::ControlSite>();
    box_ = testhost::CreatePictureBox();
    ole::SetProperty(*box_, u"AutoSize", ole::Variant(true));  // as the control's form has it
    site_->SetPicTest(box_);
    C().SetSite(site_);
  }
  void TearDown() override {
    EndControl();
    site_.reset();
    box_.reset();
    RenderTest::TearDown();
  }
  // A picture of a w x h bitmap whose top-left pixel is red (a colour bitmap: one compatible
  // with a fresh memory DC would be monochrome on the platform).
  static std::shared_ptr<ole::IDispatchObject> Picture(int w, int h) {
    const HDC screen = GetDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(0, screen);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    return testhost::CreatePictureFromBitmap(bitmap);
  }
  HDC BoxDC() const { return ole::CLng(ole::GetProperty(*box_, u"hDC")); }
  void ExpectNoPicture() const {
    EXPECT_EQ(Internals(*control_).Render().m_hPicDC, 0);
    EXPECT_EQ(Internals(*control_).Render().m_lPicWidth, 0);
    EXPECT_EQ(Internals(*control_).Render().m_lPicHeight, 0);
  }

  std::shared_ptr<testhost::ControlSite> site_;
  std::shared_ptr<ole::IDispatchObject> box_;
};

TEST_F(BackgroundPictureTest, APictureBecomesTheTileHeldAtTheBoxOrigin) {
  const auto picture = Picture(20, 10);
  C().SetBackgroundPicture(picture);
  EXPECT_EQ(R().m_hPicDC, BoxDC());
  EXPECT_EQ(R().m_lPicWidth, 20);
  EXPECT_EQ(R().m_lPicHeight, 10);
  EXPECT_EQ(GetPixel(R().m_hPicDC, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(C().BackgroundPicture(), picture);

  C().ClearBackgroundPicture();
  ExpectNoPicture();
  EXPECT_EQ(C().BackgroundPicture(), nullptr);
}

TEST_F(BackgroundPictureTest, APictureLoadedFromAPngFileIsTheTilePixelForPixel) {
  // A 6 x 4 picture with a different colour in every pixel.
  sim::Pixels pixels{6, 4, {}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) pixels.data.push_back(RGB(40 * x, 60 * y, 255 - 10 * (x + y)));
  const std::string path = TempPngPath("background_tile.png");
  ASSERT_TRUE(testhost::SavePng(pixels, path));
  const auto picture = testhost::LoadPicture(path);
  std::filesystem::remove(path);
  EXPECT_EQ(ole::CLng(ole::GetProperty(*picture, u"Width")), 159);  // HIMETRIC: 6 * 2540 / 96
  EXPECT_EQ(ole::CLng(ole::GetProperty(*picture, u"Height")), 106);

  C().SetBackgroundPicture(picture);
  ASSERT_EQ(R().m_lPicWidth, 6);
  ASSERT_EQ(R().m_lPicHeight, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(GetPixel(R().m_hPicDC, x, y), pixels.At(x, y)) << x << "," << y;
}

TEST_F(BackgroundPictureTest, LoadPictureRefusesAMissingFileAndOneThatIsNoPng) {
  const std::string notPng = TempPngPath("not_a_picture.png");
  std::ofstream(notPng) << "not a picture";
  const int bitmaps = testhost::LiveCount(testhost::ObjectKind::Bitmap);
  const struct {
    std::string path;
    Long error;
  } cases[] = {{TempPngPath("no_such_picture.png"), 53}, {notPng, 481}};
  for (const auto& c : cases) {
    try {
      testhost::LoadPicture(c.path);
      ADD_FAILURE() << c.path;
    } catch (const ole::AutomationError& e) {
      EXPECT_EQ(e.Number(), c.error) << c.path;
    }
  }
  std::filesystem::remove(notPng);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Bitmap), bitmaps);
}

TEST_F(BackgroundPictureTest, NothingOrARefusedPictureLeavesNone) {
  C().SetBackgroundPicture(Picture(8, 8));
  C().SetBackgroundPicture(nullptr);
  ExpectNoPicture();
  EXPECT_EQ(C().BackgroundPicture(), nullptr);

  // The box refuses an object that is not a picture; the menus then show none.
  C().SetBackgroundPicture(Picture(8, 8));
  const HIMAGELIST list = testhost::MakeDemoImageList();
  C().SetBackgroundPicture(testhost::CreateImageListObject(list));
  ExpectNoPicture();
}

TEST_F(BackgroundPictureTest, APictureThatIsNoBitmapLeavesNone) {
  // An icon picture: the box takes it, but it has no bitmap to give a tile size.
  const HIMAGELIST list = testhost::MakeDemoImageList();
  const HICON icon = ImageList_GetIcon(list, testhost::kIconOpen, ILD_NORMAL);
  ASSERT_NE(icon, 0);
  const auto picture = std::make_shared<TestObject>();
  picture->DefineProperty(u"Type", [](auto) { return ole::Variant(Long{3}); });
  picture->DefineProperty(u"Handle", [icon](auto) { return ole::Variant(Long{icon}); });

  C().SetBackgroundPicture(Picture(8, 8));
  C().SetBackgroundPicture(AsDispatch(picture));
  ExpectNoPicture();
  EXPECT_EQ(C().BackgroundPicture(), nullptr);
  DestroyIcon(icon);
  ImageList_Destroy(list);
}

TEST_F(BackgroundPictureTest, WithoutAPictureBoxThereIsNoPicture) {
  site_->SetPicTest(nullptr);
  C().SetBackgroundPicture(Picture(8, 8));
  ExpectNoPicture();
  EXPECT_EQ(C().BackgroundPicture(), nullptr);
  EXPECT_NO_THROW(C().ClearBackgroundPicture());
  C().SetSite(nullptr);
  C().SetBackgroundPicture(Picture(8, 8));
  ExpectNoPicture();
}

}  // namespace
}  // namespace qelvra::test
