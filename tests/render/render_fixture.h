// Shared set-up of the rendering tests: a fresh desktop, an owner window with a menu bar, a
// control whose owner it is, with the measuring surface a run-time load prepares and the
// metrics read once; after the test the control is gone and nothing of the stand-in is alive.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/settings.h"
#include "tests/support/desktop_test.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {

// The "yY" line height of a LOGFONT, measured on a DC of its own, as the control measures it.
inline Long TextHeightOf(const LOGFONT& font) {
  MemoryCanvas canvas(1, 1);
  canvas.SelectFont(font);
  RECT rc{};
  DrawText(canvas.dc(), u"yY", 2, &rc, DT_CALCRECT);
  return rc.bottom - rc.top;
}

// The width of a text in a LOGFONT (bold when asked), measured independently of the control.
inline Long TextWidthOf(const LOGFONT& font, std::u16string_view text) {
  MemoryCanvas canvas(1, 1);
  canvas.SelectFont(font);
  RECT rc{};
  DrawText(canvas.dc(), text.data(), static_cast<int>(text.size()), &rc, DT_CALCRECT);
  return rc.right - rc.left;
}

inline LOGFONT MenuFont() {
  NONCLIENTMETRICS ncm;
  ncm.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0);
  return ncm.lfMenuFont;
}

inline LOGFONT Bold(LOGFONT font) {
  font.lfWeight = font.lfWeight < FW_BOLD ? FW_BOLD : 900;
  return font;
}

// A late-bound object whose members a test defines, to stand for a host object of a kind the
// stand-in does not make.
class TestObject : public ole::DispatchObject {
 public:
  TestObject() : DispatchObject(u"TestObject") {}
  using DispatchObject::DefineMethod;
  using DispatchObject::DefineProperty;
};

inline std::shared_ptr<ole::IDispatchObject> AsDispatch(std::shared_ptr<TestObject> object) {
  return object;
}

class RenderTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    owner_ = testhost::CreateTestWindow({.menuBar = true});
    control_ = std::make_unique<VurIdav>();
    control_->SetFormHandle(owner_);
    // What the run-time load does before the first refresh.
    Internals(*control_).Render().m_hMemDC = CreateCompatibleDC(0);
    Internals(*control_).Metrics().RefreshMenuMetrics();
  }
  void TearDown() override {
    EndControl();
    testhost::DestroyWindow(owner_);
    DesktopTest::TearDown();
    testhost::RestoreDefaultSettings();
  }

  // Terminates the control as the lifecycle does: the DC's own font back, then the DC, then
  // the rest with the control object.
  void EndControl() {
    if (!control_) return;
    RenderState& r = Internals(*control_).Render();
    if (r.m_hOldFont != 0) SelectObject(r.m_hMemDC, r.m_hOldFont);
    r.m_hOldFont = 0;
    DeleteDC(r.m_hMemDC);
    r.m_hMemDC = 0;
    control_.reset();
  }

  VurIdav& C() { return *control_; }
  RenderState& R() { return Internals(*control_).Render(); }

  HWND owner_ = 0;
  std::unique_ptr<VurIdav> control_;
};

}  // namespace qelvra::test
