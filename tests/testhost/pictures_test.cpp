// The test host's pictures on each backend: PNG files written and read back whole, files that
// are no PNG refused, and pictures of the screen and of a window the size they should be.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "qelvra10/platform/win_gdi.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/png.h"
#include "testhost/user/screen_shot.h"
#include "tests/support/desktop_test.h"

namespace {

namespace fs = std::filesystem;

class PicturesTest : public qelvra::test::DesktopTest {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    DesktopTest::TearDown();
  }
  std::string File(const std::string& name) {
    fs::create_directories(dir_);
    return (dir_ / name).string();
  }

 private:
  fs::path dir_ = fs::temp_directory_path() /
                  ("qelvra_pictures_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(PicturesTest, PngKeepsEveryPixel) {
  // Odd sizes catch row padding; the colours catch swapped channels.
  sim::Pixels pixels{7, 3, {}};
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),    RGB(255, 255, 255),
                              RGB(0, 0, 0),   RGB(1, 2, 3),   RGB(128, 64, 200), RGB(254, 1, 127)};
  for (int i = 0; i < pixels.width * pixels.height; ++i)
    pixels.data.push_back(colours[i % std::size(colours)]);
  const std::string path = File("round.png");
  ASSERT_TRUE(testhost::SavePng(pixels, path));
  const std::optional<sim::Pixels> back = testhost::LoadPngPixels(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, pixels);
}

TEST_F(PicturesTest, WhatIsNoPngIsRefused) {
  EXPECT_FALSE(testhost::LoadPngPixels(File("missing.png")).has_value());
  const std::string text = File("text.png");
  std::ofstream(text) << "not a picture";
  EXPECT_FALSE(testhost::LoadPngPixels(text).has_value());
  EXPECT_FALSE(testhost::SavePng(sim::Pixels{}, File("empty.png")));
  EXPECT_FALSE(testhost::SavePng(sim::Pixels{2, 2, {RGB(1, 1, 1)}}, File("short.png")));
}

TEST_F(PicturesTest, ScreenAndWindowPictures) {
  const std::optional<sim::Pixels> screen = testhost::CaptureScreen();
  ASSERT_TRUE(screen.has_value());
  EXPECT_EQ(screen->width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(screen->height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(screen->data.size(), static_cast<std::size_t>(screen->width) * screen->height);

  testhost::WindowOptions options;
  options.rect = RECT{40, 30, 240, 180};
  const HWND hwnd = testhost::CreateTestWindow(options);
  ASSERT_NE(hwnd, 0);
  const std::optional<sim::Pixels> shot = testhost::CaptureWindow(hwnd);
  ASSERT_TRUE(shot.has_value());
  // The window's rectangle and a margin of desktop round it.
  EXPECT_GE(shot->width, 200);
  EXPECT_GE(shot->height, 150);
  EXPECT_LE(shot->width, screen->width);
  EXPECT_LE(shot->height, screen->height);
  // A picture written through SaveWindowPng: other programs of the run share the screen and
  // may open menus between two pictures, so only its least size is checked.
  const std::string path = File("window.png");
  EXPECT_TRUE(testhost::SaveWindowPng(hwnd, path));
  const std::optional<sim::Pixels> saved = testhost::LoadPngPixels(path);
  ASSERT_TRUE(saved.has_value());
  EXPECT_GE(saved->width, 200);
  EXPECT_GE(saved->height, 150);
  testhost::DestroyWindow(hwnd);
  EXPECT_FALSE(testhost::CaptureWindow(hwnd).has_value());
  EXPECT_FALSE(testhost::SaveWindowPng(hwnd, File("gone.png")));
}

}  // namespace
