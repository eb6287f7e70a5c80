// Refreshing the menu metrics: the menu font on the measuring DC, the standard item height and
// the menu-bar redraw.
#include "qelvra10/control/vur_idav_test_access.h"
#include "render_fixture.h"

namespace qelvra::test {
namespace {

using MenuMetricsTest = RenderTest;

TEST_F(MenuMetricsTest, ItemHeightIsTheTallerOfTextAndIconPlusSix) {
  const struct {
    Long textHeight;
    Long iconHeight;
    Long itemHeight;
  } cases[] = {
      {12, 16, 22},
      {22, 16, 22},  // not above the icon height + 6: still the icon's
      {23, 16, 29},
      {16, 32, 38},
  };
  for (const auto& c : cases) {
    // A positive lfHeight is the cell height, which is what "yY" measures. The real platform
    // may give a face's cell a pixel more or less than asked: take the height that gives the
    // text height of the case.
    LOGFONT font = sim::MakeLogFont(u"Tahoma", c.textHeight);
    for (Long asked = c.textHeight - 3; asked <= c.textHeight + 3; ++asked) {
      font.lfHeight = asked;
      if (TextHeightOf(font) == c.textHeight) break;
    }
    ASSERT_EQ(TextHeightOf(font), c.textHeight);
    testhost::SetMenuFont(font);
    R().m_lIconHeight = c.iconHeight;
    Internals(C()).Metrics().RefreshMenuMetrics();
    EXPECT_EQ(R().m_lItemHeight, c.itemHeight)
        << "text " << c.textHeight << ", icon " << c.iconHeight;
  }
}

TEST_F(MenuMetricsTest, TheDCsOwnFontIsKeptHoweverOftenItRuns) {
  // A DC with a font of the test's own, as the lifecycle's DC has its default font.
  EndControl();
  control_ = std::make_unique<VurIdav>();
  control_->SetFormHandle(owner_);
  const HDC dc = CreateCompatibleDC(0);
  const LOGFONT menuFont = MenuFont();
  const HFONT own = CreateFontIndirect(&menuFont);
  SelectObject(dc, own);
  R().m_hMemDC = dc;

  const int redraws = testhost::DrawMenuBarCount(owner_);
  Internals(C()).Metrics().RefreshMenuMetrics();
  const HFONT firstMenuFont = R().m_cNCMetrics.FontHandle(ncmfMenu);
  Internals(C()).Metrics().RefreshMenuMetrics();
  EXPECT_EQ(R().m_hOldFont, own);
  EXPECT_EQ(testhost::DrawMenuBarCount(owner_), redraws + 2);

  // The first menu font is gone; the DC holds the current one; the test's font and the
  // current menu font are the only fonts alive.
  LOGFONT lf;
  EXPECT_EQ(GetObject(firstMenuFont, sizeof(lf), &lf), 0);
  EXPECT_EQ(SelectObject(dc, own), R().m_cNCMetrics.FontHandle(ncmfMenu));
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Font), 2);
  R().m_hOldFont = 0;
  EndControl();
  DeleteObject(own);
}

TEST_F(MenuMetricsTest, AControlDroppedWithoutTerminatingLeavesNoFont) {
  // The lifecycle's termination did not run: the control's end must still free the menu font,
  // which is selected into a DC the test owns.
  const HDC dc = R().m_hMemDC;
  control_.reset();
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Font), 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace qelvra::test
