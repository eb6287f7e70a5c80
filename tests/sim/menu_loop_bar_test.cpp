// A form's menu bar through the stand-in's menu loop: started by a click, Alt or Alt plus a
// character (SC_MOUSEMENU, SC_KEYMENU through DefWindowProc), the messages in order, moving
// along the bar, the window menu, and the settings broadcast.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "testhost/desktop/setting_change.h"
#include "tests/sim/menu_loop_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;

class BarTest : public MenuLoopTest {
 protected:
  void SetUp() override {
    MenuLoopTest::SetUp();
    bar_ = GetMenu(form_);
    file_ = OwnerDrawnPopup({11, 12});
    edit_ = OwnerDrawnPopup({21});
    AppendBarPopup(file_);
    AppendBarPopup(edit_);
    names_[bar_] = "B";
    names_[file_] = "F";
    names_[edit_] = "E";
  }

  std::string Draw(HMENU entry, const char* how) const {
    return "draw " + std::to_string(entry) + how;
  }
  // The words from the first one that starts with `from`.
  std::vector<std::string> WordsFrom(const std::string& from) const {
    std::vector<std::string> words = Words();
    auto it = std::find_if(words.begin(), words.end(),
                           [&](const std::string& w) { return w.rfind(from, 0) == 0; });
    return std::vector<std::string>(it, words.end());
  }

  HMENU bar_ = 0;
  HMENU file_ = 0;
  HMENU edit_ = 0;
};

TEST_F(BarTest, ShowingTheBarMeasuresItsOwnerDrawnEntriesOnceAndDrawsThem) {
  sim::PaintMenuBar(form_);
  EXPECT_THAT(Words(),
              ElementsAre("measure " + std::to_string(file_), "measure " + std::to_string(edit_),
                          Draw(file_, " entire"), Draw(edit_, " entire")));
  // Bar entries are drawn in the window's DC, in window coordinates below the caption, one
  // bar row high, and a little wider than asked so neighbouring captions keep apart.
  const DRAWITEMSTRUCT first = Messages(WM_DRAWITEM)[0].draw;
  const DRAWITEMSTRUCT second = Messages(WM_DRAWITEM)[1].draw;
  EXPECT_EQ(first.hwndItem, bar_);
  EXPECT_EQ(first.rcItem.left, 4);
  EXPECT_EQ(first.rcItem.top, 4 + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(first.rcItem.bottom - first.rcItem.top, GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(second.rcItem.left, first.rcItem.right);
  EXPECT_EQ(first.rcItem.right - first.rcItem.left, 60 + 8);

  ClearSeen();
  sim::PaintMenuBar(form_);
  EXPECT_TRUE(Words().empty());  // nothing changed: nothing repainted
  ModifyMenu(bar_, 1, MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP, edit_, edit_);
  sim::PaintMenuBar(form_);
  EXPECT_THAT(Words(), ElementsAre("measure " + std::to_string(edit_), Draw(file_, " entire"),
                                   Draw(edit_, " entire")));
}

TEST_F(BarTest, AClickOnTheBarThenOnAnEntrySendsTheMessagesInOrder) {
  sim::PaintMenuBar(form_);
  ClearSeen();
  testhost::Script().ClickEntry(bar_, 0).ClickEntry(file_, 1);
  testhost::PlayScript(form_);
  const std::vector<Seen> sys = Messages(WM_SYSCOMMAND);
  ASSERT_EQ(sys.size(), 1u);
  EXPECT_EQ(sys[0].wParam, static_cast<WPARAM>(SC_MOUSEMENU) | sim::kHitMenu);
  EXPECT_THAT(WordsFrom("enter"),
              ElementsAre("enter 0", "init B",  //
                          Draw(file_, " select on"), "select 0 8190 B", "popup F 0 0", "measure 11",
                          "measure 12", "draw 11 entire", "draw 12 entire", "draw 12 select on",
                          "select 12 8180 F",  //
                          "draw 12 select", Draw(file_, " select"), "select closed 0", "exit 0",
                          "command 12 0"));
  EXPECT_FALSE(sim::InMenuLoop());
}

TEST_F(BarTest, TheKeyboardWalksTheBarAndItsPopups) {
  sim::PaintMenuBar(form_);
  ClearSeen();
  // Alt highlights File; Down opens it on its first entry; Right goes on to Edit's popup.
  testhost::Script().Alt().Key(VK_DOWN).Key(VK_RIGHT).Key(VK_RETURN);
  testhost::PlayScript(form_);
  const std::vector<Seen> sys = Messages(WM_SYSCOMMAND);
  ASSERT_EQ(sys.size(), 1u);
  EXPECT_EQ(sys[0].wParam, static_cast<WPARAM>(SC_KEYMENU));
  EXPECT_EQ(sys[0].lParam, 0);
  EXPECT_THAT(WordsFrom("enter"),
              ElementsAre("enter 0", "init B", Draw(file_, " select on"), "select 0 190 B",
                          "popup F 0 0", "measure 11", "measure 12", "draw 11 entire",
                          "draw 12 entire", "draw 11 select on", "select 11 180 F",  //
                          "draw 11 select", Draw(file_, " select"), Draw(edit_, " select on"),
                          "select 1 190 B", "popup E 1 0", "measure 21", "draw 21 entire",
                          "draw 21 select on", "select 21 180 E",  //
                          "draw 21 select", Draw(edit_, " select"), "select closed 0", "exit 0",
                          "command 21 0"));
}

TEST_F(BarTest, EscapeClosesOneLevelAtATime) {
  testhost::Script()
      .Alt()
      .Key(VK_DOWN)
      .Escape()  // the popup closes, File stays highlighted on the bar
      .Call([&] { EXPECT_TRUE(sim::InMenuLoop()); })
      .Key(VK_DOWN)  // so Down opens it again
      .Escape()
      .Escape()  // and the second Escape leaves the bar
      .Call([&] { EXPECT_FALSE(sim::InMenuLoop()); });
  testhost::PlayScript(form_);
  EXPECT_EQ(Messages(WM_INITMENUPOPUP).size(), 2u);
  EXPECT_EQ(Messages(WM_ENTERMENULOOP).size(), 1u);
  EXPECT_TRUE(Messages(WM_COMMAND).empty());
}

TEST_F(BarTest, TheMouseSwitchesPopupsAlongTheBarAndClosesOnASecondClickOrBeside) {
  testhost::Script()
      .ClickEntry(bar_, 0)
      .MoveToEntry(bar_, 1)  // with a popup open, moving along the bar opens the next one
      .Call([&] {
        ASSERT_EQ(Messages(WM_INITMENUPOPUP).size(), 2u);
        EXPECT_EQ(Messages(WM_INITMENUPOPUP)[1].wParam, static_cast<WPARAM>(edit_));
      })
      .Click()  // the open entry clicked again: the menu closes
      .Call([&] { EXPECT_FALSE(sim::InMenuLoop()); })
      .ClickEntry(bar_, 1)
      .MoveTo(300, 300)
      .Click()  // beside every menu
      .Call([&] { EXPECT_FALSE(sim::InMenuLoop()); });
  testhost::PlayScript(form_);
  EXPECT_EQ(Messages(WM_EXITMENULOOP).size(), 2u);
  EXPECT_TRUE(Messages(WM_COMMAND).empty());
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
}

TEST_F(BarTest, ACommandRightOnTheBarIsChosenByAClick) {
  AppendOwnerDrawn(bar_, 31);
  testhost::Script().ClickEntry(bar_, 2);
  testhost::PlayScript(form_);
  EXPECT_EQ(Word(owner_.seen.back()), "command 31 0");
  EXPECT_TRUE(Messages(WM_INITMENUPOPUP).empty());
}

TEST_F(BarTest, ACommandHandlerMayOpenAPopupOfItsOwn) {
  struct Context {
    static LRESULT Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
      if (msg == WM_COMMAND && LOWORD(wParam) == 12) {
        const HMENU context = CreatePopupMenu();
        AppendMenu(context, MF_OWNERDRAW, 41, 41);
        testhost::Script().Key(VK_DOWN).Key(VK_RETURN);
        Result() = TrackPopupMenu(context, TPM_RETURNCMD, 10, 10, 0, hWnd, nullptr);
        DestroyMenu(context);
      }
      return OwnerProc(hWnd, msg, wParam, lParam);
    }
    static BOOL& Result() {
      static BOOL result = -1;
      return result;
    }
  };
  SetWindowLong(form_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Context::Proc));
  testhost::Script().Alt().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN);
  testhost::PlayScript(form_);
  EXPECT_EQ(Context::Result(), 41);
}

TEST_F(BarTest, AltCharacterAsksTheOwnerOfAnOwnerDrawnBar) {
  owner_.menuChar = [](WPARAM wParam, LPARAM) -> LRESULT {
    return std::toupper(LOWORD(wParam)) == 'E' ? MAKELONG(1, MNC_EXECUTE) : MNC_IGNORE;
  };
  testhost::Script().AltChar(u'e').Key(VK_RETURN).AltChar(u'z');
  testhost::PlayScript(form_);
  const std::vector<Seen> chars = Messages(WM_MENUCHAR);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(Word(chars[0]), "char e 0 B");  // the bar: no MF_POPUP
  EXPECT_EQ(Messages(WM_SYSCOMMAND)[0].lParam, 'e');
  // MNC_EXECUTE on a bar entry opens its popup on the first entry, which Enter chooses.
  EXPECT_EQ(Messages(WM_COMMAND).size(), 1u);
  EXPECT_EQ(Messages(WM_COMMAND)[0].wParam, 21u);
  // A character nobody knows ends the loop it started at once.
  EXPECT_THAT(WordsFrom("char z"), ElementsAre("char z 0 B", "select closed 0", "exit 0"));
}

TEST_F(BarTest, TheWindowMenuIsReportedAsSuchAndSendsSysCommand) {
  const HMENU sys = GetSystemMenu(form_, FALSE);
  names_[sys] = "SYS";
  // Left of the bar's first entry, and under the caption's icon, lies the window menu.
  testhost::Script().Alt().Key(VK_LEFT).Key(VK_DOWN).Escape().Escape();
  testhost::Script().MoveToWindowMenuIcon(form_).Click().ClickEntry(sys, 1);
  testhost::PlayScript(form_);
  std::vector<std::string> popups;
  for (const Seen& s : Messages(WM_INITMENUPOPUP)) popups.push_back(Word(s));
  EXPECT_THAT(popups, ElementsAre("popup SYS 0 1", "popup SYS 0 1"));
  ASSERT_EQ(Messages(WM_SYSCOMMAND).size(), 3u);  // SC_KEYMENU, SC_MOUSEMENU, the choice
  EXPECT_EQ(Messages(WM_SYSCOMMAND)[1].wParam,
            static_cast<WPARAM>(SC_MOUSEMENU) | sim::kHitSystemMenu);
  EXPECT_EQ(Messages(WM_SYSCOMMAND)[2].wParam, static_cast<WPARAM>(SC_MOVE));
  EXPECT_NE(Messages(WM_SYSCOMMAND)[2].lParam, 0);  // chosen with the mouse: where
  EXPECT_EQ(GetMenuItemCount(sys), 7);

  // Alt+Space opens it on its first entry; Up wraps to Close, the last, whose default
  // handling closes the window.
  ClearSeen();
  testhost::Script().AltChar(u' ').Key(VK_UP).Key(VK_RETURN);
  testhost::PlayScript(form_);
  EXPECT_THAT(WordsFrom("enter"),
              ElementsAre("enter 0", "init SYS", "select 0 2090 SYS", "popup SYS 0 1",
                          "select " + std::to_string(SC_RESTORE) + " 2081 SYS",  // Restore, grayed
                          "select " + std::to_string(SC_CLOSE) + " 2080 SYS",    // Close
                          "select closed 0", "exit 0", "syscommand f060 0"));
  EXPECT_TRUE(Messages(WM_COMMAND).empty());
  EXPECT_FALSE(IsWindow(form_));
  EXPECT_FALSE(IsMenu(sys));  // the window's copy went with it
}

TEST_F(BarTest, TheWindowsCopyOfTheSystemMenuIsMadeOnlyWhenTheUserReachesIt) {
  const int menus = testhost::LiveCount(testhost::ObjectKind::Menu);
  testhost::Script().Alt().Key(VK_DOWN).Key(VK_RIGHT).Escape().Escape();
  testhost::PlayScript(form_);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menus);
  testhost::Script().Alt().Key(VK_LEFT).Escape();
  testhost::PlayScript(form_);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menus + 1);
}

TEST_F(BarTest, ADesktopWithoutAScriptHasNoUserToOpenMenus) {
  SendMessage(form_, WM_SYSCOMMAND, SC_KEYMENU, 0);
  EXPECT_EQ(TrackPopupMenu(file_, TPM_RETURNCMD, 10, 10, 0, form_, nullptr), 0);
  EXPECT_THAT(Words(), ElementsAre("syscommand f100 0"));
  testhost::Script().Escape();
  SendMessage(form_, WM_SYSCOMMAND, SC_KEYMENU, 0);
  EXPECT_EQ(Messages(WM_ENTERMENULOOP).size(), 1u);
  EXPECT_EQ(testhost::Script().Left(), 0u);
}

TEST_F(BarTest, AProcedureThatKeepsSysCommandToItselfGetsNoMenu) {
  struct Quiet {
    static LRESULT Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
      if (msg == WM_SYSCOMMAND) return 0;
      return OwnerProc(hWnd, msg, wParam, lParam);
    }
  };
  SetWindowLong(form_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Quiet::Proc));
  testhost::Script().Alt().Key(VK_DOWN).Key(VK_RETURN);
  testhost::PlayScript(form_);
  EXPECT_TRUE(Messages(WM_ENTERMENULOOP).empty());
}

TEST_F(BarTest, ASettingsChangeReachesEveryTopLevelWindowAndRepaintsTheBar) {
  const HWND other = testhost::CreateTestWindow({.proc = &OwnerProc});
  const HWND child = testhost::CreateTestWindow({.proc = &OwnerProc, .parent = form_});
  sim::PaintMenuBar(form_);
  ClearSeen();
  testhost::BroadcastSettingChange();
  const std::vector<Seen> changes = Messages(WM_SETTINGCHANGE);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].wParam, testhost::kSpiSetNonClientMetrics);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(changes[0].lParam)), u"WindowMetrics");
  std::vector<HWND> reached;
  for (const testhost::TraceEntry& t : testhost::MessageTrace()) {
    if (t.msg == WM_SETTINGCHANGE) reached.push_back(t.hwnd);
  }
  EXPECT_THAT(reached, ElementsAre(form_, other));  // top-level windows only, in order
  // The bar is painted afresh; entries not modified keep their sizes.
  ClearSeen();
  sim::PaintMenuBar(form_);
  EXPECT_THAT(Words(), ElementsAre(Draw(file_, " entire"), Draw(edit_, " entire")));
  testhost::DestroyWindow(child);
  testhost::DestroyWindow(other);
}

}  // namespace
}  // namespace qelvra::test
