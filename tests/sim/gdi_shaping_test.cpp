// Text in complex scripts: Arabic joined and right to left, Hebrew right to left, mixed
// directions, Indic clusters, characters outside the BMP, mnemonics in such text, and a
// reviewed picture of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "gdi_fixture.h"
#include "testhost/desktop/settings.h"
#include "testhost/user/png.h"

namespace qelvra::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class ShapingTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    const LOGFONT lf = sim::MakeLogFont(u"Tahoma", -13);
    font_ = CreateFontIndirect(&lf);
    ASSERT_NE(font_, 0);
    oldFont_ = SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
  }
  void TearDown() override {
    SelectObject(dc_, oldFont_);
    DeleteObject(font_);
    GdiTest::TearDown();
  }
  int Width(std::u16string_view text, UINT format = 0) {
    RECT r{0, 0, 0, 0};
    DrawText(dc_, text.data(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    return r.right;
  }
  void Draw(std::u16string_view text, int x, UINT format = 0) {
    RECT r{x, 0, kWidth, 20};
    DrawText(dc_, text.data(), static_cast<int>(text.size()), &r, format);
  }
  // The pixels of the top rows, where a line of text lands.
  std::vector<COLORREF> Ink() const {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(At(x, y));
    return pixels;
  }
  // The line as drawn at once, and as pieces drawn one after another from the left.
  std::vector<COLORREF> Whole(std::u16string_view text, UINT format = 0) {
    Fill(kWhite);
    Draw(text, 0, format);
    return Ink();
  }
  std::vector<COLORREF> Pieces(std::initializer_list<std::u16string_view> pieces) {
    Fill(kWhite);
    int x = 0;
    for (std::u16string_view piece : pieces) {
      Draw(piece, x);
      x += Width(piece);
    }
    return Ink();
  }

  HFONT font_ = 0;
  HGDIOBJ oldFont_ = 0;
};

TEST_F(ShapingTest, ArabicLettersJoinSoTheWordIsNotItsIsolatedLetters) {
  const std::u16string_view word = u"\u0633\u0644\u0627\u0645";  // salam
  int isolated = 0;
  for (char16_t letter : word) isolated += Width(std::u16string_view(&letter, 1));
  EXPECT_NE(Width(word), isolated);
  // Joined forms differ from the isolated ones in ink as well as in width.
  EXPECT_NE(Whole(word), Pieces({u"\u0645", u"\u0627", u"\u0644", u"\u0633"}));
  // A zero-width non-joiner keeps two letters apart: each shows its own form again.
  EXPECT_EQ(Width(u"\u0633\u200C\u0645"), Width(u"\u0633") + Width(u"\u0645"));
}

TEST_F(ShapingTest, RightToLeftTextIsOrderedInPixels) {
  struct Case {
    std::u16string_view text;
    UINT format;
    std::initializer_list<std::u16string_view> visual;  // from left to right
  };
  const Case cases[] = {
      {u"\u05D0\u05D1\u05D2", 0, {u"\u05D2", u"\u05D1", u"\u05D0"}},  // alef bet gimel
      {u"ab \u05D0\u05D1", 0, {u"ab ", u"\u05D1", u"\u05D0"}},
      {u"\u05D0\u05D1 ab", 0, {u"\u05D1", u"\u05D0", u" ab"}},
      // A right-to-left paragraph puts the Latin word after the Hebrew, that is to its left.
      {u"\u05D0\u05D1 ab", DT_RTLREADING, {u"ab", u" ", u"\u05D1", u"\u05D0"}},
      // Digits keep their own order but follow the right-to-left text they stand in.
      {u"\u05D0 12", 0, {u"12", u" ", u"\u05D0"}},
      {u"ab \u05D0", DT_RTLREADING, {u"\u05D0", u" ", u"ab"}},
      // Left-to-right words in a right-to-left paragraph keep their own order; digits after
      // a Latin word belong to it.
      {u"ab \u05D0 cd", DT_RTLREADING, {u"cd", u" ", u"\u05D0", u" ", u"ab"}},
      {u"\u05D0 ab 12", DT_RTLREADING, {u"ab 12", u" ", u"\u05D0"}},
      // A right-to-left mark makes the neutral before it belong to the Hebrew.
      {u"\u05D0\u05D1!\u200F ab", 0, {u"!", u"\u05D1", u"\u05D0", u" ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(Whole(c.text, c.format), Pieces(c.visual));
  }
  // Logical order is not what is shown.
  EXPECT_NE(Whole(u"\u05D0\u05D1\u05D2"), Pieces({u"\u05D0", u"\u05D1", u"\u05D2"}));
}

TEST_F(ShapingTest, MeasuringAgreesWithDrawingAndAlignment) {
  const std::u16string_view mixed = u"File \u0645\u0644\u0641 \u05E7\u05D5\u05D1\u05E5";
  const int width = Width(mixed);
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32(dc_, mixed.data(), static_cast<int>(mixed.size()), &size));
  EXPECT_EQ(size.cx, width);
  Fill(kWhite);
  RECT r{0, 0, kWidth, 20};
  DrawText(dc_, mixed.data(), static_cast<int>(mixed.size()), &r, DT_RIGHT | DT_SINGLELINE);
  int first = -1;
  for (int x = 0; x < kWidth && first < 0; ++x)
    for (int y = 0; y < 20; ++y)
      if (At(x, y) != kWhite) {
        first = x;
        break;
      }
  EXPECT_GE(first, kWidth - width);
  EXPECT_LE(first, kWidth - width + 2);
  // Two lines of a word-broken caption each measure as their own text.
  RECT box{0, 0, Width(u"\u05E7\u05D5\u05D1\u05E5") + 2, 0};
  DrawText(dc_, u"\u05E7\u05D5\u05D1\u05E5 \u05E7\u05D5\u05D1\u05E5", -1, &box,
           DT_CALCRECT | DT_WORDBREAK);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(box.bottom, 2 * tm.tmHeight);
}

TEST_F(ShapingTest, MnemonicUnderlinesItsLetterWhereverTheLetterIsShown) {
  // The marked letter of a right-to-left word is its first, shown at the right end.
  const std::u16string_view word = u"&\u05E7\u05D5\u05D1\u05E5";
  const int width = Width(word);
  EXPECT_EQ(width, Width(word.substr(1)));
  Fill(kWhite);
  Draw(word, 0);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  const int last = Width(word.substr(2));  // where the first letter begins, from the left
  int row = -1;
  for (int y = tm.tmAscent; y < tm.tmHeight && row < 0; ++y)
    if (Count(RECT{last, y, width, y + 1}, kBlack) == width - last) row = y;
  ASSERT_GE(row, 0) << "no underline under the first letter";
  EXPECT_EQ(Count(RECT{0, row, last, row + 1}, kBlack), 0);
  // Hidden, the mark leaves no underline.
  Fill(kWhite);
  Draw(word, 0, DT_HIDEPREFIX);
  EXPECT_LT(Count(RECT{last, row, width, row + 1}, kBlack), width - last);
}

TEST_F(ShapingTest, CharactersOutsideTheBmpAndSelectorsStayOneGlyph) {
  const int face = Width(u"\U0001F600");
  EXPECT_GT(face, 0);
  EXPECT_EQ(Width(u"a\U0001F600b"), Width(u"a") + face + Width(u"b"));
  // A variation selector picks a presentation; it is no character of its own.
  EXPECT_EQ(Width(u"\U0001F600\uFE0F"), face);
  EXPECT_EQ(Whole(u"\u2764\uFE0F"), Whole(u"\u2764"));
  // A combining accent sits on its letter and takes no room.
  EXPECT_EQ(Width(u"e\u0301"), Width(u"e"));
  EXPECT_NE(Whole(u"e\u0301"), Whole(u"e"));
}

TEST_F(ShapingTest, IndicConsonantsFormClusters) {
  // Without a face for the script every letter is the same missing-glyph box.
  if (Whole(u"\u0915") == Whole(u"\uE000")) GTEST_SKIP() << "no installed face has Devanagari";
  // ka + virama + ssa makes one conjunct, and the vowel sign i is shown before it.
  const std::u16string_view kshi = u"\u0915\u094D\u0937\u093F";
  int separate = 0;
  for (char16_t c : kshi) separate += Width(std::u16string_view(&c, 1));
  EXPECT_LT(Width(kshi), separate);
  EXPECT_NE(Whole(kshi), Pieces({u"\u0915\u094D", u"\u0937", u"\u093F"}));
}

// A sheet of complex-script captions in the menu font, written as PNG and compared with the
// reviewed golden image (QELVRA_UPDATE_GOLDEN=1 rewrites it; look at it before committing).
TEST_F(ShapingTest, SheetMatchesTheReviewedPicture) {
  constexpr int kW = 240, kH = 170;
  std::optional<MemoryCanvas> canvas(std::in_place, kW, kH, GetSysColor(COLOR_3DFACE));
  const HDC dc = canvas->dc();
  SetBkMode(dc, TRANSPARENT);
  struct Line {
    std::u16string_view text;
    UINT format;
    bool bold;
  };
  const Line lines[] = {
      {u"&\u0645\u0644\u0641  (Arabic: file)", 0, false},
      {u"\u062D\u0641\u0638 \u0628\u0627\u0633\u0645\u2026", 0, true},
      {u"\u05E7\u05D5\u05D1\u05E5 &\u05D7\u05D3\u05E9 (Hebrew)", 0, false},
      {u"Open \u0641\u062A\u062D 12 \u05E4\u05EA\u05D7 end", 0, false},
      {u"Open \u0641\u062A\u062D 12 \u05E4\u05EA\u05D7 end", DT_RTLREADING | DT_RIGHT, false},
      {u"caf\u0065\u0301 \U0001F600 \u2764\uFE0F \u2603", 0, false},
      {u"\u0625\u0639\u062F\u0627\u062F\u0627\u062A\tCtrl+,", DT_EXPANDTABS, false},
      {u"&\u0939\u093F\u0928\u094D\u0926\u0940 \u0915\u094D\u0937\u093F (Hindi)", 0, false},
  };
  int y = 4;
  for (const Line& line : lines) {
    const LOGFONT lf = sim::MakeLogFont(u"Tahoma", -13, line.bold ? FW_BOLD : FW_NORMAL);
    HFONT f = CreateFontIndirect(&lf);
    const HGDIOBJ old = SelectObject(dc, f);
    RECT r{6, y, kW - 6, y + 20};
    DrawText(dc, line.text.data(), static_cast<int>(line.text.size()), &r, line.format);
    SelectObject(dc, old);
    DeleteObject(f);
    y += 20;
  }
  const auto pixels = testhost::ReadPixels(canvas->bitmap());
  canvas.reset();
  ASSERT_TRUE(pixels);

  const char* out = std::getenv("QELVRA_TEST_OUTPUT");
  const std::filesystem::path dir = out && *out ? out : ::testing::TempDir();
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(testhost::SavePng(*pixels, (dir / "gdi_complex_text.png").string()));
  sim::Pixels big{pixels->width * 3, pixels->height * 3, {}};
  big.data.resize(static_cast<std::size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.data[y * big.width + x] = pixels->At(x / 3, y / 3);
  ASSERT_TRUE(testhost::SavePng(big, (dir / "gdi_complex_text_3x.png").string()));
  std::cout << "sheet: " << (dir / "gdi_complex_text.png").string() << "\n";
  const std::filesystem::path golden =
      std::filesystem::path(QELVRA_SOURCE_DIR) / "tests/sim/golden/gdi_complex_text.png";
  const char* update = std::getenv("QELVRA_UPDATE_GOLDEN");
  if (update && *update == '1') {
    ASSERT_TRUE(testhost::SavePng(*pixels, golden.string()));
    return;
  }
  const auto expected = testhost::LoadPngPixels(golden.string());
  ASSERT_TRUE(expected) << "no golden image at " << golden;
  ASSERT_EQ(expected->width, pixels->width);
  ASSERT_EQ(expected->height, pixels->height);
  int different = 0;
  for (std::size_t i = 0; i < pixels->data.size(); ++i)
    different += pixels->data[i] != expected->data[i];
  EXPECT_EQ(different, 0) << "pixels differ from " << golden;
}

}  // namespace
}  // namespace qelvra::test
