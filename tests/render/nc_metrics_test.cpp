// The metrics object: the records it reads, its font cache per kind and the bold variants it
// hands out.
#include <gtest/gtest.h>

#include <string>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/render/nc_metrics.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/settings.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

// Checks which fonts a cNCMetrics object creates, keeps and deletes, with the count of live fonts
// as the evidence of ownership. A test reads the desktop's records with GetMetrics and then asks
// for fonts by kind: FontHandle gives one that the object caches and owns, BoldenedFontHandle a
// new one that the caller must delete. A new reading, ClearUp and the object's end each empty the
// cache. Since tests change the desktop's fonts, TearDown puts the default settings back.
class NCMetricsTest : public DesktopTest {
 protected:
  void TearDown() override {
    DesktopTest::TearDown();
    testhost::RestoreDefaultSettings();
  }
  static int Fonts() { return testhost::LiveCount(testhost::ObjectKind::Font); }
  // GetObject returns the number of bytes it copied, and 0 for a deleted font, so a dead handle
  // fails here too.
  static LOGFONT FontOf(HFONT font) {
    LOGFONT lf;
    EXPECT_EQ(GetObject(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    return lf;
  }
};

TEST_F(NCMetricsTest, OneCachedFontPerKindUntilTheMetricsAreReadAgain) {
  // Different heights, -13 and -9, show which record a font was made from.
  testhost::SetMenuFont(sim::MakeLogFont(u"Tahoma", -13));
  testhost::SetIconTitleFont(sim::MakeLogFont(u"Tahoma", -9));
  cNCMetrics metrics;
  ASSERT_TRUE(metrics.GetMetrics());

  const HFONT menu = metrics.FontHandle(ncmfMenu);
  ASSERT_NE(menu, 0);
  EXPECT_EQ(metrics.FontHandle(ncmfMenu), menu);
  EXPECT_EQ(Fonts(), 1) << "the second request must not create a font";
  EXPECT_EQ(FontOf(menu).lfHeight, -13);
  EXPECT_EQ(FontOf(metrics.FontHandle(ncmfIconTitle)).lfHeight, -9);
  EXPECT_EQ(Fonts(), 2);

  // A new reading deletes what was cached; the same kind then gets a new font.
  ASSERT_TRUE(metrics.GetMetrics());
  // The count drops to 0 before any font is asked for again, so the reading itself does the
  // deleting.
  EXPECT_EQ(Fonts(), 0);
  LOGFONT gone;
  EXPECT_EQ(GetObject(menu, sizeof(gone), &gone), 0) << "the old menu font is still alive";
  const HFONT again = metrics.FontHandle(ncmfMenu);
  EXPECT_NE(again, 0);
  EXPECT_NE(again, menu);
}

TEST_F(NCMetricsTest, EveryKindIsMadeFromItsOwnRecord) {
  cNCMetrics metrics;
  ASSERT_TRUE(metrics.GetMetrics());
  const NONCLIENTMETRICS& ncm = metrics.Metrics();
  const LOGFONT* expected[] = {&metrics.IconTitleFont(), &ncm.lfCaptionFont, &ncm.lfSmCaptionFont,
                               &ncm.lfMenuFont,          &ncm.lfStatusFont,  &ncm.lfMessageFont};
  // The array follows the order of the kind constants, which start at 1: kind 1 is compared with
  // entry 0, kind 6 with entry 5.
  for (Long kind = ncmfIconTitle; kind <= ncmfMessage; ++kind) {
    const LOGFONT lf = FontOf(metrics.FontHandle(kind));
    EXPECT_EQ(lf.lfHeight, expected[kind - 1]->lfHeight) << "kind " << kind;
    EXPECT_EQ(lf.lfWeight, expected[kind - 1]->lfWeight) << "kind " << kind;
    EXPECT_EQ(std::u16string(lf.lfFaceName), std::u16string(expected[kind - 1]->lfFaceName));
  }
  // One font per kind, even if two records describe the same font.
  EXPECT_EQ(Fonts(), 6);
  EXPECT_EQ(metrics.MenuHeight(), ncm.iMenuHeight);
  metrics.ClearUp();
  EXPECT_EQ(Fonts(), 0);
}

TEST_F(NCMetricsTest, BoldVariantsAreNewFontsOwnedByTheCaller) {
  const struct {
    Long weight;
    Long bold;
  } cases[] = {{0, 700}, {400, 700}, {700, 900}, {800, 900}};
  // Weights below 700 become 700, and those from 700 up become 900, so text that is already bold
  // still gets heavier.
  for (const auto& c : cases) {
    testhost::SetMenuFont(sim::MakeLogFont(u"Tahoma", -11, c.weight));
    cNCMetrics metrics;
    ASSERT_TRUE(metrics.GetMetrics());
    const HFONT first = metrics.BoldenedFontHandle(ncmfMenu);
    const HFONT second = metrics.BoldenedFontHandle(ncmfMenu);
    EXPECT_NE(first, second) << "bold fonts are never cached";
    EXPECT_EQ(FontOf(first).lfWeight, c.bold) << "weight " << c.weight;
    // Just the two bold fonts exist, so no plain font was cached on the way. Both must be deleted
    // here, or the next case would count them as well.
    EXPECT_EQ(Fonts(), 2);
    DeleteObject(first);
    DeleteObject(second);
  }
}

TEST_F(NCMetricsTest, AKindOutsideTheCacheIsASubscriptError) {
  cNCMetrics metrics;
  metrics.GetMetrics();
  // 0 and 7 lie directly outside the valid kinds 1 to 6. The error has to come before a font is
  // made, as the final count checks.
  for (Long kind : {0, 7, -1}) {
    try {
      metrics.FontHandle(kind);
      ADD_FAILURE() << "kind " << kind << " was accepted";
    } catch (const ole::AutomationError& e) {
      EXPECT_EQ(e.Number(), ole::kErrSubscriptOutOfRange);
    }
  }
  EXPECT_EQ(Fonts(), 0);
}

TEST_F(NCMetricsTest, AFailedQueryIsReportedAndTheCacheIsStillEmptied) {
  cNCMetrics metrics;
  ASSERT_TRUE(metrics.GetMetrics());
  metrics.FontHandle(ncmfMenu);

  testhost::SetSystemParametersFailure(SPI_GETICONTITLELOGFONT, true);
  EXPECT_FALSE(metrics.GetMetrics());
  EXPECT_EQ(Fonts(), 0);
  testhost::SetSystemParametersFailure(SPI_GETICONTITLELOGFONT, false);

  // After a failed metrics query the icon-title font is not asked for: the old one stays.
  ASSERT_TRUE(metrics.GetMetrics());
  const Long iconTitleHeight = metrics.IconTitleFont().lfHeight;
  // A height five units away from the stored one, so the record would visibly change if the
  // icon-title query still ran.
  testhost::SetIconTitleFont(sim::MakeLogFont(u"Tahoma", iconTitleHeight - 5));
  testhost::SetSystemParametersFailure(SPI_GETNONCLIENTMETRICS, true);
  // Fills the cache again, so that the count of 0 after the failed reading proves it was emptied.
  metrics.FontHandle(ncmfMenu);
  EXPECT_FALSE(metrics.GetMetrics());
  EXPECT_EQ(Fonts(), 0);
  EXPECT_EQ(metrics.IconTitleFont().lfHeight, iconTitleHeight);
  testhost::SetSystemParametersFailure(SPI_GETNONCLIENTMETRICS, false);
}

TEST_F(NCMetricsTest, TheObjectsEndDeletesItsCachedFonts) {
  {
    // The inner block ends the object's life before the last count, with two fonts still cached
    // and no ClearUp call.
    cNCMetrics metrics;
    metrics.GetMetrics();
    metrics.FontHandle(ncmfMenu);
    metrics.FontHandle(ncmfCaption);
    EXPECT_EQ(Fonts(), 2);
  }
  EXPECT_EQ(Fonts(), 0);
}

}  // namespace
}  // namespace qelvra::test
