// A fresh desktop per test and a memory DC with a white bitmap to draw on.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "qelvra10/platform/win_gdi.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {

class GdiTest : public DesktopTest {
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

  void Fill(COLORREF color) { canvas_->Fill(RECT{0, 0, kWidth, kHeight}, color); }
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
  std::optional<MemoryCanvas> canvas_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
};

}  // namespace qelvra::test
