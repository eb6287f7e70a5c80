// Keyboard cues and high contrast in the drawing. An entry the platform marks ODS_NOACCEL (the
// cues are off and the mouse opened the menu) shows its caption without the underline; with a
// high-contrast theme every style paints in the theme's colours instead of the appearance
// properties, and a settings change turns that on and off while the control runs.
#include <gtest/gtest.h>

#include <string>

#include "draw_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/high_contrast.h"

namespace qelvra::test {
namespace {

constexpr Long kStyles[] = {cspHighlightStandard, cspHighlightButton, cspHighlightXP};
constexpr int kWidth = 140;

class DrawAccessibilityTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // A highlighted button-style entry asks whether the left button is down; other programs
    // on a real screen must not press it for these pictures.
    testhost::SetAsyncKeyState(VK_LBUTTON, false);
    file_ = AddBarItem(u"&File");
  }
  std::unique_ptr<Canvas> Painted(Long row, UINT state) {
    auto canvas = std::make_unique<Canvas>(kWidth, H(), menuColor_);
    Measure(row);
    Draw(canvas->dc(), row, RECT{0, 0, kWidth, H()}, state);
    return canvas;
  }
  RECT Whole() { return RECT{0, 0, kWidth, H()}; }
  Long file_ = 0;
};

TEST_F(DrawAccessibilityTest, AnEntryMarkedNoAccelShowsItsCaptionWithoutTheUnderline) {
  const Long marked = AddChild(file_, u"&New\tCtrl+N");
  const Long plain = AddChild(file_, u"New\tCtrl+N");
  for (const Long style : kStyles) {
    for (const UINT selected : {0u, static_cast<UINT>(ODS_SELECTED)}) {
      SCOPED_TRACE("style " + std::to_string(style) + " selected " + std::to_string(selected));
      C().SetHighlightStyle(style);
      const auto hidden = Painted(marked, selected | ODS_NOACCEL);
      const auto shown = Painted(marked, selected);
      const auto reference = Painted(plain, selected);
      // The underline is the lowest row where the shown caption differs from the one without
      // "&"; hidden, that row is as the caption without "&" has it. (The platform may draw a
      // caption with a mnemonic in pieces, which can move a glyph's antialiasing by a shade.)
      int underline = -1;
      for (int y = 0; y < H(); ++y) {
        if (Differences(*shown, *reference, RECT{0, y, kWidth, y + 1}) > 0) underline = y;
      }
      ASSERT_GE(underline, 0) << "no underline drawn";
      EXPECT_EQ(Differences(*hidden, *reference, RECT{0, underline, kWidth, underline + 1}), 0);
    }
  }
}

TEST_F(DrawAccessibilityTest, HighContrastPaintsEveryStyleInTheThemesColoursAndTurnsOffAgain) {
  const Long open = AddChild(file_, u"&Open\tCtrl+O");
  const Long gone = AddChild(file_, u"&Gone", -1, false, false);
  // Appearance colours a high-contrast theme must not show.
  const COLORREF appearance[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0),
                                 RGB(200, 0, 200)};
  C().SetForeColor(static_cast<Long>(appearance[0]));
  C().SetHighlightForeColor(static_cast<Long>(appearance[1]));
  C().SetHighlightColor(static_cast<Long>(appearance[2]));
  C().SetBorderColor(static_cast<Long>(appearance[3]));
  C().SetShadowColor(static_cast<Long>(appearance[4]));
  C().SetShadowXPHighlight(true);
  qelvra::test::UseHighContrastBlack();
  // The platform paints the popup in the theme's menu colour before the entries.
  menuColor_ = GetSysColor(COLOR_MENU);
  const COLORREF menu = GetSysColor(COLOR_MENU), menuText = GetSysColor(COLOR_MENUTEXT);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const COLORREF grayText = GetSysColor(COLOR_GRAYTEXT);

  for (const Long style : kStyles) {
    SCOPED_TRACE("style " + std::to_string(style));
    C().SetHighlightStyle(style);
    const auto selected = Painted(open, ODS_SELECTED);
    const auto idle = Painted(open, 0);
    const auto disabled = Painted(gone, ODS_GRAYED | ODS_DISABLED);
    for (const Canvas* c : {selected.get(), idle.get(), disabled.get()}) {
      for (const COLORREF colour : appearance) EXPECT_EQ(CountColor(*c, Whole(), colour), 0);
    }
    // Idle: the theme's menu and its text.
    EXPECT_EQ(idle->At(kWidth - 2, H() / 2), menu);
    EXPECT_GT(CountColor(*idle, Whole(), menuText), 0);
    // Disabled: grey text in one pass, without the light emboss.
    EXPECT_GT(CountColor(*disabled, Whole(), grayText), 0);
    EXPECT_EQ(CountColor(*disabled, Whole(), GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
    // Highlighted: the bar and the box in the highlight colour with its text; the button
    // style keeps the menu colour and raises the entry.
    switch (style) {
      case cspHighlightStandard:
        EXPECT_EQ(selected->At(kWidth - 2, H() / 2), highlight);
        EXPECT_GT(CountColor(*selected, Whole(), highlightText), 0);
        break;
      case cspHighlightButton:
        EXPECT_EQ(selected->At(kWidth - 4, H() / 2), menu);
        EXPECT_GT(CountColor(*selected, Whole(), menuText), 0);
        break;
      default:
        // Framed in the highlight text colour, filled with the highlight, no shadow band.
        EXPECT_EQ(selected->At(1, H() / 2), highlightText);
        EXPECT_EQ(selected->At(kWidth / 2, 2), highlight);
        EXPECT_EQ(selected->At(kWidth - 1, H() - 1), menu);
        EXPECT_GT(CountColor(*selected, Whole(), highlightText), 0);
        break;
    }
  }

  // The theme goes off while the control runs: the next entry drawn has its own colours again.
  testhost::SetHighContrast(false);
  C().SetHighlightStyle(cspHighlightXP);
  const auto xp = Painted(open, ODS_SELECTED);
  EXPECT_EQ(xp->At(kWidth / 2, 2), appearance[2]);
  EXPECT_EQ(xp->At(1, H() / 2), appearance[3]);
}

TEST_F(DrawAccessibilityTest, AScreenReaderRunningChangesNothingThatIsDrawn) {
  const Long open = AddChild(file_, u"&Open\tCtrl+O", testhost::kIconOpen, true);
  for (const Long style : kStyles) {
    C().SetHighlightStyle(style);
    const auto without = Painted(open, ODS_SELECTED | ODS_CHECKED);
    testhost::SetScreenReader(true);
    const auto with = Painted(open, ODS_SELECTED | ODS_CHECKED);
    testhost::SetScreenReader(false);
    EXPECT_EQ(Differences(*with, *without, Whole()), 0) << "style " << style;
  }
}

// The reviewed pictures of the three styles in the black high-contrast theme: the menu bar with
// its selected entry and one popup of every kind of entry (icons, checks, disabled entries,
// separators, the default entry), with the checked pattern and the background picture asked
// for, which the theme leaves out.
class DrawHighContrastGoldenTest : public DrawTest, public ::testing::WithParamInterface<Long> {};

TEST_P(DrawHighContrastGoldenTest, TheThreeStylesInTheBlackTheme) {
  testhost::SetAsyncKeyState(VK_LBUTTON, false);  // the button style's highlight is not pressed
  qelvra::test::UseHighContrastBlack();
  menuColor_ = GetSysColor(COLOR_MENU);
  C().SetTickIconIndex(testhost::kIconTick);
  C().SetHighlightStyle(GetParam());
  C().SetHighlightCheckedItems(true);
  C().SetShadowXPHighlight(true);
  C().SetShadowXPHighlightTopMenu(true);
  AddBarItem(u"&File");
  const Long edit = AddBarItem(u"&Edit");
  AddBarItem(u"&Tools", testhost::kIconFind);
  std::set<Long> selected;
  AddChild(edit, u"&New\tCtrl+N");
  selected.insert(AddChild(edit, u"&Open...\tCtrl+O", testhost::kIconOpen));
  AddChild(edit, u"-");
  AddChild(edit, u"Cu&t\tCtrl+X", testhost::kIconCut, false, false);
  AddChild(edit, u"Paste &Special...", -1, false, false);
  AddChild(edit, u"&Word Wrap", -1, true);
  AddChild(edit, u"&Find...\tCtrl+F", testhost::kIconFind, true);
  const Long print = AddChild(edit, u"&Print\tCtrl+P", testhost::kIconPrint);
  C().SetMenuDefault(ole::Variant(print), true);
  SetPicture();

  auto popup = PaintPopup(edit, selected);
  const int barHeight = GetSystemMetrics(SM_CYMENU);
  const int width = popup->width() + 16;
  Canvas sheet(width, barHeight + popup->height() + 8, RGB(58, 110, 165));
  {
    auto bar = PaintMenuBar(width, {edit});
    BitBlt(sheet.dc(), 0, 0, width, barHeight, bar->dc(), 0, 0, SRCCOPY);
  }
  BitBlt(sheet.dc(), 8, barHeight, popup->width(), popup->height(), popup->dc(), 0, 0, SRCCOPY);
  popup.reset();
  const char* names[] = {"standard", "button", "xp"};
  qelvra::test::ExpectMatchesGolden(sheet.Pixels(),
                                    std::string("draw_hc_") + names[static_cast<int>(GetParam())]);
}

INSTANTIATE_TEST_SUITE_P(Styles, DrawHighContrastGoldenTest,
                         ::testing::Values(cspHighlightStandard, cspHighlightButton,
                                           cspHighlightXP));

}  // namespace
}  // namespace qelvra::test
