// A host form with a designed menu and a VurIdav control loaded onto it at run time, on a
// fresh desktop; the control's events are recorded. Nothing of the desktop may outlive a test,
// and the control must leave nothing of its own once it has terminated.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/forms/form_menu_entries.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/apps/designed_form.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/input_script.h"
#include "tests/hook/event_log.h"
#include "tests/support/accessible_name.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {

// The event log with the two events of the form menus, and a step a test runs inside each.
class FormsLog : public EventLog {
 public:
  void NewMDIMenu() override {
    events.push_back("NewMDIMenu");
    if (onNewMDIMenu) onNewMDIMenu();
  }
  void RequestNewMenuDetails(std::u16string& sCaption, std::u16string& sKey, Long& iIcon,
                             Long& lItemData, std::u16string& sHelptext,
                             std::u16string& sTag) override {
    events.push_back("RequestNewMenuDetails " + ole::ToUtf8(sCaption) + "|" + ole::ToUtf8(sKey) +
                     "|" + std::to_string(iIcon) + "|" + std::to_string(lItemData) + "|" +
                     ole::ToUtf8(sHelptext) + "|" + ole::ToUtf8(sTag));
    if (onRequest) onRequest(sCaption, sKey, iIcon, lItemData, sHelptext, sTag);
  }
  std::function<void()> onNewMDIMenu;
  std::function<void(std::u16string&, std::u16string&, Long&, Long&, std::u16string&,
                     std::u16string&)>
      onRequest;
};

// An entry as the platform holds it, read as the control reads a form's entries; the
// highlight is left out, since the menu loop alone sets it.
using EntryState = FormMenuEntry;
inline EntryState ReadEntry(HMENU menu, int position) {
  EntryState entry;
  EXPECT_TRUE(ReadFormMenuEntry(menu, position, entry)) << position;
  entry.fState &= ~MFS_HILITE;
  return entry;
}

// Every entry of the menu and its submenus, depth-first.
inline void ReadAllEntries(HMENU menu, std::vector<EntryState>& out) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    out.push_back(ReadEntry(menu, i));
    if (const HMENU sub = GetSubMenu(menu, i); sub != 0) ReadAllEntries(sub, out);
  }
}

class FormMenuTest : public DesktopTest {
 protected:
  // The form, then the control on it; what is alive in between is what the control must
  // leave when it terminates.
  void Load(const testhost::FormDesign& design = sample::DesignedMenuForm()) {
    form = testhost::HostForm::Create(design);
    LoadControl();
  }
  void LoadControl() {
    aliveBefore = CountLiveObjects();
    control = sample::LoadControlOn(form, site);
    control->SetEventSink(&log);
  }

  // Terminates the control and checks that it left nothing of its own: the forms are still
  // there, with what they had before the control came.
  void TerminateAndCheck() {
    control->UserControl_Terminate();
    ExpectLiveObjectsAsBefore(aliveBefore, "the control");
  }

  void TearDown() override {
    if (control) control->SetEventSink(nullptr);
    control.reset();
    children.clear();
    form.reset();
    site.reset();
    DesktopTest::TearDown();
    if (!testhost::ScriptProblems().empty()) ADD_FAILURE() << testhost::ScriptProblems().front();
    testhost::ResetDesktop();
  }

  ItemTable& Table() { return Internals(*control).Model().m_tItems; }
  tMenuItem& Row(Long index) { return Table()(index); }
  Long Index(const char16_t* key) const { return control->MenuIndex(ole::Variant(key)); }
  HMENU Bar() const { return GetMenu(form->hwnd()); }
  // The submenu a designed menu control opens.
  HMENU Sub(const char16_t* name) const { return form->Menu(name)->SubMenu(); }

  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const tMenuItem& row : Table().Rows()) keys.push_back(ole::ToUtf8(row.sKey));
    return keys;
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const tMenuItem& row : Table().Rows()) captions.push_back(ole::ToUtf8(row.sCaption));
    return captions;
  }
  static bool OwnerDrawn(HMENU menu, int position) {
    return (ReadEntry(menu, position).fType & MFT_OWNERDRAW) != 0;
  }

  void Play() {
    log.events.clear();
    testhost::ClearMessageTrace();
    testhost::PlayScript(form->hwnd());
  }

  FormsLog log;
  std::shared_ptr<testhost::HostForm> form;
  std::vector<std::shared_ptr<testhost::HostForm>> children;  // MDI children, gone before the frame
  std::shared_ptr<testhost::ControlSite> site;
  std::unique_ptr<VurIdav> control;
  LiveObjects aliveBefore{};
};

}  // namespace qelvra::test
