// Menus at other scales: the one rounding rule of the fixed distances, the sizes the control
// measures at 120, 144 and 192 DPI, the resolved look's distances, and the choice of the image
// list the icons are drawn from.
#include <algorithm>
#include <string>

#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/render/dpi_scale.h"
#include "qelvra10/render/draw_look.h"
#include "qelvra10/render/icon_lists.h"
#include "render_fixture.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/monitors.h"

namespace qelvra::test {
namespace {

TEST(ScaleForDpi, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
  const struct {
    Long value;
    UINT dpi;
    Long scaled;
  } cases[] = {
      {1, 96, 1},    {1, 120, 1},   {1, 144, 2},   {1, 192, 2},   {2, 120, 3},   {3, 120, 4},
      {3, 144, 5},   {4, 120, 5},   {6, 120, 8},   {6, 144, 9},   {6, 192, 12},  {8, 120, 10},
      {16, 120, 20}, {16, 144, 24}, {18, 120, 23}, {26, 120, 33}, {26, 144, 39}, {32, 120, 40},
      {32, 144, 48}, {0, 192, 0},   {-1, 144, -2}, {-6, 120, -8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

// The menu font as a window of that scale gets it.
LOGFONT MenuFontAt(UINT dpi) {
  NONCLIENTMETRICS ncm;
  ncm.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0, dpi);
  return ncm.lfMenuFont;
}

class DpiMeasureTest : public RenderTest, public ::testing::WithParamInterface<UINT> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // On Windows the scale is the desktop's (the runner starts these cases in a Wine prefix
    // at 144 and at 192 DPI too).
    if (!testhost::SetWindowDpi(owner_, GetParam()) && GetDpiForWindow(owner_) != GetParam())
      GTEST_SKIP() << "the desktop is at " << GetDpiForWindow(owner_);
    Internals(C()).Metrics().RefreshMenuMetrics();
  }
  struct Size {
    Long width;
    Long height;
  };
  Size Measure(Long index) {
    Size s{-1, -1};
    Internals(C()).Measure().MeasureItem(C().IDForIndex(Long{index}), s.width, s.height);
    return s;
  }
  Long Px(Long v) const { return ScaleForDpi(v, GetParam()); }
  Long W(std::u16string_view text) const { return TextWidthOf(MenuFontAt(GetParam()), text); }
};

TEST_P(DpiMeasureTest, EveryMeasuredSizeIsTheScaledFormula) {
  const UINT dpi = GetParam();
  EXPECT_EQ(R().m_lDpi, dpi);
  const Long text = TextHeightOf(MenuFontAt(dpi));
  EXPECT_EQ(R().m_lItemHeight, std::max(text, Px(16)) + Px(kItemHeightPadding));

  const Long bar = C().AddItem(u"&File", u"", u"", 0, 0, 0);
  const Long open = C().AddItem(u"&Open\tCtrl+O", u"", u"", 0, bar);
  const Long sep = C().AddItem(u"-", u"", u"", 0, bar);
  const Long blank = C().AddItem(u"", u"", u"", 0, bar);

  const Size onBar = Measure(bar);
  EXPECT_EQ(onBar.width, Px(kMenuBarIconAllowance) + W(u"File"));
  EXPECT_EQ(onBar.height, GetSystemMetricsForDpi(SM_CYMENU, dpi));
  const Size item = Measure(open);
  const Long column = Px(kPopupBaseWidth) + W(u"Open") + Px(kCaptionShortcutGap);
  EXPECT_EQ(item.width, column + W(u"Ctrl+O"));
  EXPECT_EQ(item.height, R().m_lItemHeight);
  EXPECT_EQ(Internals(C()).Model().m_tItems(open).lShortcutWidth, column);
  const Size line = Measure(sep);
  EXPECT_EQ(line.width, Px(kPopupBaseWidth));
  EXPECT_EQ(line.height, Px(kSeparatorHeight));
  EXPECT_EQ(Measure(blank).width, Px(16) - Px(kEmptyCaptionReduction) + W(u"Open") +
                                      Px(kCaptionShortcutGap) + W(u"Ctrl+O"));
}

TEST_P(DpiMeasureTest, TheResolvedLookScalesEveryDistance) {
  const Long file = C().AddItem(u"&File");
  const Long open = C().AddItem(u"&Open", u"", u"", 0, file, 0);
  const tMenuItem& row = Internals(C()).Model().m_tItems(open);
  const Long H = R().m_lItemHeight;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemID = static_cast<UINT>(row.lCommandId);
  dis.itemState = ODS_SELECTED | ODS_CHECKED;
  dis.rcItem = RECT{0, 40, 300, 40 + H};
  AppearanceValues look;
  look.m_eHighlightStyle = cspHighlightXP;
  const EntryLook l = ResolveEntryLook(R().m_hMemDC, dis, row, false, R(), look);
  EXPECT_EQ(l.iconColumn.right, H - Px(1));
  EXPECT_EQ(l.xpShadowBox.left, Px(3));
  EXPECT_EQ(l.xpFrame.top, 40 + Px(1));
  EXPECT_EQ(l.xpInside.right, 300 - Px(2));
  EXPECT_EQ(l.etchedLine.top, 40 + Px(2));
  EXPECT_EQ(l.etchedLine.bottom, 40 + Px(4));
  EXPECT_EQ(l.xpLine.left, H + Px(5));
  EXPECT_EQ(l.text.left, Px(3) + Px(26));
  EXPECT_EQ(l.embossOffset, Px(1));
  EXPECT_EQ(l.marks.imageX, (H - Px(18)) / 2 + Px(1));
  EXPECT_EQ(l.marks.imageY, 40 + Px(4));
  EXPECT_EQ(l.marks.disabledImageSize, Px(16));
  EXPECT_EQ(l.marks.xpCheckInside.right, H - Px(1));
}

INSTANTIATE_TEST_SUITE_P(Scales, DpiMeasureTest, ::testing::Values(120u, 144u, 192u),
                         [](const auto& info) { return std::to_string(info.param); });

class IconListChoiceTest : public RenderTest {
 protected:
  void TearDown() override {
    EndControl();
    for (HIMAGELIST list : lists_) ImageList_Destroy(list);
    RenderTest::TearDown();
  }
  HIMAGELIST List(int size) {
    lists_.push_back(testhost::MakeDemoImageList(size));
    return lists_.back();
  }
  // The height of the icons the control draws from at the scale.
  int ChosenAt(UINT dpi) {
    if (!testhost::SetWindowDpi(owner_, dpi)) return -1;
    Internals(C()).Metrics().RefreshMenuMetrics();
    int cx = 0, cy = 0;
    ImageList_GetIconSize(R().IconList(), &cx, &cy);
    return cy;
  }
  std::vector<HIMAGELIST> lists_;
};

TEST_F(IconListChoiceTest, TheListClosestToTheIconSizeWithoutGoingOverIsDrawn) {
  if (!testhost::SetWindowDpi(owner_, 96)) GTEST_SKIP() << "the scale is the machine's";
  const HIMAGELIST base = List(16);
  C().SetImageList(ole::Variant(static_cast<Long>(base)));
  for (int size : {20, 24, 32}) C().AddImageList(ole::Variant(static_cast<Long>(List(size))));
  // A list of the exact size is drawn as the host gave it; 168 DPI (28 pixels) and 288 (48)
  // have none, and get a copy of the closest list below (24, 32) scaled to their size.
  const struct {
    UINT dpi;
    int drawn;
    bool copy;
  } cases[] = {{96, 16, false}, {120, 20, false}, {144, 24, false},
               {168, 28, true}, {192, 32, false}, {288, 48, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChosenAt(c.dpi), c.drawn) << c.dpi;
    EXPECT_EQ(R().m_hScaledIcons != 0, c.copy) << c.dpi;
    if (!c.copy) {
      EXPECT_NE(std::find(lists_.begin(), lists_.end(), R().IconList()), lists_.end());
    }
  }
  // The ImageList itself is what it was, and so is the item height at 96 DPI.
  ChosenAt(96);
  EXPECT_EQ(R().IconList(), base);
  EXPECT_EQ(R().m_lIconHeight, 16);
}

TEST_F(IconListChoiceTest, OneListIsScaledWithAFilterAndOnlyWhenNoListHasTheSize) {
  if (!testhost::SetWindowDpi(owner_, 96)) GTEST_SKIP() << "the scale is the machine's";
  const HIMAGELIST base = List(16);
  C().SetImageList(ole::Variant(static_cast<Long>(base)));
  EXPECT_EQ(ChosenAt(96), 16);
  EXPECT_EQ(R().m_hScaledIcons, 0);
  ASSERT_EQ(ChosenAt(192), 32);
  ASSERT_NE(R().m_hScaledIcons, 0);
  // Filtered, not repeated: the scaled save icon has colours between its navy and white that
  // the 16-pixel one does not have.
  const HDC dc = CreateCompatibleDC(0);
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  ImageList_Draw(R().IconList(), testhost::kIconSave, dc, 0, 0, ILD_NORMAL);
  int blended = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      const int r = GetRValue(c), b = GetBValue(c);
      if (b > 128 && r > 20 && r < 230 && r != 128 && r != 192) ++blended;
    }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EXPECT_GT(blended, 0);
  // A list taken away takes its scaled copy with it: no icon comes from either.
  C().SetImageList(ole::Variant(Long{0}));
  EXPECT_EQ(R().m_hScaledIcons, 0);
  EXPECT_EQ(R().IconList(), 0);
  EXPECT_EQ(R().m_lIconHeight, 16);
}

TEST_F(IconListChoiceTest, AnAddedListReplacesOneOfItsSizeAndNothingForgetsThemAll) {
  C().SetImageList(ole::Variant(static_cast<Long>(List(16))));
  const HIMAGELIST first24 = List(24);
  const HIMAGELIST second24 = List(24);
  C().AddImageList(ole::Variant(static_cast<Long>(first24)));
  C().AddImageList(ole::Variant(static_cast<Long>(List(32))));
  C().AddImageList(ole::Variant(static_cast<Long>(second24)));
  ASSERT_EQ(R().m_hSizedImageLists.size(), 2u);
  EXPECT_EQ(R().m_hSizedImageLists.back(), second24);
  C().AddImageList(ole::Variant(Long{0}));
  EXPECT_TRUE(R().m_hSizedImageLists.empty());
}

}  // namespace
}  // namespace qelvra::test
