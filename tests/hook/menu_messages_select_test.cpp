// Highlights (WM_MENUSELECT), the table lock while ItemHighlight runs, and popup
// initialisation (WM_INITMENUPOPUP).
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "tests/hook/menu_messages_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

WPARAM Select(Long id, UINT flags = 0) {
  return MAKELONG(static_cast<WORD>(id), static_cast<WORD>(flags));
}

class MenuSelectTest : public MenuMessagesTest {
 protected:
  void SetUp() override {
    MenuMessagesTest::SetUp();
    file = control.AddItem(u"&File");
    open = control.AddItem(u"&Open", u"", u"", 0, file);
    separator = control.AddItem(u"-", u"", u"", 0, file);
    recent = control.AddItem(u"&Recent", u"", u"", 0, file);
    first = control.AddItem(u"first.txt", u"", u"", 0, recent);
    popup = row(open).hOwnerMenu;
    submenu = row(first).hOwnerMenu;
  }
  Long file = 0, open = 0, separator = 0, recent = 0, first = 0;
  HMENU popup = 0, submenu = 0;
};

TEST_F(MenuSelectTest, HighlightingAnEntryRaisesItemHighlightWithItsRow) {
  Send(WM_MENUSELECT, Select(Id(open), MF_OWNERDRAW), popup);
  EXPECT_THAT(sink.events, ElementsAre("ItemHighlight 2 1 0"));
  Send(WM_MENUSELECT, Select(Id(separator), MF_OWNERDRAW), popup);
  EXPECT_THAT(sink.events, ElementsAre("ItemHighlight 3 1 1"));
  row(open).bEnabled = false;
  Send(WM_MENUSELECT, Select(Id(open), MF_OWNERDRAW | MF_GRAYED), popup);
  EXPECT_THAT(sink.events, ElementsAre("ItemHighlight 2 0 0"));
}

TEST_F(MenuSelectTest, AHandlerThatClearsBEnabledLeavesFalseInTheRowOnly) {
  const UINT before = GetMenuState(popup, Id(open), MF_BYCOMMAND);
  sink.onHighlight = [](Long, bool& bEnabled) { bEnabled = false; };
  Send(WM_MENUSELECT, Select(Id(open), MF_OWNERDRAW), popup);
  EXPECT_FALSE(row(open).bEnabled);
  EXPECT_EQ(GetMenuState(popup, Id(open), MF_BYCOMMAND), before);
}

TEST_F(MenuSelectTest, TheTableCannotGainOrLoseRowsWhileItemHighlightRuns) {
  std::vector<Long> refused;
  sink.onHighlight = [&](Long, bool&) {
    const std::vector<std::function<void()>> resizes = {
        [&] { control.AddItem(u"Added"); },
        [&] { control.InsertItem(u"Inserted", ole::Variant(open)); },
        [&] { control.RemoveItem(ole::Variant(first)); },
        [&] { control.ClearSubMenusOfItem(ole::Variant(recent)); },
        [&] { control.Clear(); },
    };
    for (const auto& resize : resizes) {
      try {
        resize();
      } catch (const ole::AutomationError& e) {
        refused.push_back(e.Number());
        EXPECT_EQ(e.Source(), u"Qelvra10.cVurIdav");
        EXPECT_FALSE(e.Description().empty());
      }
    }
    // Changing a row in place is allowed.
    control.ReplaceItem(ole::Variant(open), ole::Variant(u"&Open..."));
  };
  const Long count = control.Count();
  handler.HandleMenuSelect(Id(open));
  EXPECT_THAT(refused, ElementsAre(10, 10, 10, 10, 10));
  EXPECT_EQ(control.Count(), count);
  EXPECT_EQ(row(open).sCaption, u"&Open...");

  // The lock ends with the handler, also when the handler raises.
  sink.onHighlight = [](Long, bool&) { ole::Raise(ole::kErrInvalidProcedureCall); };
  EXPECT_THROW(handler.HandleMenuSelect(Id(open)), ole::AutomationError);
  sink.onHighlight = nullptr;
  EXPECT_EQ(control.AddItem(u"After"), count + 1);
}

TEST_F(MenuSelectTest, ANestedHighlightLeavesTheTableLockedUntilTheOuterHandlerEnds) {
  int depth = 0;
  std::vector<Long> refused;
  sink.onHighlight = [&](Long, bool&) {
    if (++depth == 1) {
      // The handler pumps messages: the highlight moves on meanwhile.
      SendMessage(form, WM_MENUSELECT, Select(Id(open), MF_OWNERDRAW), popup);
      try {
        control.AddItem(u"Added");
      } catch (const ole::AutomationError& e) {
        refused.push_back(e.Number());
      }
    }
  };
  const Long count = control.Count();
  Send(WM_MENUSELECT, Select(Id(open), MF_OWNERDRAW), popup);
  EXPECT_EQ(depth, 2);
  EXPECT_THAT(refused, ElementsAre(10));
  EXPECT_EQ(control.Count(), count);
  sink.onHighlight = nullptr;
  EXPECT_EQ(control.AddItem(u"After"), count + 1);
}

TEST_F(MenuSelectTest, LeavingTheEntriesRaisesMenuExit) {
  struct Case {
    const char* what;
    WPARAM wParam;
    LPARAM lParam;
  };
  const std::vector<Case> cases = {
      // The menu closed: the platform names no menu.
      {"close", MAKELONG(0xFFFF, 0xFFFF), 0},
      // An entry that opens a submenu no row stands for (the host's own, at position 1).
      {"host's submenu entry", Select(1, MF_POPUP), bar},
      // An ID no entry of that menu has.
      {"other menu's ID", Select(Id(first)), popup},
  };
  const HMENU hostPopup = CreatePopupMenu();
  AppendMenu(bar, MF_POPUP | MF_STRING, hostPopup, MenuText(u"&Window"));
  for (const Case& c : cases) {
    Send(WM_MENUSELECT, c.wParam, c.lParam);
    EXPECT_THAT(sink.events, ElementsAre("MenuExit")) << c.what;
  }
}

TEST_F(MenuSelectTest, AnEntryThatOpensASubmenuIsFoundByItsPositionAndReportsItsOwnRow) {
  // The bar entry that opens File reports position 0; Recent stands at position 2 of File,
  // where the row with ID 2 (Open) would be found by mistake if the position were read as an ID.
  ASSERT_EQ(Id(open), 2);
  Send(WM_MENUSELECT, Select(0, MF_POPUP | MF_OWNERDRAW | MF_HILITE), bar);
  EXPECT_THAT(sink.events, ElementsAre("ItemHighlight " + std::to_string(file) + " 1 0"));
  Send(WM_MENUSELECT, Select(2, MF_POPUP | MF_OWNERDRAW | MF_HILITE), popup);
  EXPECT_THAT(sink.events, ElementsAre("ItemHighlight " + std::to_string(recent) + " 1 0"));
  // A position where no entry stands is none of the control's.
  Send(WM_MENUSELECT, Select(7, MF_POPUP), popup);
  EXPECT_THAT(sink.events, ElementsAre("MenuExit"));
}

TEST_F(MenuSelectTest, WindowMenuEntriesRaiseTheirEventWithTheEntryState) {
  const HMENU sys = GetSystemMenu(form, FALSE);
  ASSERT_NE(sys, 0);
  Send(WM_MENUSELECT, Select(SC_CLOSE, MF_SYSMENU), sys);
  EXPECT_THAT(sink.events,
              ElementsAre("SystemMenuItemHighlight " + std::to_string(SC_CLOSE) + " 1 0"));
  // Either bit alone makes the entry unavailable, as the item properties read it.
  for (const UINT bits : {MF_GRAYED, MF_DISABLED, MF_GRAYED | MF_DISABLED}) {
    EnableMenuItem(sys, SC_MOVE, MF_BYCOMMAND | bits);
    Send(WM_MENUSELECT, Select(SC_MOVE, MF_SYSMENU), sys);
    EXPECT_THAT(sink.events, ElementsAre("SystemMenuItemHighlight 61456 0 0")) << bits;
  }
  EnableMenuItem(sys, SC_MOVE, MF_BYCOMMAND | MF_ENABLED);
  Send(WM_MENUSELECT, Select(SC_MOVE, MF_SYSMENU), sys);
  EXPECT_THAT(sink.events, ElementsAre("SystemMenuItemHighlight 61456 1 0"));
}

TEST_F(MenuSelectTest, UnrecognisedWindowMenuEntriesRaiseNothing) {
  const HMENU sys = GetSystemMenu(form, FALSE);
  AppendMenu(sys, MF_STRING, 8192, MenuText(u"Host entry"));
  Send(WM_MENUSELECT, Select(8192, MF_SYSMENU), sys);
  EXPECT_THAT(sink.events, IsEmpty());
  Internals(control).State().m_lNextSysMenuId = 8193;
  Send(WM_MENUSELECT, Select(8192, MF_SYSMENU), sys);
  EXPECT_THAT(sink.events, ElementsAre("SystemMenuItemHighlight 8192 1 0"));
}

TEST_F(MenuSelectTest, AWindowWithoutSystemMenuCountsItsCommandsAsEnabled) {
  const HWND bare = testhost::CreateTestWindow({.systemMenu = false});
  Internals(control).State().m_hWndOwner = bare;
  handler.HandleMenuSelect(SC_CLOSE);
  EXPECT_THAT(sink.events,
              ElementsAre("SystemMenuItemHighlight " + std::to_string(SC_CLOSE) + " 1 0"));
  Internals(control).State().m_hWndOwner = form;
  testhost::DestroyWindow(bare);
}

TEST_F(MenuSelectTest, OpeningAPopupRaisesInitPopupMenuForItsParentItem) {
  Send(WM_INITMENUPOPUP, static_cast<WPARAM>(popup), 0);
  EXPECT_THAT(sink.events, ElementsAre("InitPopupMenu 1"));
  // The high word keeps its sign: one that reads negative is not the window menu's flag.
  Send(WM_INITMENUPOPUP, static_cast<WPARAM>(popup), static_cast<LPARAM>(MAKELONG(0, 0xFFFF)));
  EXPECT_THAT(sink.events, ElementsAre("InitPopupMenu 1"));
  Send(WM_INITMENUPOPUP, static_cast<WPARAM>(submenu), MAKELONG(2, 0));
  EXPECT_THAT(sink.events, ElementsAre("InitPopupMenu 4"));
}

TEST_F(MenuSelectTest, PopupsWithoutRowsOrTheWindowMenuRaiseNothing) {
  const HMENU sys = GetSystemMenu(form, FALSE);
  Send(WM_INITMENUPOPUP, static_cast<WPARAM>(sys), MAKELONG(0, 1));
  EXPECT_THAT(sink.events, IsEmpty());
  // The high word marks the window menu, whatever popup is named.
  Send(WM_INITMENUPOPUP, static_cast<WPARAM>(popup), MAKELONG(0, 1));
  EXPECT_THAT(sink.events, IsEmpty());
  const HMENU foreign = CreatePopupMenu();
  Send(WM_INITMENUPOPUP, static_cast<WPARAM>(foreign), 0);
  EXPECT_THAT(sink.events, IsEmpty());
  DestroyMenu(foreign);
}

TEST_F(MenuSelectTest, AParentStandingAfterEveryRowOfItsPopupIsNotFound) {
  // The parent is looked for only below the popup's last row in the table.
  const Long late = control.AddItem(u"&Late");
  row(late).lMenuId = row(first).lParentMenuId;
  row(recent).lMenuId = -5;
  Send(WM_INITMENUPOPUP, static_cast<WPARAM>(submenu), 0);
  EXPECT_THAT(sink.events, IsEmpty());
}

}  // namespace
}  // namespace qelvra::test
