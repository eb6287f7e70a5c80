// A host that drops the control from inside one of its events while the form's menu loop
// runs (File > Exit closing the form is the everyday case): the loop runs inside the form's
// WM_SYSCOMMAND, which the control also serves, so the control's code is still on the stack
// above the event. Nothing of the dropped control may be touched on the way back, by keyboard
// or by mouse, with or without the container's Terminate first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/app/property_bag.h"
#include "testhost/apps/sample_editor.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/input_script.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

// Records every event by name and drops the control at the first one of `dropOn`.
class DroppingHost : public VurIdavEvents {
 public:
  void Click(Long& /*ItemNumber*/) override { Seen("Click"); }
  void SystemMenuClick(Long& /*ItemNumber*/) override { Seen("SystemMenuClick"); }
  void ItemHighlight(Long& /*ItemNumber*/, bool& bEnabled, bool& /*bSeparator*/) override {
    Seen("ItemHighlight");
    // The argument the control handed over still takes a value after the control went.
    if (dropped) bEnabled = !bEnabled;
  }
  void SystemMenuItemHighlight(Long& /*ItemNumber*/, bool& /*bEnabled*/,
                               bool& /*bSeparator*/) override {
    Seen("SystemMenuItemHighlight");
  }
  void MenuExit() override { Seen("MenuExit"); }
  void InitPopupMenu(Long& /*ParentItemNumber*/) override { Seen("InitPopupMenu"); }

  std::string dropOn;
  bool terminateFirst = false;
  std::unique_ptr<VurIdav>* control = nullptr;
  // What the host does next, for a host that unloads the whole form.
  std::function<void()> thenAlso;
  std::vector<std::string> events;
  // Events that arrived after the drop: none may, the control is gone.
  std::vector<std::string> afterDrop;
  bool dropped = false;

 private:
  void Seen(const std::string& name) {
    if (dropped) {
      afterDrop.push_back(name);
      return;
    }
    events.push_back(name);
    if (name != dropOn) return;
    if (terminateFirst) (*control)->UserControl_Terminate();
    control->reset();
    if (thenAlso) thenAlso();
    dropped = true;
  }
};

struct DropCase {
  const char* name;
  const char* dropOn;
  bool terminateFirst;
  // Writes the user's steps; the form, its bar and the popups are there to point at.
  std::function<void(HWND form, HMENU bar, HMENU file, int exitPosition)> script;
};

class HostDropsControlTest : public DesktopTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    form = testhost::HostForm::Create(sample::EditorFormDesign());
    sample::StoreEditorProperties(saved, cspHighlightXP);
    control = sample::LoadControlOn(form, site, saved);
    sample::AddEditorMenus(*control);
    DrawMenuBar(form->hwnd());
    host.control = &control;
    control->SetEventSink(&host);
  }
  void TearDown() override {
    control.reset();
    form.reset();
    site.reset();
    DesktopTest::TearDown();
  }

  std::shared_ptr<testhost::HostForm> form;
  std::shared_ptr<testhost::ControlSite> site;
  testhost::PropertyBag saved;
  std::unique_ptr<VurIdav> control;
  DroppingHost host;
};

TEST_P(HostDropsControlTest, NothingOfTheDroppedControlIsTouchedAndTheFormGoesOn) {
  const DropCase& c = GetParam();
  host.dropOn = c.dropOn;
  host.terminateFirst = c.terminateFirst;
  const HWND hwnd = form->hwnd();
  const HMENU file = control->IDForIndex(ole::Variant(u"file"));
  const Long exitRow = control->MenuIndex(ole::Variant(u"file.exit"));
  const int exitPosition = Internals(*control).Model().ItemPositionInMenu(file, exitRow) - 1;
  c.script(hwnd, GetMenu(hwnd), file, exitPosition);
  testhost::PlayScript(hwnd);

  EXPECT_TRUE(host.dropped) << "no " << c.dropOn << " among the events";
  EXPECT_EQ(control, nullptr);
  EXPECT_TRUE(host.afterDrop.empty()) << host.afterDrop.front();
  // The form lost its hook with the control and still runs its menu loop.
  EXPECT_EQ(testhost::WindowPropertyCount(hwnd), 0);
  testhost::Script().Alt().Escape();
  testhost::PlayScript(hwnd);
  EXPECT_TRUE(host.afterDrop.empty());
}

void ExitByKeyboard(HWND /*form*/, HMENU /*bar*/, HMENU /*file*/, int /*exitPosition*/) {
  testhost::Script().AltChar(u'f').Char(u'x');
}
void ExitByMouse(HWND /*form*/, HMENU bar, HMENU file, int exitPosition) {
  testhost::Script().ClickEntry(bar, 0).ClickEntry(file, exitPosition);
}
void HighlightByKeyboard(HWND /*form*/, HMENU /*bar*/, HMENU /*file*/, int /*exitPosition*/) {
  testhost::Script().AltChar(u'f').Key(VK_DOWN).Escape().Escape();
}
void HighlightByMouse(HWND /*form*/, HMENU bar, HMENU file, int /*exitPosition*/) {
  testhost::Script().ClickEntry(bar, 0).MoveToEntry(file, 1).Escape().Escape();
}
void CloseByKeyboard(HWND /*form*/, HMENU /*bar*/, HMENU /*file*/, int /*exitPosition*/) {
  testhost::Script().AltChar(u'f').Escape().Escape();
}
void CloseByMouse(HWND /*form*/, HMENU bar, HMENU /*file*/, int /*exitPosition*/) {
  // A click beside every menu closes the loop.
  testhost::Script().ClickEntry(bar, 0).MoveTo(1000, 700).Click();
}
// The window menu's position of a command; platforms differ in what else the menu holds.
int PositionOf(HMENU menu, Long command) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (GetMenuItemID(menu, i) == command) return i;
  }
  ADD_FAILURE() << "no command " << command << " in menu " << menu;
  return -1;
}
// Minimize: a command the form outlives (the platform carries out Close by destroying it).
void WindowMenuMinimizeByKeyboard(HWND /*form*/, HMENU /*bar*/, HMENU /*file*/,
                                  int /*exitPosition*/) {
  testhost::Script().AltChar(u' ').Char(u'n');
}
void WindowMenuMinimizeByMouse(HWND form, HMENU /*bar*/, HMENU /*file*/, int /*exitPosition*/) {
  const HMENU sys = GetSystemMenu(form, FALSE);
  testhost::Script().MoveToWindowMenuIcon(form).Click().ClickEntry(sys,
                                                                   PositionOf(sys, SC_MINIMIZE));
}
void WindowMenuHighlightByMouse(HWND form, HMENU /*bar*/, HMENU /*file*/, int /*exitPosition*/) {
  const HMENU sys = GetSystemMenu(form, FALSE);
  testhost::Script()
      .MoveToWindowMenuIcon(form)
      .Click()
      .MoveToEntry(sys, PositionOf(sys, SC_CLOSE))
      .Escape();
}
void WindowMenuLeftByKeyboard(HWND /*form*/, HMENU /*bar*/, HMENU /*file*/, int /*exitPosition*/) {
  testhost::Script().AltChar(u' ').Escape().Escape();
}

std::vector<DropCase> Cases() {
  const std::vector<DropCase> base = {
      {"ClickByKeyboard", "Click", false, ExitByKeyboard},
      {"ClickByMouse", "Click", false, ExitByMouse},
      {"ItemHighlightByKeyboard", "ItemHighlight", false, HighlightByKeyboard},
      {"ItemHighlightByMouse", "ItemHighlight", false, HighlightByMouse},
      {"MenuExitByKeyboard", "MenuExit", false, CloseByKeyboard},
      {"MenuExitByMouse", "MenuExit", false, CloseByMouse},
      {"InitPopupMenuByKeyboard", "InitPopupMenu", false, CloseByKeyboard},
      {"InitPopupMenuByMouse", "InitPopupMenu", false, CloseByMouse},
      {"SystemMenuClickByKeyboard", "SystemMenuClick", false, WindowMenuMinimizeByKeyboard},
      {"SystemMenuClickByMouse", "SystemMenuClick", false, WindowMenuMinimizeByMouse},
      {"SystemMenuItemHighlightByMouse", "SystemMenuItemHighlight", false,
       WindowMenuHighlightByMouse},
      {"WindowMenuExitByKeyboard", "MenuExit", false, WindowMenuLeftByKeyboard},
  };
  std::vector<DropCase> all = base;
  for (DropCase c : base) {
    c.terminateFirst = true;
    all.push_back(c);
  }
  return all;
}

// File > Exit as a host writes it: the form is unloaded with the control on it.
TEST_F(HostDropsControlTest, ExitClosesTheFormWithTheControl) {
  host.dropOn = "Click";
  host.thenAlso = [this] {
    site.reset();
    form.reset();
  };
  const HWND hwnd = form->hwnd();
  const HMENU file = control->IDForIndex(ole::Variant(u"file"));
  const Long exitRow = control->MenuIndex(ole::Variant(u"file.exit"));
  testhost::Script()
      .ClickEntry(GetMenu(hwnd), 0)
      .ClickEntry(file, Internals(*control).Model().ItemPositionInMenu(file, exitRow) - 1);
  testhost::PlayScript(hwnd);
  EXPECT_TRUE(host.dropped);
  EXPECT_EQ(form, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(host.afterDrop.empty());
}

INSTANTIATE_TEST_SUITE_P(Events, HostDropsControlTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                           return std::string(info.param.name) +
                                  (info.param.terminateFirst ? "AfterTerminate" : "");
                         });

}  // namespace
}  // namespace qelvra::test
