// Tiling the background picture: tiles line up with the target's origin, so the items of one
// popup continue one pattern, and nothing outside the rectangle is touched.
#include <gtest/gtest.h>

#include <optional>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/render/image_draw.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {
namespace {

class TileBitmapTest : public DesktopTest {
 protected:
  static constexpr int kW = 120;
  static constexpr int kH = 90;
  static constexpr COLORREF kBackground = RGB(1, 2, 3);

  void SetUp() override {
    DesktopTest::SetUp();
    targetCanvas_.emplace(kW, kH, kBackground);
    target_ = targetCanvas_->dc();
  }
  void TearDown() override {
    targetCanvas_.reset();
    ReleaseTile();
    DesktopTest::TearDown();
  }

  void ClearTarget() { targetCanvas_->Fill(RECT{0, 0, kW, kH}, kBackground); }
  void ReleaseTile() {
    tileCanvas_.reset();
    tile_ = 0;
  }
  // Every pixel of the tile is different, so a wrong offset shows.
  static COLORREF TilePixel(int x, int y) { return RGB(10 + x * 9, 10 + y * 9, 200); }
  void MakeTile(int tw, int th) {
    tileCanvas_.emplace(tw, th);
    tile_ = tileCanvas_->dc();
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) SetPixel(tile_, x, y, TilePixel(x, y));
  }

  std::optional<MemoryCanvas> targetCanvas_;
  std::optional<MemoryCanvas> tileCanvas_;
  HDC target_ = 0;
  HDC tile_ = 0;
};

TEST_F(TileBitmapTest, TilesAlignWithTheTargetOriginAndStayInsideTheRectangle) {
  const struct {
    Long x, y, w, h, tw, th;
  } cases[] = {
      {25, 0, 30, 22, 16, 16},                           // columns of 7, 16 and 7 from source x 9
      {0, 22, 40, 22, 16, 16},                           // a second item: rows start at source y 6
      {17, 13, 50, 50, 16, 12}, {0, 0, 16, 16, 16, 16},  // exactly one tile
      {3, 5, 1, 1, 16, 12},                              // one pixel
      {5, 7, 100, 70, 7, 5},                             // many tiles, none square
  };
  for (const auto& c : cases) {
    ClearTarget();
    MakeTile(c.tw, c.th);
    TileBitmap(target_, c.x, c.y, c.w, c.h, tile_, c.tw, c.th);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        const COLORREF expected = inside ? TilePixel(x % c.tw, y % c.th) : kBackground;
        wrong += GetPixel(target_, x, y) != expected;
      }
    EXPECT_EQ(wrong, 0) << "rectangle " << c.x << "," << c.y << " " << c.w << "x" << c.h << " tile "
                        << c.tw << "x" << c.th;
    ReleaseTile();
  }
}

TEST_F(TileBitmapTest, ATileWithoutAreaDrawsNothing) {
  MakeTile(8, 8);
  for (auto [tw, th] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{0, 0}, std::pair{-3, 8}})
    TileBitmap(target_, 0, 0, kW, kH, tile_, tw, th);
  int changed = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) changed += GetPixel(target_, x, y) != kBackground;
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace qelvra::test
