// Scales and monitors of the stand-in: several monitors with their own DPI and work areas, a
// window's DPI (its monitor's, or one a test gives it), the ...ForDpi calls, and WM_DPICHANGED
// with the suggested rectangle when a window moves to a monitor of another scale.
#include <gtest/gtest.h>

#include <vector>

#include "qelvra10/platform/win_dpi.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/monitors.h"
#include "testhost/desktop/settings.h"

namespace {

class DpiMonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhost::ResetDesktop();
    // The primary at 96, a 192-DPI monitor right of it, a 144-DPI one left of and above it.
    ASSERT_TRUE(
        testhost::SetMonitors({{RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 738}, 96},
                               {RECT{1024, 0, 3584, 1440}, RECT{1024, 0, 3584, 1400}, 192},
                               {RECT{-1920, -200, 0, 880}, RECT{-1880, -200, 0, 840}, 144}}));
  }
  void TearDown() override { testhost::ResetDesktop(); }
};

struct DpiChange {
  WPARAM wParam;
  RECT suggested;
};
std::vector<DpiChange>& Changes() {
  static std::vector<DpiChange> changes;
  return changes;
}
LRESULT RecordDpiChange(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DPICHANGED) Changes().push_back({wParam, *reinterpret_cast<const RECT*>(lParam)});
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

TEST_F(DpiMonitorsTest, PointsFindTheirMonitorAndItsWorkAreaAlsoLeftOfAndAboveThePrimary) {
  const struct {
    POINT at;
    DWORD flags;
    int monitor;  // -1: none
  } cases[] = {
      {{10, 10}, MONITOR_DEFAULTTONULL, 0},        {{2000, 1000}, MONITOR_DEFAULTTONULL, 1},
      {{-5, -150}, MONITOR_DEFAULTTONULL, 2},      {{-70000, 5}, MONITOR_DEFAULTTONULL, -1},
      {{-70000, 5}, MONITOR_DEFAULTTONEAREST, 2},  {{9000, 5}, MONITOR_DEFAULTTONEAREST, 1},
      {{500, -5000}, MONITOR_DEFAULTTOPRIMARY, 0}, {{500, 900}, MONITOR_DEFAULTTONEAREST, 0},
  };
  const RECT works[] = {{0, 0, 1024, 738}, {1024, 0, 3584, 1400}, {-1880, -200, 0, 840}};
  for (const auto& c : cases) {
    const HMONITOR m = MonitorFromPoint(c.at, c.flags);
    if (c.monitor < 0) {
      EXPECT_EQ(m, 0) << c.at.x;
      continue;
    }
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfo(m, &info)) << c.at.x;
    EXPECT_EQ(info.rcWork.left, works[c.monitor].left) << c.at.x << "," << c.at.y;
    EXPECT_EQ(info.rcWork.top, works[c.monitor].top) << c.at.x << "," << c.at.y;
    EXPECT_EQ(info.dwFlags, c.monitor == 0 ? MONITORINFOF_PRIMARY : 0u);
  }
  MONITORINFO wrongSize;
  wrongSize.cbSize = 12;
  EXPECT_FALSE(GetMonitorInfo(MonitorFromPoint(POINT{1, 1}, 0), &wrongSize));
  // The primary's are the system's: the screen size and the work area.
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.bottom, 738);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(DpiMonitorsTest, MetricsAndFontsForADpiAreTheSystemsScaled) {
  EXPECT_EQ(GetDpiForSystem(), 96u);
  const struct {
    int index;
    UINT dpi;
    int value;
  } metrics[] = {{SM_CYMENU, 96, 19},       {SM_CYMENU, 144, 29},      {SM_CYMENU, 192, 38},
                 {SM_CXMENUCHECK, 120, 16}, {SM_CXMENUCHECK, 192, 26}, {SM_CXSCREEN, 192, 1024},
                 {SM_CXBORDER, 192, 1},     {SM_CXSMICON, 144, 24}};
  for (const auto& m : metrics)
    EXPECT_EQ(GetSystemMetricsForDpi(m.index, m.dpi), m.value) << m.index << " at " << m.dpi;

  NONCLIENTMETRICS ncm;
  ncm.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
  ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0, 144));
  EXPECT_EQ(ncm.lfMenuFont.lfHeight, -17);  // -11 x 1.5, halves away from zero
  EXPECT_EQ(ncm.iMenuHeight, 27);
  LOGFONT icon;
  ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETICONTITLELOGFONT, 0, &icon, 0, 192));
  EXPECT_EQ(icon.lfHeight, -22);
  RECT work;
  EXPECT_FALSE(SystemParametersInfoForDpi(SPI_GETWORKAREA, 0, &work, 0, 144));
  // A refused query is refused at every scale.
  testhost::SetSystemParametersFailure(SPI_GETNONCLIENTMETRICS, true);
  EXPECT_FALSE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0, 144));
}

TEST_F(DpiMonitorsTest, AWindowMovedToAnotherScaleIsToldItsDpiAndASuggestedRectangle) {
  Changes().clear();
  const HWND form =
      testhost::CreateTestWindow({.proc = &RecordDpiChange, .rect = RECT{100, 100, 500, 400}});
  const HWND child = testhost::CreateTestWindow({.parent = form, .rect = RECT{0, 0, 50, 50}});
  EXPECT_EQ(GetDpiForWindow(form), 96u);
  EXPECT_EQ(GetDpiForWindow(child), 96u);
  EXPECT_EQ(GetDpiForWindow(0x7FFFFFF0), 0u);

  ASSERT_TRUE(testhost::MoveWindowTo(form, RECT{1100, 100, 1500, 400}));
  EXPECT_EQ(GetDpiForWindow(form), 192u);
  EXPECT_EQ(GetDpiForWindow(child), 192u);  // a child has its top-level window's scale
  ASSERT_EQ(Changes().size(), 1u);
  EXPECT_EQ(LOWORD(Changes()[0].wParam), 192);
  EXPECT_EQ(HIWORD(Changes()[0].wParam), 192);
  EXPECT_EQ(Changes()[0].suggested.left, 1100);
  EXPECT_EQ(Changes()[0].suggested.right - Changes()[0].suggested.left, 800);
  EXPECT_EQ(Changes()[0].suggested.bottom - Changes()[0].suggested.top, 600);

  // Within the monitor, or onto one of the same scale: no message.
  ASSERT_TRUE(testhost::MoveWindowTo(form, RECT{1200, 200, 1600, 500}));
  EXPECT_EQ(Changes().size(), 1u);
  // Onto the 144 monitor left of the primary, at negative coordinates.
  ASSERT_TRUE(testhost::MoveWindowTo(form, RECT{-900, -150, -500, 150}));
  ASSERT_EQ(Changes().size(), 2u);
  EXPECT_EQ(LOWORD(Changes()[1].wParam), 144);
  EXPECT_EQ(Changes()[1].suggested.left, -900);
  EXPECT_EQ(Changes()[1].suggested.top, -150);
  EXPECT_EQ(GetDpiForWindow(form), 144u);

  // A DPI a test gives comes without a message, and goes back to the monitor's with 0.
  ASSERT_TRUE(testhost::SetWindowDpi(child, 120));
  EXPECT_EQ(GetDpiForWindow(form), 120u);
  EXPECT_EQ(Changes().size(), 2u);
  ASSERT_TRUE(testhost::SetWindowDpi(form, 0));
  EXPECT_EQ(GetDpiForWindow(form), 144u);
  EXPECT_FALSE(testhost::MoveWindowTo(child, RECT{0, 0, 1, 1}));
  testhost::DestroyWindow(form);
}

TEST_F(DpiMonitorsTest, MonitorsMustStartWithAPrimaryAtTheOrigin) {
  EXPECT_FALSE(testhost::SetMonitors({}));
  EXPECT_FALSE(testhost::SetMonitors({{RECT{10, 0, 100, 100}, RECT{10, 0, 100, 100}, 96}}));
  EXPECT_FALSE(testhost::SetMonitors({{RECT{0, 0, 100, 100}, RECT{0, 0, 100, 100}, 0}}));
  testhost::ResetDesktop();
  // After a reset: one 96-DPI monitor of the screen's size.
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONEAREST), &info));
  EXPECT_EQ(info.rcMonitor.right, 1024);
  EXPECT_EQ(info.rcWork.bottom, 738);
}

}  // namespace
