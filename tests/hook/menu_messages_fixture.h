// A form window with a menu bar, a control whose item model mirrors into it, and the menu
// message handler attached to the window with stand-in rendering services, so a test sends
// the owner messages and reads the events and service calls that follow.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/forms/menu_messages.h"
#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/desktop/desktop.h"
#include "tests/hook/event_log.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {

// Stands in for the metrics, measuring and drawing code: logs each call and measures every
// known command as 100 x 20.
class FakeServices : public MenuMessageServices {
 public:
  explicit FakeServices(std::vector<std::string>& log) : log_(log) {}
  void RefreshMenuMetrics() override { log_.push_back("RefreshMenuMetrics"); }
  void MeasureItem(Long itemID, Long& itemWidth, Long& itemHeight) override {
    log_.push_back("MeasureItem " + std::to_string(itemID));
    if (known && known(itemID)) {
      itemWidth = 100;
      itemHeight = 20;
    }
  }
  void DrawItem(const DRAWITEMSTRUCT& dis, WPARAM wParam) override {
    log_.push_back("DrawItem " + std::to_string(dis.itemID) + " " + std::to_string(wParam));
  }
  std::function<bool(Long)> known;

 private:
  std::vector<std::string>& log_;
};

// The window's own procedure logs "prev" into the same log, so the order of the window's
// processing and the control's shows. It does no default processing: a system command must
// not start the stand-in's menu loop here.
inline std::vector<std::string>*& ProcLog() {
  static std::vector<std::string>* log = nullptr;
  return log;
}
inline LRESULT LoggingFormProc(HWND /*hwnd*/, UINT msg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (ProcLog()) ProcLog()->push_back("prev " + std::to_string(msg));
  return 0;
}

class MenuMessagesTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    ClearLastDispatchError();
    ProcLog() = &log;
    form = testhost::CreateTestWindow({.proc = &LoggingFormProc, .menuBar = true});
    bar = GetMenu(form);
    control.SetFormHandle(form);
    events.SetSink(&sink);
    services.known = [this](Long id) { return Internals(control).Model().FindItemById(id) >= 1; };
    handler.AttachOwnerMessages(form);
  }

  void TearDown() override {
    handler.DetachOwnerMessages();
    control.Clear();
    Internals(control).Model().DestroyCreatedMenus(0);
    testhost::DestroyWindow(form);
    ProcLog() = nullptr;
    DesktopTest::TearDown();
  }

  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    log.clear();
    sink.events.clear();
    return SendMessage(form, msg, wParam, lParam);
  }
  tMenuItem& row(Long index) { return Internals(control).Model().m_tItems(index); }
  Long Id(Long index) { return control.IDForIndex(ole::Variant(index)); }

  std::vector<std::string> log;
  HWND form = 0;
  HMENU bar = 0;
  VurIdav control;
  EventLog sink;
  ControlEvents events;
  FakeServices services{log};
  MenuMessageHandler handler{Internals(control).State(), Internals(control).Model(), events,
                             services, Internals(control).MDIMenus()};
};

}  // namespace qelvra::test
