// A fresh desktop, a window with a menu bar, and a control whose owner is that window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/accessible_name.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {

class ModelTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    form = testhost::CreateTestWindow({.menuBar = true});
    bar = GetMenu(form);
    control.SetFormHandle(form);
  }

  void TearDown() override {
    // What termination does for the table, then the form: nothing of ours may stay alive.
    control.Clear();
    model().DestroyCreatedMenus(0);
    testhost::DestroyWindow(form);
    DesktopTest::TearDown();
  }

  ItemModel& model() { return Internals(control).Model(); }
  tMenuItem& row(Long index) { return model().m_tItems(index); }

  // The ID of each entry of a platform menu, in menu order.
  static std::vector<Long> EntryIds(HMENU menu) {
    std::vector<Long> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      MENUITEMINFO info{};
      info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
      info.fMask = MIIM_ID;
      GetMenuItemInfo(menu, i, TRUE, &info);
      ids.push_back(info.wID);
    }
    return ids;
  }
  // Type and state flags of the entry, with MF_POPUP when it opens a submenu. (GetMenuState
  // would put a popup's entry count over the upper flags.)
  static UINT FlagsAt(HMENU menu, int position) {
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    GetMenuItemInfo(menu, position, TRUE, &info);
    return info.fType | info.fState | (info.hSubMenu != 0 ? MF_POPUP : 0);
  }
  static ULONG_PTR ItemDataAt(HMENU menu, int position) {
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_DATA;
    GetMenuItemInfo(menu, position, TRUE, &info);
    return info.dwItemData;
  }
  // The command ID the entry's record holds; 0 when its item data is no record of the
  // control's.
  Long RecordIdAt(HMENU menu, int position) const {
    const tEntryRecord* record =
        Internals(control).State().m_tEntryRecords.Find(ItemDataAt(menu, position));
    return record != nullptr ? record->lCommandId : 0;
  }

  HWND form = 0;
  HMENU bar = 0;
  VurIdav control;
};

// Runs `call` and returns the automation error it raised; fails the test if it raised none.
template <typename F>
ole::AutomationError ErrorOf(F&& call) {
  try {
    call();
  } catch (const ole::AutomationError& e) {
    return e;
  }
  ADD_FAILURE() << "no automation error was raised";
  return ole::AutomationError(0, u"");
}

inline const std::u16string kSource = u"Qelvra10.cVurIdav";

}  // namespace qelvra::test
