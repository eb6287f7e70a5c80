// Whole menus painted in each highlight style and compared with reviewed pictures: a menu bar
// with its selected entry, and one popup of every kind of entry three times: with the dithered
// checked pattern, without it, and over the background picture.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "tests/support/golden.h"

namespace qelvra::test {
namespace {

constexpr COLORREF kDesktop = RGB(58, 110, 165);
constexpr int kGap = 8;

struct GoldenCase {
  const char* name;
  Long style;
};

class DrawGoldenTest : public DrawTest, public ::testing::WithParamInterface<GoldenCase> {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    C().SetTickIconIndex(testhost::kIconTick);
    AddBarItem(u"&File");
    edit_ = AddBarItem(u"&Edit");
    AddBarItem(u"&Tools", testhost::kIconFind);
    AddBarItem(u"&Help");

    AddChild(edit_, u"&New\tCtrl+N");
    selected_.insert(AddChild(edit_, u"&Open...\tCtrl+O", testhost::kIconOpen));
    AddChild(edit_, u"&Save\tCtrl+S", testhost::kIconSave);
    AddChild(edit_, u"-");
    AddChild(edit_, u"Cu&t\tCtrl+X", testhost::kIconCut, false, false);
    selected_.insert(AddChild(edit_, u"&Copy\tCtrl+C", testhost::kIconCopy, false, false));
    AddChild(edit_, u"Paste &Special...", -1, false, false);
    AddChild(edit_, u"-", -1, false, false);
    AddChild(edit_, u"&Word Wrap", -1, true);
    selected_.insert(AddChild(edit_, u"Status &Bar", -1, true));
    AddChild(edit_, u"&Find...\tCtrl+F", testhost::kIconFind, true);
    const Long print = AddChild(edit_, u"&Print\tCtrl+P", testhost::kIconPrint);
    C().SetMenuDefault(ole::Variant(print), true);
    AddChild(edit_, u"E&xit\tAlt+F4");
  }

  // Paints one popup panel into the sheet at x and returns the x after it; no GDI object of
  // the requests may outlive them.
  int Panel(Canvas& sheet, int x, int y) {
    const auto before = GdiCounts();
    {
      auto popup = PaintPopup(edit_, selected_);
      BitBlt(sheet.dc(), x, y, popup->width(), popup->height(), popup->dc(), 0, 0, SRCCOPY);
      x += popup->width() + kGap;
    }
    EXPECT_EQ(GdiCounts(), before);
    return x;
  }

  Long edit_ = 0;
  std::set<Long> selected_;
};

TEST_P(DrawGoldenTest, MenuBarAndPopupsMatchTheReviewedPicture) {
  C().SetHighlightStyle(GetParam().style);
  // Light text on the standard bar, as a host would choose it (the default is black).
  if (GetParam().style == cspHighlightStandard)
    C().SetHighlightForeColor(static_cast<Long>(RGB(255, 255, 255)));

  // Measure once to learn the popup's size for the sheet.
  int popupWidth = 0, popupHeight = 0;
  {
    auto probe = PaintPopup(edit_);
    popupWidth = probe->width();
    popupHeight = probe->height();
  }
  const int barHeight = GetSystemMetrics(SM_CYMENU);
  const int width = 3 * popupWidth + 4 * kGap;
  Canvas sheet(width, barHeight + popupHeight + kGap, kDesktop);
  {
    const auto before = GdiCounts();
    auto bar = PaintMenuBar(width, {edit_});
    BitBlt(sheet.dc(), 0, 0, width, barHeight, bar->dc(), 0, 0, SRCCOPY);
    bar.reset();
    EXPECT_EQ(GdiCounts(), before);
  }

  int x = kGap;
  C().SetHighlightCheckedItems(true);
  x = Panel(sheet, x, barHeight);
  C().SetHighlightCheckedItems(false);
  x = Panel(sheet, x, barHeight);
  C().SetHighlightCheckedItems(true);
  SetPicture();
  Panel(sheet, x, barHeight);

  ExpectMatchesGolden(sheet.Pixels(), std::string("draw_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Styles, DrawGoldenTest,
                         ::testing::Values(GoldenCase{"standard", cspHighlightStandard},
                                           GoldenCase{"button", cspHighlightButton},
                                           GoldenCase{"xp", cspHighlightXP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qelvra::test
