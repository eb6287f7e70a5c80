// A fresh desktop per test and a memory DC with a white bitmap to draw on.
#pragma once

#include <gtest/gtest.h>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/testhost/host/desktop.h"

namespace gditest {

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetDesktop();
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
    old_ = SelectObject(dc_, bitmap_);
    Fill(RGB(255, 255, 255));
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    for (auto kind : {sim::ObjectKind::DC, sim::ObjectKind::Bitmap, sim::ObjectKind::Brush,
                      sim::ObjectKind::Font, sim::ObjectKind::Pen, sim::ObjectKind::Icon,
                      sim::ObjectKind::ImageList})
      EXPECT_EQ(sim::LiveCount(kind), 0) << "kind " << static_cast<int>(kind);
  }

  void Fill(COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    RECT r{0, 0, kWidth, kHeight};
    FillRect(dc_, &r, b);
    DeleteObject(b);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Pixels of a colour in the rectangle.
  int Count(RECT r, COLORREF color) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == color;
    return n;
  }

  static constexpr int kWidth = 120;
  static constexpr int kHeight = 80;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

}  // namespace gditest
