// The platform's own object counts, where it gives them: an object of each kind the library
// makes shows in them while alive and leaves them when destroyed, and the desktop fixture's
// check reports one that is left alive.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/settings.h"
#include "tests/support/desktop_test.h"

namespace {

using qelvra::test::CountPlatformObjects;
using qelvra::test::DesktopTest;
using qelvra::test::ExpectPlatformObjectsNoMore;

// Skipping inside SetUp keeps the test body from running, while TearDown still runs, so the tests
// below can compare counts without checking for support themselves.
class PlatformCountsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    const qelvra::test::PlatformObjectCounts counts = CountPlatformObjects();
    // A negative value in either slot is enough to skip, since the makers below use both the Gdi
    // and the User count.
    if (counts[0] < 0 || counts[1] < 0) {
      GTEST_SKIP() << "the platform gives no object counts of its own (the stand-in counts by "
                      "kind only, Wine answers 0)";
    }
  }
};

// `make` returns the handle as a Long, with 0 meaning failure; `destroy` must be the call that
// matches that kind of handle, and `counted` names the one count expected to move.
struct Maker {
  const char* what;
  testhost::PlatformObjects counted;
  std::function<Long()> make;
  std::function<void(Long)> destroy;
};

const Maker kMakers[] = {
    {"brush", testhost::PlatformObjects::Gdi, [] { return CreateSolidBrush(RGB(1, 2, 3)); },
     [](Long h) { DeleteObject(h); }},
    {"font", testhost::PlatformObjects::Gdi,
     [] {
       const LOGFONT lf = sim::MakeLogFont(u"Arial", -12);
       return CreateFontIndirect(&lf);
     },
     [](Long h) { DeleteObject(h); }},
    {"pen", testhost::PlatformObjects::Gdi, [] { return CreatePen(PS_SOLID, 1, RGB(0, 0, 0)); },
     [](Long h) { DeleteObject(h); }},
    {"popup menu", testhost::PlatformObjects::User, [] { return CreatePopupMenu(); },
     [](Long h) { DestroyMenu(h); }},
    {"window", testhost::PlatformObjects::User, [] { return testhost::CreateTestWindow({}); },
     [](Long h) { testhost::DestroyWindow(h); }},
};

TEST_F(PlatformCountsTest, AnObjectCountsWhileAlive) {
  for (const Maker& maker : kMakers) {
    SCOPED_TRACE(maker.what);
    // The baseline is read afresh for each row, so a count left off by one maker does not fail the
    // next: from 10 it must go to 11 and back to 10.
    const int before = testhost::PlatformObjectCount(maker.counted);
    const Long h = maker.make();
    ASSERT_NE(h, 0);
    // EXPECT rather than ASSERT, so that a wrong count still reaches `destroy` and the object is
    // not left behind.
    EXPECT_EQ(testhost::PlatformObjectCount(maker.counted), before + 1);
    maker.destroy(h);
    EXPECT_EQ(testhost::PlatformObjectCount(maker.counted), before);
  }
}

TEST_F(PlatformCountsTest, TheCheckReportsAnObjectLeftAlive) {
  const qelvra::test::PlatformObjectCounts before = CountPlatformObjects();
  const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  // Passes only if the check produces exactly one non-fatal failure containing this text; that
  // expected failure is not counted against the test.
  EXPECT_NONFATAL_FAILURE(ExpectPlatformObjectsNoMore(before, "the brush"),
                          "the brush left 1 more GDI objects alive");
  DeleteObject(brush);
  // Same baseline, now outside the macro: a failure here is a real one.
  ExpectPlatformObjectsNoMore(before);
}

}  // namespace
