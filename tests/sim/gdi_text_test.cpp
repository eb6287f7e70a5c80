// Fonts and DrawText: measuring, prefixes, alignment, clipping, background modes, UTF-16.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_fixture.h"
#include "testhost/desktop/settings.h"

namespace qelvra::test {
namespace {

// Checks text output by drawing into the fixture's surface and then counting or scanning pixels.
// Each test starts with Tahoma at height -11 selected into dc_; UseFont swaps in another font, and
// Measure gives sizes without drawing, for comparison with what was drawn. White counts as empty
// background, so a test that draws again first calls Fill(kWhite).
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class TextTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    UseFont(sim::MakeLogFont(u"Tahoma", -11));
  }
  // The DC's own font goes back first, because a font should not be deleted while selected, and
  // dc_ must still exist for that, so the base TearDown comes last.
  void TearDown() override {
    SelectObject(dc_, oldFont_);
    DeleteObject(font_);
    GdiTest::TearDown();
  }
  // The first call finds font_ at 0 and keeps the DC's own font in oldFont_. Later calls delete
  // the font they replace, which is no longer selected by then, so the test owns one font at a
  // time.
  void UseFont(const LOGFONT& lf) {
    HFONT next = CreateFontIndirect(&lf);
    ASSERT_NE(next, 0);
    const HGDIOBJ previous = SelectObject(dc_, next);
    if (font_) {
      DeleteObject(previous);
    } else {
      oldFont_ = previous;
    }
    font_ = next;
  }
  // DT_CALCRECT writes the text's extent into r instead of drawing. As r starts at 0,0, right and
  // bottom are the width and height. The length is passed because a string_view need not end in a
  // null.
  RECT Measure(std::u16string_view text, UINT format = 0) {
    RECT r{0, 0, 0, 0};
    DrawText(dc_, text.data(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    return r;
  }
  // The columns that hold any dark pixel, over the whole surface.
  std::pair<int, int> InkColumns(RECT area) const {
    // Any colour but white counts, so faint antialiased edges are included. Both columns returned
    // are inclusive, and an area with no ink gives -1, -1.
    int first = -1, last = -1;
    for (int x = area.left; x < area.right; ++x)
      for (int y = area.top; y < area.bottom; ++y)
        if (At(x, y) != kWhite) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }

  HFONT font_ = 0;
  HGDIOBJ oldFont_ = 0;
};

TEST_F(TextTest, MenuFontMeasuresThirteenPixelsHigh) {
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  // A negative height excludes the internal leading, so 11 pixels of character height plus 2 of
  // leading make a cell of 13.
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  EXPECT_GT(tm.tmAveCharWidth, 3);
  const RECT r = Measure(u"yY");
  EXPECT_EQ(r.bottom - r.top, 13);
  EXPECT_GT(r.right, 8);
  // A positive height is the cell height.
  UseFont(sim::MakeLogFont(u"MS Sans Serif", 20));
  ASSERT_TRUE(GetTextMetrics(dc_, &tm));
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_GT(tm.tmInternalLeading, 0);
}

TEST_F(TextTest, PrefixMarkTakesNoWidthAndUnderlinesTheMnemonic) {
  const RECT plain = Measure(u"Open");
  const RECT marked = Measure(u"&Open");
  EXPECT_EQ(marked.right, plain.right);
  EXPECT_EQ(marked.bottom, plain.bottom);
  EXPECT_GT(Measure(u"&Open", DT_NOPREFIX).right, plain.right);
  // A doubled ampersand draws as one, so it is as wide as a single one taken literally.
  EXPECT_EQ(Measure(u"a&&b").right, Measure(u"a&b", DT_NOPREFIX).right);

  SIZE o;
  GetTextExtentPoint32(dc_, u"O", 1, &o);
  RECT r{10, 10, 100, 40};
  ASSERT_EQ(DrawText(dc_, u"&Open", -1, &r, 0), 13);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  // One row below the letters, the underline spans the O's advance and nothing else.
  int underlineRow = -1;
  // Searches from the baseline to the cell's bottom and stops at the first row that is black
  // across the whole advance.
  for (int y = 10 + tm.tmAscent; y < 10 + tm.tmHeight && underlineRow < 0; ++y)
    if (Count(RECT{10, y, 10 + o.cx, y + 1}, kBlack) == o.cx) underlineRow = y;
  ASSERT_GE(underlineRow, 0) << "no underline under the O";
  EXPECT_EQ(Count(RECT{10 + o.cx, underlineRow, 100, underlineRow + 1}, kBlack), 0);

  Fill(kWhite);
  DrawText(dc_, u"&Open", -1, &r, DT_HIDEPREFIX);
  // Letters may still put some ink in this row, so it need only be less than full.
  EXPECT_LT(Count(RECT{10, underlineRow, 10 + o.cx, underlineRow + 1}, kBlack), o.cx);
}

TEST_F(TextTest, FormatZeroDrawsAtTheTopLeftAndClipsToTheRectangle) {
  RECT r{20, 30, 40, 60};
  DrawText(dc_, u"WWWWWWWW", -1, &r, 0);
  const auto [first, last] = InkColumns(RECT{0, 0, kWidth, kHeight});
  EXPECT_GE(first, 20);
  EXPECT_LE(first, 21);
  // The rectangle's right edge, 40, is exclusive.
  EXPECT_EQ(last, 39);  // cut at the right edge
  EXPECT_EQ(Count(RECT{0, 0, kWidth, 30}, kWhite), kWidth * 30);
  Fill(kWhite);
  DrawText(dc_, u"WWWWWWWW", -1, &r, DT_NOCLIP);
  EXPECT_GT(InkColumns(RECT{0, 0, kWidth, kHeight}).second, 40);
}

TEST_F(TextTest, AlignmentAndVerticalCentring) {
  const RECT size = Measure(u"Mid");
  struct Case {
    UINT format;
    int expectedLeft;
  };
  const RECT box{10, 10, 110, 50};
  for (Case c : {Case{DT_LEFT, 10}, Case{DT_CENTER, 10 + (100 - size.right) / 2},
                 Case{DT_RIGHT, 110 - size.right}}) {
    Fill(kWhite);
    RECT r = box;
    DrawText(dc_, u"Mid", -1, &r, c.format | DT_SINGLELINE);
    const int first = InkColumns(box).first;
    EXPECT_GE(first, c.expectedLeft) << c.format;
    // The ink may begin slightly inside the text's cell, hence the two pixels of tolerance.
    EXPECT_LE(first, c.expectedLeft + 2) << c.format;
  }
  Fill(kWhite);
  RECT r = box;
  const int reported = DrawText(dc_, u"Mid", -1, &r, DT_SINGLELINE | DT_VCENTER);
  const int top = 10 + (40 - 13) / 2;
  // With DT_VCENTER the result runs from the rectangle's top to the text's bottom: 13 + 13 = 26,
  // not the line height.
  EXPECT_EQ(reported, top - 10 + 13);
  EXPECT_EQ(Count(RECT{10, 10, 110, top}, kWhite), 100 * (top - 10));
  EXPECT_LT(Count(RECT{10, top, 110, top + 13}, kWhite), 100 * 13);
}

TEST_F(TextTest, LinesBreakOnNewlinesUnlessSingleLine) {
  EXPECT_EQ(Measure(u"one\r\ntwo\nthree").bottom, 3 * 13);
  EXPECT_EQ(Measure(u"one\r\ntwo", DT_SINGLELINE).bottom, 13);
  RECT narrow{0, 0, 30, 0};
  DrawText(dc_, u"word word word", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  // Two words do not fit in 30 pixels, so each takes its own line.
  EXPECT_EQ(narrow.bottom, 3 * 13);
  RECT empty{5, 5, 50, 50};
  EXPECT_EQ(DrawText(dc_, u"", 0, &empty, DT_CALCRECT), 0);
  // Empty text collapses the rectangle onto its top left corner, here 5,5.
  EXPECT_EQ(empty.right, 5);
  EXPECT_EQ(empty.bottom, 5);
}

TEST_F(TextTest, TextIsBlendedInTheTextColourTransparentOrOpaque) {
  // Blue on white lowers red and green equally and leaves blue at 255. Red below 128 therefore
  // marks a pixel at least about half covered, and red equal to green shows a pure mix.
  SetTextColor(dc_, RGB(0, 0, 255));
  SetBkColor(dc_, RGB(0, 255, 0));
  SetBkMode(dc_, TRANSPARENT);
  RECT r{0, 0, 60, 20};
  DrawText(dc_, u"Hello", -1, &r, 0);
  int inked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) inked += GetRValue(At(x, y)) < 128;
  EXPECT_GT(inked, 20);
  EXPECT_EQ(Count(RECT{0, 0, 60, 20}, RGB(0, 255, 0)), 0);
  // Antialiased edges are mixes of text and background, never other colours.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      const COLORREF c = At(x, y);
      ASSERT_EQ(GetRValue(c), GetGValue(c)) << x << "," << y;
    }
  EXPECT_EQ(SetBkMode(dc_, OPAQUE), TRANSPARENT);
  Fill(kWhite);
  DrawText(dc_, u"Hello", -1, &r, 0);
  const RECT size = Measure(u"Hello");
  EXPECT_EQ(At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(At(size.right - 1, size.bottom - 1), RGB(0, 255, 0));  // the cell is filled
  // The first column past the measured width stays outside the filled cell.
  EXPECT_EQ(At(size.right, 0), kWhite);
}

TEST_F(TextTest, BoldItalicAndFacesChangeTheShape) {
  const int normal = Measure(u"Bold text").right;
  UseFont(sim::MakeLogFont(u"Tahoma", -11, FW_BOLD));
  EXPECT_GT(Measure(u"Bold text").right, normal);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  UseFont(sim::MakeLogFont(u"Courier New", -11));
  EXPECT_EQ(Measure(u"iiii").right, Measure(u"WWWW").right);  // a fixed-pitch face
  UseFont(sim::MakeLogFont(u"Tahoma", -11, FW_NORMAL, false, true));
  RECT r{0, 0, 60, 20};
  DrawText(dc_, u"under", -1, &r, 0);
  // Read again because tm still holds the bold font's metrics.
  GetTextMetrics(dc_, &tm);
  const int width = Measure(u"under").right;
  bool lined = false;
  for (int y = tm.tmAscent; y < tm.tmHeight; ++y)
    lined = lined || Count(RECT{0, y, width, y + 1}, kBlack) == width;
  EXPECT_TRUE(lined);
}

TEST_F(TextTest, Utf16TextIsDrawnWholeWithFallbackFaces) {
  // Greek from a fallback face if the menu face lacks it; a surrogate pair is one character.
  EXPECT_GT(Measure(u"Αρχείο").right, 20);
  const RECT pair = Measure(u"\U0001D11E");
  // This is the first half of the pair above, which is stored as D834 DD1E.
  const RECT lone = Measure(u"\xD834");
  EXPECT_GT(pair.right, 0);
  EXPECT_GT(lone.right, 0);  // an unpaired surrogate shows as the replacement character
  // A character only another installed face has is drawn from that face, not as the
  // menu face's missing-glyph box.
  auto ink = [&](std::u16string_view text) {
    Fill(kWhite);
    RECT r{0, 0, 40, 20};
    DrawText(dc_, text.data(), static_cast<int>(text.size()), &r, 0);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) pixels.push_back(At(x, y));
    return pixels;
  };
  const auto snowman = ink(u"\u2603");
  const auto missing = ink(u"\uE000");  // private use: no installed face has it
  // Without fallback both would show the same box; the comparison with empty text below rules out
  // that nothing was drawn.
  EXPECT_NE(snowman, missing);
  EXPECT_NE(snowman, ink(u""));
  SIZE s;
  ASSERT_TRUE(GetTextExtentPoint32(dc_, u"&Open", 5, &s));
  // GetTextExtentPoint32 gives the ampersand no special meaning, so it matches DT_NOPREFIX.
  EXPECT_EQ(s.cx, Measure(u"&Open", DT_NOPREFIX).right);
  EXPECT_EQ(s.cy, 13);
  EXPECT_FALSE(GetTextExtentPoint32(0x7FFFFFF0, u"x", 1, &s));
}

}  // namespace
}  // namespace qelvra::test
