// Where the painter puts things: the icon column and icon, the caption and shortcut positions
// in each style and on the bar, the XP box and its shadow band, the two passes of disabled
// text and the XP disabled separator.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "qelvra10/control/vur_idav_test_access.h"

namespace qelvra::test {
namespace {

// Canvases filled with this colour show what the painter left alone: a pixel that still holds it
// after a draw was never written. That only works while no system or appearance colour in these
// tests equals it.
constexpr COLORREF kSentinel = RGB(1, 2, 3);  // a colour the painter never uses

// Gives each test one bar entry whose popup can hold children. The tests draw a row into a
// rectangle set away from the canvas origin, so offsets counted from the entry's left edge can be
// told apart from those counted from the surface.
class DrawGeometryTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // The base set-up has to run first, since it loads the appearance defaults and the image list
    // that entries are added against.
    edit_ = AddBarItem(u"&Edit");
  }
  // Row index used as the parent in AddChild. It must be set before any child is added, because
  // parent 0 is what AddBarItem passes and would make a top-level entry.
  Long edit_ = 0;
};

// With H = 22 and L = 10 the button's sides fall at x = 10 and x = 30, x = 31 stays unpainted, and
// the highlight bar starts at x = 32.
TEST_F(DrawGeometryTest, IconColumnSpansOneLessThanTheItemHeightAndTheIconSitsAtThreeFour) {
  const Long item = AddChild(edit_, u"&Copy", testhost::kIconCopy);
  // Pins the height that the fixed icon offsets belong to: a 16-pixel icon placed 4 down ends 2
  // pixels above the bottom of a 22-pixel entry.
  ASSERT_EQ(H(), 22);
  Canvas canvas(200, 40, kSentinel);
  const Long L = 10, T = 5, Rr = 160;
  Draw(canvas.dc(), item, RECT{L, T, Rr, T + H()}, ODS_SELECTED);

  // Row T + 1 runs inside the raised button around the icon and above the icon itself.
  const int y = T + 1;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(canvas.At(L + 1, y), menuColor_);
  EXPECT_EQ(canvas.At(L + H() - 3, y), menuColor_);
  EXPECT_EQ(canvas.At(L + H() - 2, y), GetSysColor(COLOR_3DSHADOW)) << "button's right side";
  EXPECT_EQ(canvas.At(L + H() - 1, y), kSentinel) << "the column stops at L + H - 1";
  EXPECT_EQ(canvas.At(L + H(), y), highlight) << "the bar starts a full H in";
  EXPECT_EQ(canvas.At(Rr - 1, y), highlight);
  EXPECT_EQ(canvas.At(L, y), GetSysColor(COLOR_3DHILIGHT)) << "button's left side";

  // The icon, pixel for pixel as the list draws it alone, at (L + 3, T + 4).
  Canvas icon(16, 16, kSentinel);
  // Drawn transparently over the sentinel, so the pixels that change are exactly the icon's own.
  // The loop skips the rest, where the entry's background shows through.
  ImageList_Draw(images_, testhost::kIconCopy, icon.dc(), 0, 0, ILD_TRANSPARENT);
  int opaque = 0;
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 16; ++px) {
      if (icon.At(px, py) == kSentinel) continue;
      ++opaque;
      ASSERT_EQ(canvas.At(L + 3 + px, T + 4 + py), icon.At(px, py)) << px << "," << py;
    }
  // Keeps the comparison from passing on an empty image, which would skip every pixel.
  EXPECT_GT(opaque, 40);
}

// One placement to check. An icon of -1 means none, while 0 is a valid image index. Popup captions
// keep the same indent with or without an icon because the column is reserved; on the bar an icon
// moves the caption from 4 to 18.
struct CaptionCase {
  const char* name;
  Long style;
  bool onBar;
  Long icon;
  Long indent;  // caption start relative to L
};

class CaptionPositionTest : public DrawGeometryTest,
                            public ::testing::WithParamInterface<CaptionCase> {};

// Compares the painted entry with the same caption drawn directly by DrawText at the expected
// position, so a shift of one pixel in either direction shows up as differing pixels.
TEST_P(CaptionPositionTest, CaptionStartsAtItsIndentAndIsCentredVertically) {
  const CaptionCase& c = GetParam();
  C().SetHighlightStyle(c.style);
  const Long row = c.onBar ? AddBarItem(u"&Tools", c.icon) : AddChild(edit_, u"&Tools", c.icon);
  const Long L = 7, T = 2, Rr = 120;
  const Long height = c.onBar ? GetSystemMetrics(SM_CYMENU) : H();
  const Long available = c.onBar ? GetSystemMetrics(SM_CYMENU) - 2 : H();
  // The platform's menu background: the column at L + H - 1 is left to it.
  Canvas canvas(140, 40, menuColor_);
  Draw(canvas.dc(), row, RECT{L, T, Rr, T + height}, 0);

  // Half the spare height goes above the text, rounded down: a 13-pixel text in a 22-pixel entry
  // leaves 9, so it starts 4 below T. Text that is too tall starts at T.
  const Long spare = available - TextHeight();
  const Long textTop = T + (spare > 0 ? spare / 2 : 0);
  auto expected = ReferenceText(140, 40, menuColor_, u"&Tools", L + c.indent, textTop, 0);
  // Right of the icon: the caption's part of the entry.
  const RECT textArea{L + 20, T, Rr, T + height};
  EXPECT_EQ(Differences(canvas, *expected, textArea), 0);
  // Two blank areas would also compare equal, so at least one pixel must differ from the
  // background.
  EXPECT_LT(CountColor(canvas, textArea, menuColor_), (textArea.right - textArea.left) * height)
      << "some text was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CaptionPositionTest,
    ::testing::Values(CaptionCase{"PopupStandard", cspHighlightStandard, false, -1, 26},
                      CaptionCase{"PopupStandardIcon", cspHighlightStandard, false, 0, 26},
                      CaptionCase{"PopupButton", cspHighlightButton, false, -1, 26},
                      CaptionCase{"PopupXP", cspHighlightXP, false, -1, 29},
                      CaptionCase{"BarNoIcon", cspHighlightStandard, true, -1, 4},
                      CaptionCase{"BarIcon", cspHighlightStandard, true, 0, 18},
                      CaptionCase{"BarXP", cspHighlightXP, true, -1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawGeometryTest, TextTallerThanTheBarLineStaysAtTheTop) {
  // A menu font taller than the bar's line: the caption is not moved up above the entry.
  testhost::SetMenuFont(sim::MakeLogFont(u"Tahoma", -30));
  // The painter's cached metrics must follow the font change before the entry is added and drawn.
  // The canvases are created later for the same reason, as their constructor selects the current
  // menu font.
  Internals(C()).Metrics().RefreshMenuMetrics();
  // Makes sure the spare height is negative, the case under test; otherwise the caption would be
  // centred as usual.
  ASSERT_GT(TextHeight(), GetSystemMetrics(SM_CYMENU) - 2);
  const Long row = AddBarItem(u"&Tools");
  const Long L = 7, T = 5, B = T + GetSystemMetrics(SM_CYMENU);
  Canvas canvas(140, 50, menuColor_);
  Draw(canvas.dc(), row, RECT{L, T, 130, B}, 0);
  auto expected = ReferenceText(140, 50, menuColor_, u"&Tools", L + 4, T, 0);
  // The caption is clipped at the entry's bottom; compare the part inside it.
  EXPECT_EQ(Differences(canvas, *expected, RECT{0, 0, 140, B}), 0);
}

// Both entries are measured before the column is read, because the widest caption in the popup
// decides it. The narrower entry is measured first and must still end up with the wider one's
// column.
TEST_F(DrawGeometryTest, ShortcutsStartAtTheColumnMeasuringWroteFromTheSurfaceEdge) {
  const Long open = AddChild(edit_, u"&Open\tCtrl+O");
  const Long saveAs = AddChild(edit_, u"Save &As...\t Ctrl+Shift+S ");
  Measure(open);
  Measure(saveAs);
  const Long column = Row(open).lShortcutWidth;
  ASSERT_EQ(column, Row(saveAs).lShortcutWidth);
  ASSERT_EQ(column, 32 + TextWidthOf(MenuFont(), u"Save &As...") + 8);

  // Drawn 3 pixels in, as inside a popup's frame: the column does not move with L.
  const Long L = 3, T = 3, Rr = 3 + 200;
  // The caption is expected at L + 26 = 29 but the shortcut at the column itself, without L. The
  // spaces around the shortcut in the item's text must not be drawn.
  Canvas canvas(220, 30, menuColor_);
  Draw(canvas.dc(), saveAs, RECT{L, T, Rr, T + H()}, 0);
  const Long textTop = T + (H() - TextHeight()) / 2;
  auto expected = ReferenceText(220, 30, menuColor_, u"Save &As...", L + 26, textTop, 0);
  DrawReferenceText(*expected, u"Ctrl+Shift+S", column, textTop, 0);
  EXPECT_EQ(Differences(canvas, *expected, RECT{0, 0, 220, 30}), 0);
}

// The popup and the bar each have their own shadow switch. The cases set the two switches to
// opposite values, so reading the wrong one gives the wrong band.
struct XPBoxCase {
  const char* name;
  bool onBar;
  bool shadowPopup;
  bool shadowTop;
  bool shadowShown;
};

class XPBoxTest : public DrawGeometryTest, public ::testing::WithParamInterface<XPBoxCase> {};

TEST_P(XPBoxTest, FrameInsideAndAOnePixelShadowBandRightAndBelow) {
  const XPBoxCase& c = GetParam();
  C().SetHighlightStyle(cspHighlightXP);
  C().SetShadowXPHighlight(c.shadowPopup);
  C().SetShadowXPHighlightTopMenu(c.shadowTop);
  // A colour unlike the border, fill and menu colours, so that counting it finds band pixels
  // alone.
  const COLORREF shadow = RGB(90, 91, 92);
  C().SetShadowColor(static_cast<Long>(shadow));
  const COLORREF border = static_cast<COLORREF>(C().BorderColor());
  const COLORREF inside = static_cast<COLORREF>(C().HighlightColor());
  const Long row = c.onBar ? AddBarItem(u"&View") : AddChild(edit_, u"&View");
  const Long L = 5, T = 4, Rr = 90;
  const Long B = T + (c.onBar ? GetSystemMetrics(SM_CYMENU) : H());
  Canvas canvas(100, 40, kSentinel);
  Draw(canvas.dc(), row, RECT{L, T, Rr, B}, ODS_SELECTED);

  const COLORREF band = c.shadowShown ? shadow : menuColor_;
  // The canvas began as sentinel, so menu colour here shows that the painter fills the margin
  // around the frame itself.
  EXPECT_EQ(canvas.At(L, T), menuColor_);
  EXPECT_EQ(canvas.At(L + 1, T + 1), border);
  EXPECT_EQ(canvas.At(Rr - 2, B - 2), border);
  EXPECT_EQ(canvas.At(L + 2, T + 2), inside);
  EXPECT_EQ(canvas.At(Rr - 3, B - 3), inside);
  // The band: right column from T + 3 down, bottom row from L + 3 across.
  EXPECT_EQ(canvas.At(Rr - 1, T + 2), menuColor_);
  EXPECT_EQ(canvas.At(L + 2, B - 1), menuColor_);
  for (Long y = T + 3; y < B; ++y) EXPECT_EQ(canvas.At(Rr - 1, y), band) << "y " << y;
  for (Long x = L + 3; x < Rr; ++x) EXPECT_EQ(canvas.At(x, B - 1), band) << "x " << x;
  // The right column has B - T - 3 pixels and the bottom row Rr - L - 3; the corner belongs to
  // both and is taken off once. With a 22-pixel entry that is 19 + 82 - 1 = 100.
  EXPECT_EQ(CountColor(canvas, RECT{0, 0, 100, 40}, shadow),
            c.shadowShown ? (B - T - 3) + (Rr - L - 3) - 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, XPBoxTest,
                         ::testing::Values(XPBoxCase{"PopupOn", false, true, false, true},
                                           XPBoxCase{"PopupOff", false, false, true, false},
                                           XPBoxCase{"BarOn", true, false, true, true},
                                           XPBoxCase{"BarOff", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws the entry as both selected and disabled, so the absence of the highlight colour shows that
// disabled wins.
TEST_F(DrawGeometryTest, DisabledTextIsALightPassOffsetByOneThenTheGreyPassWithNoHighlight) {
  const Long paste = AddChild(edit_, u"&Paste\tCtrl+V", -1, false, false);
  // Measuring writes the shortcut column that drawing reads, so it must come first.
  Measure(paste);
  const Long L = 3, T = 3, Rr = 150;
  Canvas canvas(160, 30, menuColor_);
  Draw(canvas.dc(), paste, RECT{L, T, Rr, T + H()}, StateOf(paste, true));
  // Confirms that adding the entry as disabled reached the platform's menu, from which StateOf
  // reads its bits.
  ASSERT_TRUE(StateOf(paste) & ODS_GRAYED);

  const Long x = L + 26, y = T + (H() - TextHeight()) / 2;
  const Long column = Row(paste).lShortcutWidth;
  Canvas expected(160, 30, menuColor_);
  DrawReferenceText(expected, u"&Paste", x + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  // The shortcut column is an absolute x, so the light pass of the shortcut moves down only.
  DrawReferenceText(expected, u"Ctrl+V", column, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  // The grey pass must follow the light one, since the two overlap and the later pixels win.
  DrawReferenceText(expected, u"&Paste", x, y, GetSysColor(COLOR_BTNSHADOW));
  DrawReferenceText(expected, u"Ctrl+V", column, y, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Differences(canvas, expected, RECT{0, 0, 160, 30}), 0);
  EXPECT_EQ(CountColor(canvas, RECT{0, 0, 160, 30}, GetSysColor(COLOR_HIGHLIGHT)), 0);
  // After both passes the DC is left with the menu text colour, not the grey of the last one.
  EXPECT_EQ(GetTextColor(canvas.dc()), GetSysColor(COLOR_MENUTEXT));
}

enum class SeparatorLook { Line, Etched, Nothing };

struct SeparatorCase {
  const char* name;
  Long style;
  bool disabled;
  bool onBar;
  SeparatorLook look;
};

class SeparatorTest : public DrawGeometryTest,
                      public ::testing::WithParamInterface<SeparatorCase> {};

// Among these cases the XP style draws a disabled separator as a plain line, on the bar too. Other
// popup separators are etched, and a bar separator outside that rule shows only when disabled.
TEST_P(SeparatorTest, LineEtchedOrNothing) {
  const SeparatorCase& c = GetParam();
  C().SetHighlightStyle(c.style);
  const COLORREF line = RGB(200, 10, 20);
  C().SetLineColor(static_cast<Long>(line));
  const Long row = c.onBar ? AddBarItem(u"-") : AddChild(edit_, u"-");
  // Not at the surface's left edge, to show where the XP line starts.
  const Long L = 10, T = 4, Rr = 150;
  Canvas canvas(160, 14, kSentinel);
  // The state is passed directly rather than read from the menu, so a separator can be drawn as
  // disabled without being added that way.
  Draw(canvas.dc(), row, RECT{L, T, Rr, T + 6}, c.disabled ? ODS_GRAYED : 0);

  const RECT all{0, 0, 160, 14};
  switch (c.look) {
    case SeparatorLook::Nothing:
      // Counts the whole canvas, so one painted pixel anywhere fails the case.
      EXPECT_EQ(CountColor(canvas, all, kSentinel), 160 * 14);
      break;
    case SeparatorLook::Etched:
      // The etched line is two rows, dark above light, and starts at L, unlike the XP line.
      EXPECT_EQ(canvas.At(L, T + 2), GetSysColor(COLOR_3DSHADOW));
      EXPECT_EQ(canvas.At(Rr - 2, T + 2), GetSysColor(COLOR_3DSHADOW));
      EXPECT_EQ(canvas.At(L, T + 3), GetSysColor(COLOR_3DHILIGHT));
      EXPECT_EQ(canvas.At(L, T + 1), kSentinel);
      EXPECT_EQ(CountColor(canvas, all, line), 0);
      break;
    case SeparatorLook::Line: {
      const Long x0 = H() + 5;  // from the surface's edge, not from L
      EXPECT_EQ(canvas.At(x0 - 1, T + 2), kSentinel);
      EXPECT_EQ(canvas.At(x0, T + 2), line);
      EXPECT_EQ(canvas.At(Rr - 3, T + 2), line);
      EXPECT_EQ(canvas.At(Rr - 2, T + 2), kSentinel);
      // The line covers x0 up to but not including Rr - 2. With H = 22 that is 27 to 147, or 121
      // pixels, and an exact count also rules out a second row.
      EXPECT_EQ(CountColor(canvas, all, line), Rr - 2 - x0);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeparatorTest,
    ::testing::Values(
        SeparatorCase{"XPDisabled", cspHighlightXP, true, false, SeparatorLook::Line},
        SeparatorCase{"XPDisabledOnBar", cspHighlightXP, true, true, SeparatorLook::Line},
        SeparatorCase{"XPEnabled", cspHighlightXP, false, false, SeparatorLook::Etched},
        SeparatorCase{"StandardDisabled", cspHighlightStandard, true, false, SeparatorLook::Etched},
        SeparatorCase{"ButtonEnabled", cspHighlightButton, false, false, SeparatorLook::Etched},
        SeparatorCase{"EnabledOnBar", cspHighlightStandard, false, true, SeparatorLook::Nothing},
        SeparatorCase{"DisabledOnBar", cspHighlightStandard, true, true, SeparatorLook::Etched}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qelvra::test
