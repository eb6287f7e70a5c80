// The native highlight style: a popup of every kind of entry with the menu visual style (light),
// without one (flat, in the system colours) and dark, compared with reviewed pictures; text
// contrast in dark measured on those pictures; the theme handles it keeps; the platform's own
// submenu arrow kept off the entry; rounded popup corners asked of the window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "draw_fixture.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_theme.h"
#include "qelvra10/render/draw_native.h"
#include "testhost/desktop/visual_style.h"
#include "testhost/user/png.h"
#include "tests/support/golden.h"

namespace qelvra::test {
namespace {

constexpr COLORREF kDesktop = RGB(58, 110, 165);
constexpr int kGap = 8;

// The relative luminance of a colour and the contrast of two, as the web's accessibility
// guidelines define them.
double Luminance(COLORREF c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) +
         0.0722 * channel(GetBValue(c));
}
double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

enum class Look { Light, Flat, Dark };

class DrawNativeTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    C().SetHighlightStyle(cspHighlightNative);
    AddBarItem(u"&File");
    edit_ = AddBarItem(u"&Edit");
    AddBarItem(u"&Help");
    plain_ = AddChild(edit_, u"&New\tCtrl+N");
    hot_ = AddChild(edit_, u"&Open...\tCtrl+O", testhost::kIconOpen);
    AddChild(edit_, u"&Save\tCtrl+S", testhost::kIconSave);
    AddChild(edit_, u"-");
    disabled_ = AddChild(edit_, u"Cu&t\tCtrl+X", testhost::kIconCut, false, false);
    disabledHot_ = AddChild(edit_, u"&Copy\tCtrl+C", testhost::kIconCopy, false, false);
    AddChild(edit_, u"&Word Wrap", -1, true);
    checkedHot_ = AddChild(edit_, u"Status &Bar", -1, true);
    AddChild(edit_, u"&Find...\tCtrl+F", testhost::kIconFind, true);
    more_ = AddChild(edit_, u"&More");
    AddChild(more_, u"&Options");
    const Long print = AddChild(edit_, u"&Print\tCtrl+P", testhost::kIconPrint);
    C().SetMenuDefault(ole::Variant(print), true);
    AddChild(edit_, u"E&xit\tAlt+F4");
    selected_ = {hot_, disabledHot_, checkedHot_};
  }

  void Use(Look look) {
    testhost::SetMenuVisualStyle(look != Look::Flat);
    C().SetColorMode(look == Look::Dark ? cspColorModeDark : cspColorModeLight);
  }

  // The bar, then the popup, on the desktop colour.
  sim::Pixels Sheet() {
    auto popup = PaintPopup(edit_, selected_);
    const int width = popup->width() + 2 * kGap;
    const int barHeight = GetSystemMetrics(SM_CYMENU);
    Canvas sheet(width, barHeight + popup->height() + kGap, kDesktop);
    auto bar = PaintMenuBar(width, {edit_});
    BitBlt(sheet.dc(), 0, 0, width, barHeight, bar->dc(), 0, 0, SRCCOPY);
    BitBlt(sheet.dc(), kGap, barHeight, popup->width(), popup->height(), popup->dc(), 0, 0,
           SRCCOPY);
    return sheet.Pixels();
  }

  Long edit_ = 0, more_ = 0, plain_ = 0, hot_ = 0, disabled_ = 0, disabledHot_ = 0, checkedHot_ = 0;
  std::set<Long> selected_;
};

TEST_F(DrawNativeTest, EachLookMatchesItsReviewedPicture) {
  for (const auto& [look, name] :
       {std::pair{Look::Light, "native_light"}, std::pair{Look::Flat, "native_flat"},
        std::pair{Look::Dark, "native_dark"}}) {
    Use(look);
    qelvra::test::ExpectMatchesGolden(Sheet(), std::string("draw_") + name);
  }
}

// Every state's text reads at 4.5:1 or more on the background it is drawn on, measured on the
// reviewed dark picture itself: for each entry the background is its colour right of the text,
// the text the pixel of the caption that differs most from it; each state's figure is the
// lowest of its entries (recorded with the test's results).
TEST_F(DrawNativeTest, DarkTextContrastIsAtLeastFourAndAHalf) {
  const auto golden =
      testhost::LoadPngPixels((qelvra::test::GoldenDir() / "draw_native_dark.png").string());
  ASSERT_TRUE(golden.has_value());
  const sim::Pixels& pixels = *golden;
  const int left = kGap + kPopupFrame;
  const int right = left + (pixels.width - 2 * kGap - 2 * kPopupFrame);
  Long top = GetSystemMetrics(SM_CYMENU) + kPopupFrame;
  std::map<std::string, double> lowest;
  for (Long row : RowsOf(PopupOf(edit_))) {
    const Long height = Measure(row).cy;
    if (Row(row).sCaption != u"-") {
      const COLORREF background = pixels.At(right - 20, top + height / 2);
      double best = 1.0;
      for (int y = top + 1; y < top + height - 1; ++y)
        for (int x = left + 26; x < left + 90; ++x)
          best = std::max(best, Contrast(pixels.At(x, y), background));
      const std::string state = std::string(Row(row).bEnabled ? "normal" : "disabled") +
                                (selected_.count(row) ? "_hot" : "");
      lowest[state] = lowest.count(state) ? std::min(lowest[state], best) : best;
    }
    top += height;
  }
  ASSERT_EQ(lowest.size(), 4u) << "every state is in the picture";
  for (const auto& [state, figure] : lowest) {
    RecordProperty("contrast_" + state, std::to_string(figure));
    EXPECT_GE(figure, 4.5) << state;
  }
  // The palette's own figures, for every pair it draws.
  const NativePalette p = DarkPalette();
  for (const auto& [text, background] :
       {std::pair{p.text, p.background}, std::pair{p.hotText, p.hotBackground},
        std::pair{p.disabledText, p.background}, std::pair{p.disabledText, p.hotBackground}})
    EXPECT_GE(Contrast(text, background), 4.5);
}

TEST_F(DrawNativeTest, ThemeHandlesOpenOncePerWindowAndCloseOnASettingsChange) {
  Use(Look::Light);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Theme), 0);
  PaintPopup(edit_, selected_);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Theme), 1);
  const auto counts = GdiCounts();
  PaintPopup(edit_, selected_);
  PaintMenuBar(200, {edit_});
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Theme), 1)
      << "one handle for the owner window";
  EXPECT_EQ(GdiCounts(), counts);

  Internals(C()).Painter().SettingsChanged();  // what a settings change runs
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Theme), 0);
  PaintPopup(edit_);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Theme), 1);
  Internals(C()).Painter().CloseThemes();  // termination
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Theme), 0);
  PaintPopup(edit_);
  // The fixture's leak check sees the control go with its handle open: the painter closes it.
}

TEST_F(DrawNativeTest, NoVisualStyleOpensNothingAndDrawsInTheSystemColours) {
  Use(Look::Flat);
  auto popup = PaintPopup(edit_, selected_);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Theme), 0);
  const Long top = kPopupFrame + Measure(plain_).cy;  // the hot entry is the second
  EXPECT_EQ(popup->At(popup->width() - kPopupFrame - 20, top + 4), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(popup->At(popup->width() - kPopupFrame - 20, kPopupFrame + 4), GetSysColor(COLOR_MENU));
}

TEST_F(DrawNativeTest, TheBackgroundPictureDoesNotShowThrough) {
  for (Look look : {Look::Light, Look::Flat, Look::Dark}) {
    Use(look);
    const sim::Pixels plain = PaintPopup(edit_, selected_)->Pixels();
    SetPicture();
    EXPECT_TRUE(PaintPopup(edit_, selected_)->Pixels() == plain);
    ClearPicture();
  }
}

// The system's own mode is read from the user's settings once, and again after a settings
// change: a program switched to dark shows its next popup dark.
TEST_F(DrawNativeTest, FollowingTheSystemReadsTheAppModeAgainAfterASettingsChange) {
  testhost::SetMenuVisualStyle(true);
  C().SetColorMode(cspColorModeSystem);
  const COLORREF dark = DarkPalette().background;
  auto background = [&] {
    auto popup = PaintPopup(edit_);
    return popup->At(popup->width() - kPopupFrame - 20, kPopupFrame + 4);
  };
  EXPECT_NE(background(), dark) << "light without a setting";
  testhost::SetAppsUseLightTheme(false);
  EXPECT_NE(background(), dark) << "read once, until the settings change";
  Internals(C()).Painter().SettingsChanged();
  EXPECT_EQ(background(), dark);
  testhost::SetAppsUseLightTheme(true);
  Internals(C()).Painter().SettingsChanged();
  EXPECT_NE(background(), dark);
  C().SetColorMode(7);  // outside the enumeration: follows the system too
  EXPECT_NE(background(), dark);
}

// The platform paints its submenu arrow after WM_DRAWITEM, on the same DC: what it fills over a
// drawn entry with a submenu does not show; other entries stay paintable.
TEST_F(DrawNativeTest, ThePlatformsArrowDoesNotDrawOverTheEntry) {
  for (Look look : {Look::Light, Look::Flat, Look::Dark}) {
    Use(look);
    Canvas canvas(200, 60, kDesktop);
    const RECT entry{0, 0, 200, H()};
    Draw(canvas.dc(), more_, entry, StateOf(more_));
    const sim::Pixels drawn = canvas.Pixels();
    FillSolidRect(canvas.dc(), RECT{180, 0, 200, H()}, RGB(255, 0, 255));
    EXPECT_TRUE(canvas.Pixels() == drawn);
    const RECT below{0, H(), 200, 2 * H()};
    FillSolidRect(canvas.dc(), below, RGB(255, 0, 255));
    EXPECT_EQ(canvas.At(190, H() + 2), RGB(255, 0, 255));
  }
}

TEST_F(DrawNativeTest, PopupWindowsAskForSmallRoundedCorners) {
  Use(Look::Light);
  const HWND popup = testhost::CreateTestWindow({});
  const HDC dc = GetDC(popup);
  Draw(dc, plain_, RECT{0, 0, 150, H()}, 0);
  ReleaseDC(popup, dc);
  EXPECT_EQ(testhost::WindowCornerPreference(popup), static_cast<Long>(DWMWCP_ROUNDSMALL));
  testhost::DestroyWindow(popup);
}

}  // namespace
}  // namespace qelvra::test
