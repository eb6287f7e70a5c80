// Settings the library reads: non-client metrics, the icon-title font, metrics, work area,
// and playing a settings change.
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "testhost/desktop/settings.h"

namespace qelvra::test {
namespace {

// Reads the simulated system settings through SystemParametersInfo, GetSystemMetrics and
// GetSysColor, first with the defaults and then after a test has changed them. The values live in
// the desktop shared by the calls, so a change made through testhost shows in later reads until
// ResetDesktop restores the defaults. That reset also drops the fixture's objects, so SetUp has to
// run again after it.
TEST_F(GdiTest, NonClientMetricsAcceptTheAnsiSizeAndOurOwn) {
  for (UINT size : {NONCLIENTMETRICS_ANSI_SIZE, static_cast<UINT>(sizeof(NONCLIENTMETRICS))}) {
    NONCLIENTMETRICS ncm;
    // The caller states its record size first; the call accepts these two sizes and leaves the
    // field as it was.
    ncm.cbSize = size;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0)) << size;
    EXPECT_EQ(ncm.cbSize, size);
    EXPECT_EQ(ncm.lfMenuFont.lfHeight, -11);
    EXPECT_EQ(std::u16string_view(ncm.lfMenuFont.lfFaceName), u"Tahoma");
    EXPECT_EQ(ncm.lfMenuFont.lfWeight, FW_NORMAL);
    // The menu bar metric counts one pixel more than the menu height: 18 here gives 19.
    EXPECT_EQ(ncm.iMenuHeight, GetSystemMetrics(SM_CYMENU) - 1);
  }
  NONCLIENTMETRICS wrong;
  wrong.cbSize = 344;  // a record with a padded border width field is not ours
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &wrong, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
  LOGFONT icon;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, 0, &icon, 0));
  EXPECT_EQ(icon.lfHeight, -11);
  RECT work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 1024);
  // The work area may be shorter than the screen, so only the upper limit is fixed.
  EXPECT_LE(work.bottom, 768);
}

TEST_F(GdiTest, MetricsAndColoursOfTheClassicScheme) {
  struct Metric {
    int index, value;
  };
  for (Metric m : {Metric{SM_CXSCREEN, 1024}, Metric{SM_CYSCREEN, 768}, Metric{SM_CYMENU, 19},
                   Metric{SM_CXSMICON, 16}, Metric{SM_CXEDGE, 2}, Metric{999, 0}})
    EXPECT_EQ(GetSystemMetrics(m.index), m.value) << m.index;
  EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(192, 192, 192));
  // COLORREF keeps blue in the high byte, so 0x800000 is a dark blue, RGB(0, 0, 128).
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x800000u);
  EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), RGB(223, 223, 223));
  EXPECT_EQ(GetSysColorBrush(99), 0);
}

TEST_F(GdiTest, ASettingsChangeIsSeenUntilDefaultsAreRestored) {
  testhost::SetMenuFont(sim::MakeLogFont(u"Segoe UI", -16, FW_BOLD), 24);
  testhost::SetSysColor(COLOR_HIGHLIGHT, RGB(1, 2, 3));
  // Fails this one query; the non-client metrics below still load.
  testhost::SetSystemParametersFailure(SPI_GETICONTITLELOGFONT, true);
  NONCLIENTMETRICS ncm;
  ncm.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
  EXPECT_EQ(ncm.lfMenuFont.lfHeight, -16);
  EXPECT_EQ(std::u16string_view(ncm.lfMenuFont.lfFaceName), u"Segoe UI");
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 25);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(1, 2, 3));
  LOGFONT icon;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, 0, &icon, 0));

  // The new menu font measures taller.
  HFONT font = CreateFontIndirect(&ncm.lfMenuFont);
  const HGDIOBJ old = SelectObject(dc_, font);
  RECT r{0, 0, 0, 0};
  DrawText(dc_, u"yY", -1, &r, DT_CALCRECT);
  // A height of -16 sets the character height, and the line adds room beyond that.
  EXPECT_GT(r.bottom, 16);
  SelectObject(dc_, old);
  DeleteObject(font);

  testhost::ResetDesktop();  // a new desktop starts from the defaults
  SetUp();
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x800000u);
  EXPECT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, 0, &icon, 0));
}

}  // namespace
}  // namespace qelvra::test
