// The control's owner-message handler: attaching, commands, system commands, measure and
// draw requests, mnemonics and the settings change.
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav_test_access.h"
#include "tests/hook/menu_messages_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::u16string Dec(long long v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// The line the logging form procedure writes for a message it was handed.
std::string Prev(UINT msg) {
  return "prev " + std::to_string(msg);
}

TEST_F(MenuMessagesTest, AttachesTheEightMessagesInOrderAndDetachesThemAll) {
  const LONG_PTR self = reinterpret_cast<LONG_PTR>(static_cast<ISubclass*>(&handler));
  EXPECT_EQ(GetProp(form, u"C" + Dec(form)), 8);
  std::vector<Long> attached;
  for (const auto& a : handler.Attachments()) attached.push_back(a.iMsg);
  EXPECT_THAT(attached,
              ElementsAre(WM_MENUSELECT, WM_MEASUREITEM, WM_DRAWITEM, WM_COMMAND, WM_MENUCHAR,
                          WM_SYSCOMMAND, WM_INITMENUPOPUP, WM_SETTINGCHANGE));
  for (Long msg : attached) {
    EXPECT_EQ(GetProp(form, Dec(form) + u"#" + Dec(msg) + u"#1"), self) << msg;
  }

  handler.DetachOwnerMessages();
  EXPECT_EQ(GetProp(form, u"C" + Dec(form)), 0);
  EXPECT_EQ(GetProp(form, Dec(form)), 0);
  EXPECT_EQ(GetWindowLong(form, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&LoggingFormProc));
  EXPECT_EQ(Internals(control).State().m_hWndOwner, 0);
}

TEST_F(MenuMessagesTest, DetachAddressesTheAttachedWindowAfterFormHandleMovedTheOwner) {
  const HWND other = testhost::CreateTestWindow({.menuBar = true});
  control.SetFormHandle(other);
  handler.DetachOwnerMessages();
  EXPECT_EQ(GetProp(form, u"C" + Dec(form)), 0);
  EXPECT_EQ(GetWindowLong(form, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&LoggingFormProc));
  EXPECT_EQ(handler.AttachedWindow(), 0);
  EXPECT_EQ(Internals(control).State().m_hWndOwner, 0);
  testhost::DestroyWindow(other);
}

TEST_F(MenuMessagesTest, AlwaysPreprocessesWhateverItIsTold) {
  handler.SetMsgResponse(emrConsume);
  EXPECT_EQ(handler.MsgResponse(), emrPreprocess);
  control.AddItem(u"&Open");
  Send(WM_COMMAND, Id(1), 0);
  // The window's own procedure ran before the event.
  EXPECT_THAT(log, ElementsAre(Prev(WM_COMMAND)));
  EXPECT_THAT(sink.events, ElementsAre("Click 1"));
}

TEST_F(MenuMessagesTest, CommandsRaiseClickOnlyForMenuCommandsOfRows) {
  control.AddItem(u"One");
  control.AddItem(u"Two");
  // A row that happens to carry the close command's value as its ID.
  row(1).lMenuId = SC_CLOSE;
  struct Case {
    WPARAM wParam;
    LPARAM lParam;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {static_cast<WPARAM>(Id(2)), 0, {"Click 2"}},
      // The same ID from a child control's notification.
      {static_cast<WPARAM>(Id(2)), static_cast<LPARAM>(form), {}},
      // Only the low word is the ID; the high word is the notification code.
      {MAKELONG(static_cast<WORD>(Id(2)), 1), 0, {"Click 2"}},
      {static_cast<WPARAM>(SC_CLOSE), 0, {}},
      {999, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Send(WM_COMMAND, c.wParam, c.lParam), 0);
    EXPECT_EQ(sink.events, c.expected) << c.wParam << " " << c.lParam;
  }
}

TEST_F(MenuMessagesTest, SystemCommandsRaiseTheEventOnlyForRecognisedOnes) {
  struct Case {
    WPARAM command;
    bool raised;
  };
  const std::vector<Case> before = {
      {SC_CLOSE, true},    {SC_SIZE, true},      {SC_MOVE, true},
      {SC_MINIMIZE, true}, {SC_MAXIMIZE, true},  {SC_RESTORE, true},
      {SC_KEYMENU, false}, {SC_MOVE + 2, false},  // SC_MOVE with the platform's low bits set
      {8192, false},                              // no system-menu entry appended yet
  };

  for (const Case& c : before) {
    Send(WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(sink.events.size(), c.raised ? 1u : 0u) << c.command;
  }
  Send(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_THAT(log, ElementsAre(Prev(WM_SYSCOMMAND)));
  EXPECT_THAT(sink.events, ElementsAre("SystemMenuClick " + std::to_string(SC_CLOSE)));

  // The host's own entries count once one was appended (the counter moved past 8192).
  Internals(control).State().m_lNextSysMenuId = 8193;
  Send(WM_SYSCOMMAND, 8192, 0);
  EXPECT_THAT(sink.events, ElementsAre("SystemMenuClick 8192"));
  Send(WM_SYSCOMMAND, 8193, 0);
  EXPECT_THAT(sink.events, IsEmpty());
}

TEST_F(MenuMessagesTest, MeasureRequestsOfMenusAreAnsweredWithOneEvenForUnknownIds) {
  control.AddItem(u"One");
  MEASUREITEMSTRUCT known{ODT_MENU, 0, static_cast<UINT>(Id(1)), 7, 8, 0};
  EXPECT_EQ(Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&known)), 1);
  EXPECT_EQ(known.itemWidth, 100u);
  EXPECT_EQ(known.itemHeight, 20u);

  MEASUREITEMSTRUCT unknown{ODT_MENU, 0, 4711, 7, 8, 0};
  EXPECT_EQ(Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&unknown)), 1);
  EXPECT_EQ(unknown.itemWidth, 7u);
  EXPECT_EQ(unknown.itemHeight, 8u);

  // A list box's request is not ours: not measured, not touched, answered 0.
  MEASUREITEMSTRUCT listBox{ODT_LISTBOX, 5, static_cast<UINT>(Id(1)), 7, 8, 0};
  EXPECT_EQ(Send(WM_MEASUREITEM, 5, reinterpret_cast<LPARAM>(&listBox)), 0);
  EXPECT_EQ(listBox.itemWidth, 7u);
  EXPECT_THAT(log, ElementsAre(Prev(WM_MEASUREITEM)));
}

TEST_F(MenuMessagesTest, DrawRequestsGoToTheDrawingCodeWithTheirWParam) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = 3;
  EXPECT_EQ(Send(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)), 0);
  EXPECT_THAT(log, ElementsAre(Prev(WM_DRAWITEM), "DrawItem 3 0"));
}

TEST_F(MenuMessagesTest, TypedMnemonicExecutesTheFirstRowOfThatMenuInTableOrder) {
  const Long file = control.AddItem(u"&File");
  control.AddItem(u"&Open", u"", u"", 0, file);     // row 2, position 1
  control.AddItem(u"Save &As", u"", u"", 0, file);  // row 3, position 2
  control.AddItem(u"&Find", u"", u"", 0, file);     // row 4, position 3
  control.InsertItem(u"&Fetch", ole::Variant(2));   // row 5, now at position 1
  const HMENU popup = row(2).hOwnerMenu;
  ASSERT_NE(popup, 0);
  ASSERT_EQ(row(5).hOwnerMenu, popup);
  // Rows 4 and 5 both answer to F; row 4 stands first in the table although row 5's entry
  // stands first in the menu, so position 4 (0-based 3) is executed.
  const LRESULT execute = MAKELONG(3, MNC_EXECUTE);
  EXPECT_EQ(Send(WM_MENUCHAR, u'f', popup), execute);
  EXPECT_EQ(Send(WM_MENUCHAR, u'F', popup), execute);
  EXPECT_EQ(Send(WM_MENUCHAR, MAKELONG(u'a', MF_POPUP), popup), MAKELONG(2, MNC_EXECUTE));
  EXPECT_EQ(Send(WM_MENUCHAR, u'z', popup), 0);
  // The same character in the menu bar finds the bar's own row.
  EXPECT_EQ(Send(WM_MENUCHAR, u'f', bar), MAKELONG(0, MNC_EXECUTE));
  // The window menu's characters are left to the platform.
  EXPECT_EQ(Send(WM_MENUCHAR, MAKELONG(u'f', MF_SYSMENU), popup), 0);
}

TEST_F(MenuMessagesTest, TypedMnemonicPrefersTheFirstEnabledEntryAndOnlySelectsADisabledOne) {
  const Long file = control.AddItem(u"&File");
  control.AddItem(u"&Print", u"", u"", 0, file, -1, false, false);   // position 1, disabled
  control.AddItem(u"&Preview", u"", u"", 0, file);                   // position 2
  control.AddItem(u"&Page Setup", u"", u"", 0, file);                // position 3
  control.AddItem(u"&Close", u"", u"", 0, file, -1, false, false);   // position 4, disabled
  control.AddItem(u"&Cancel", u"", u"", 0, file, -1, false, false);  // position 5, disabled
  const HMENU popup = row(2).hOwnerMenu;
  // A disabled entry standing first does not hide the enabled one behind it.
  EXPECT_EQ(Send(WM_MENUCHAR, u'p', popup), MAKELONG(1, MNC_EXECUTE));
  // Only disabled entries have C: the first is highlighted, nothing is carried out.
  EXPECT_EQ(Send(WM_MENUCHAR, u'c', popup), MAKELONG(3, MNC_SELECT));
  // Enabled later, an entry is executed; a grayed-only entry counts as disabled.
  control.SetEnabled(ole::Variant(6), true);
  EXPECT_EQ(Send(WM_MENUCHAR, u'C', popup), MAKELONG(4, MNC_EXECUTE));
  ModifyMenu(popup, 4, MF_BYPOSITION | MF_OWNERDRAW | MF_GRAYED, Id(6), Id(6));
  EXPECT_EQ(Send(WM_MENUCHAR, u'C', popup), MAKELONG(3, MNC_SELECT));
}

TEST_F(MenuMessagesTest, TypedMnemonicIsUpperCasedOneCharacterForOne) {
  control.AddItem(u"Stra&\u00dfe");
  control.AddItem(u"&\u01c6emo");
  control.AddItem(u"&\ufb01le");
  EXPECT_EQ(row(1).sAccelerator, u"\u00df");
  EXPECT_EQ(Send(WM_MENUCHAR, u'\u00df', bar), MAKELONG(0, MNC_EXECUTE));
  // Typed in either case, the digraph finds its entry.
  EXPECT_EQ(Send(WM_MENUCHAR, u'\u01c6', bar), MAKELONG(1, MNC_EXECUTE));
  EXPECT_EQ(Send(WM_MENUCHAR, u'\u01c4', bar), MAKELONG(1, MNC_EXECUTE));
  EXPECT_EQ(Send(WM_MENUCHAR, u'\ufb01', bar), MAKELONG(2, MNC_EXECUTE));
  EXPECT_EQ(Send(WM_MENUCHAR, u's', bar), 0);
}

TEST_F(MenuMessagesTest, MnemonicOfARowWhoseEntryIsGoneIsIgnored) {
  control.AddItem(u"&Tools");
  RemoveMenu(bar, Id(1), MF_BYCOMMAND);
  EXPECT_EQ(Send(WM_MENUCHAR, u't', bar), 0);
}

TEST_F(MenuMessagesTest, MnemonicsOutsideAsciiAreMatchedUpperCased) {
  control.AddItem(u"\u00e9&\u00e9t\u00e9");
  EXPECT_EQ(Send(WM_MENUCHAR, u'\u00e9', bar), MAKELONG(0, MNC_EXECUTE));
  EXPECT_EQ(Send(WM_MENUCHAR, u'\u00c9', bar), MAKELONG(0, MNC_EXECUTE));
}

TEST_F(MenuMessagesTest, SettingChangeRefreshesMetricsRebuildsEveryEntryThenRaisesOnce) {
  control.AddItem(u"One");
  control.AddItem(u"Two");
  // Rows whose table state differs from their entries: a rebuild brings the entries in line.
  row(1).bChecked = true;
  row(2).bEnabled = false;
  // By the time the event is raised, every entry has been rebuilt.
  UINT checkedAtEvent = 0, grayedAtEvent = 0;
  sink.onWinIniChange = [&] {
    checkedAtEvent = GetMenuState(bar, Id(1), MF_BYCOMMAND) & MF_CHECKED;
    grayedAtEvent = GetMenuState(bar, Id(2), MF_BYCOMMAND) & MF_GRAYED;
  };
  Send(WM_SETTINGCHANGE, 0, 0);
  // Redrawing the bar makes the real platform recalculate the window's frame (WM_NCCALCSIZE,
  // WM_WINDOWPOSCHANGED, ...); those messages are none of this test's business.
  std::erase_if(log, [](const std::string& e) {
    return e.starts_with("prev ") && e != Prev(WM_SETTINGCHANGE);
  });
  EXPECT_THAT(log, ElementsAre(Prev(WM_SETTINGCHANGE), "RefreshMenuMetrics"));
  EXPECT_THAT(sink.events, ElementsAre("WinIniChange"));
  EXPECT_NE(checkedAtEvent, 0u);
  EXPECT_NE(grayedAtEvent, 0u);
}

TEST_F(MenuMessagesTest, SettingChangeWithAnEmptyTableStillRaisesWinIniChange) {
  Send(WM_SETTINGCHANGE, 0, 0);
  EXPECT_THAT(sink.events, ElementsAre("WinIniChange"));
}

TEST_F(MenuMessagesTest, WithoutASinkMessagesAreStillAnswered) {
  events.SetSink(nullptr);
  control.AddItem(u"&One");
  EXPECT_EQ(Send(WM_COMMAND, Id(1), 0), 0);
  EXPECT_EQ(Send(WM_MENUCHAR, u'o', bar), MAKELONG(0, MNC_EXECUTE));
  EXPECT_EQ(LastDispatchError(), nullptr);
}

}  // namespace
}  // namespace qelvra::test
