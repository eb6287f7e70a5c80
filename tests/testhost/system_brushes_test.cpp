// The system's colour brushes, as GetSysColorBrush hands them out, on each backend: they belong
// to the system, so a DeleteObject leaves them working, for the scheme's own colours and for a
// colour a test changed.
#include <gtest/gtest.h>

#include "qelvra10/platform/win_gdi.h"
#include "testhost/desktop/settings.h"
#include "tests/support/desktop_test.h"
#include "tests/support/memory_canvas.h"

namespace {

using SystemBrushTest = qelvra::test::DesktopTest;

TEST_F(SystemBrushTest, ADeletedColourBrushStillPaintsItsColour) {
  struct Case {
    const char* name;
    int index;
    bool changed;
  };
  for (const Case& c : {Case{"scheme colour", COLOR_BTNFACE, false},
                        Case{"changed colour", COLOR_HIGHLIGHT, true}}) {
    if (c.changed) testhost::SetSysColor(c.index, RGB(12, 34, 56));
    const COLORREF expected = GetSysColor(c.index);
    const HBRUSH brush = GetSysColorBrush(c.index);
    ASSERT_NE(brush, 0) << c.name;
    EXPECT_TRUE(DeleteObject(brush)) << c.name;
    EXPECT_EQ(GetSysColorBrush(c.index), brush) << c.name;
    qelvra::test::MemoryCanvas canvas(4, 4, RGB(255, 255, 255));
    const RECT all{0, 0, 4, 4};
    EXPECT_NE(FillRect(canvas.dc(), &all, brush), 0) << c.name;
    EXPECT_EQ(canvas.At(1, 1), expected) << c.name;
  }
}

}  // namespace
