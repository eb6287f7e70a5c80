// The modal menu loop as the library relies on it: the order of its messages by keyboard and
// by mouse, commands posted after the loop, disabled entries, the owner's WM_MENUCHAR answers,
// the closing sequence, idle notices and the owner-draw states.
#include <functional>
#include <string>
#include <vector>

#include "tests/contract/contract_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAreArray;
using LoopContract = ContractTest;

// The loop's frame: entering, opening and closing popups, the closing selection, leaving and
// the commands; the highlight's own moves are left out.
std::vector<std::string> Sequence(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& w : Only(words, {"enter", "init", "popup", "uninit", "select", "exit",
                                           "command", "syscommand"})) {
    if (w.rfind("select ", 0) != 0 || w == "select closed") out.push_back(w);
  }
  return out;
}

// The popup P of three owner-drawn entries, the second opening S of two.
struct Menus {
  HMENU p = 0;
  HMENU s = 0;
};

class LoopOrder : public LoopContract {
 protected:
  Menus Build() {
    Menus m;
    m.s = Popup("S", {21, 22});
    m.p = Popup("P", {11});
    AppendSubmenu(m.p, m.s);
    AppendMenu(m.p, MF_OWNERDRAW, 13, 13);
    return m;
  }
};

// TrackPopupMenu with TPM_RETURNCMD driven from the keyboard: what opens, what closes and in
// which order, and the ID returned.
TEST_F(LoopOrder, ByKeyboardInAPopupMenu) {
  struct Case {
    const char* name;
    std::function<void()> script;
    BOOL result;
    std::vector<std::string> words;  // enter, init, popup, uninit, select closed, exit
  };
  const std::vector<Case> cases = {
      {"Down Enter",
       [] { testhost::Script().Key(VK_DOWN).Key(VK_RETURN); },
       11,
       {"enter 1", "init P", "popup P 0 0", "uninit P 0", "select closed", "exit 1"}},
      {"into the submenu with Right, Enter there",
       [] { testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_RETURN); },
       21,
       {"enter 1", "init P", "popup P 0 0", "popup S 1 0", "uninit S 0", "uninit P 0",
        "select closed", "exit 1"}},
      {"Left closes the submenu, Escape the menu",
       [] { testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_LEFT).Escape(); },
       0,
       {"enter 1", "init P", "popup P 0 0", "popup S 1 0", "uninit S 0", "uninit P 0",
        "select closed", "exit 1"}},
      {"Escape at once",
       [] { testhost::Script().Escape(); },
       0,
       {"enter 1", "init P", "popup P 0 0", "uninit P 0", "select closed", "exit 1"}},
  };
  const Menus m = Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    c.script();
    EXPECT_EQ(Track(m.p, TPM_RETURNCMD), c.result);
    EXPECT_THAT(Sequence(owner_.words), ElementsAreArray(c.words));
  }
}

// The highlight as the owner hears of it: owner-drawn entries come with MF_OWNERDRAW and
// MF_HILITE, an entry that opens a submenu with its position and MF_POPUP, and the mouse adds
// MF_MOUSESELECT.
TEST_F(LoopOrder, SelectionsByKeyboardAndByMouse) {
  const Menus m = Build();
  testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Escape();
  Track(m.p, TPM_RETURNCMD);
  EXPECT_THAT(Only(owner_.words, {"select"}),
              ElementsAreArray({"select 11 180 P", "select 1 190 P", "select closed"}));

  if (WineDeparts("its WM_MENUSELECT never carries MF_MOUSESELECT")) {
    CONTRACT_SKIP_WINE_DEPARTURES();
  }
  Forget();
  // A click on the entry opens its submenu without waiting for the hover delay.
  testhost::Script().MoveToEntry(m.p, 0).ClickEntry(m.p, 1).MoveToEntry(m.s, 1).Click();
  EXPECT_EQ(Track(m.p, TPM_RETURNCMD), 22);
  EXPECT_THAT(Only(owner_.words, {"select", "popup", "uninit", "exit"}),
              ElementsAreArray({"popup P 0 0", "select 11 8180 P", "select 1 8190 P", "popup S 1 0",
                                "select 22 8180 S", "uninit S 0", "uninit P 0", "select closed",
                                "exit 1"}));
}

// The bar's loop runs inside the default handling of WM_SYSCOMMAND; the command the user
// chose is posted, so it arrives after that message has returned.
TEST_F(LoopContract, CommandsArePostedAndArriveAfterTheStartingMessageReturned) {
  const HMENU bar = GetMenu(Owner());
  const HMENU file = Popup("F", {101, 102});
  AppendSubmenu(bar, file);
  DrawMenuBar(Owner());
  struct Case {
    const char* name;
    std::function<void()> script;
    std::vector<std::string> words;  // begin, enter, exit, end, command, syscommand
  };
  const std::vector<Case> cases = {
      {"keyboard",
       [] { testhost::Script().Alt().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN); },
       {"begin f100", "enter 0", "exit 0", "end f100", "command 102 0"}},
      {"mouse",
       [&] { testhost::Script().ClickEntry(bar, 0).ClickEntry(file, 0); },
       {"begin f090", "enter 0", "exit 0", "end f090", "command 101 0"}},
      {"window menu",
       [] { testhost::Script().AltChar(u' ').Key(VK_DOWN).Key(VK_RETURN); },
       {"begin f100", "enter 0", "exit 0", "end f100", "syscommand f010"}},
      {"dismissed",
       [] { testhost::Script().Alt().Key(VK_DOWN).Escape().Escape(); },
       {"begin f100", "enter 0", "exit 0", "end f100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    c.script();
    Play();
    EXPECT_THAT(Only(owner_.words, {"begin", "enter", "exit", "end", "command", "syscommand"}),
                ElementsAreArray(c.words));
  }
}

// Without TPM_RETURNCMD TrackPopupMenu returns TRUE and the choice waits in the queue for the
// thread's message loop; TPM_NONOTIFY posts nothing.
TEST_F(LoopContract, TrackPopupMenuPostsTheChoiceUnlessAskedToReturnIt) {
  const HMENU p = Popup("P", {11, 12});
  struct Case {
    UINT flags;
    BOOL result;
    bool posted;
  };
  const Case cases[] = {
      {0, TRUE, true},
      {TPM_RETURNCMD, 12, false},
      {TPM_NONOTIFY, TRUE, false},
      {TPM_RETURNCMD | TPM_NONOTIFY, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    if (c.flags == TPM_NONOTIFY && WineDeparts("TPM_NONOTIFY still posts the chosen command"))
      continue;
    Forget();
    testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN);
    EXPECT_EQ(Track(p, c.flags), c.result);
    EXPECT_THAT(Only(owner_.words, {"command"}), ::testing::IsEmpty());
    MSG msg;
    EXPECT_EQ(PeekMessage(&msg, Owner(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE) != 0, c.posted);
    testhost::DispatchPostedMessages();
    if (c.posted) {
      EXPECT_THAT(Only(owner_.words, {"command"}), ElementsAreArray({"command 12 0"}));
    } else {
      EXPECT_THAT(Only(owner_.words, {"command"}), ::testing::IsEmpty());
    }
  }
  CONTRACT_SKIP_WINE_DEPARTURES();
}

// A grayed or disabled command carried out from the keyboard closes the menu with nothing
// chosen; released on by the mouse it leaves the menu open. Each script goes on after that
// step, so what is left of it tells whether the menu stayed open.
TEST_F(LoopContract, DisabledEntries) {
  const HMENU p = CreatePopupMenu();
  AppendMenu(p, MF_OWNERDRAW, 11, 11);
  AppendMenu(p, MF_OWNERDRAW | MF_GRAYED, 12, 12);
  AppendMenu(p, MF_OWNERDRAW | MF_DISABLED, 13, 13);
  owner_.names[p] = "P";
  menus_.push_back(p);
  owner_.menuChar = [](WPARAM wParam, LPARAM) -> LRESULT {
    const int position = LOWORD(wParam) - u'0';  // '1' carries out position 1
    return MAKELONG(static_cast<WORD>(position), MNC_EXECUTE);
  };
  struct Case {
    const char* name;
    std::function<void()> script;
    BOOL result;
    std::size_t left;  // steps of the script not taken
  };
  const std::vector<Case> cases = {
      {"Enter on a grayed entry",
       [] {
         testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN).Key(VK_UP).Key(VK_RETURN);
       },
       0, 2},
      {"Enter on a disabled entry",
       [] { testhost::Script().Key(VK_UP).Key(VK_RETURN).Key(VK_UP).Key(VK_RETURN); }, 0, 2},
      {"MNC_EXECUTE for a grayed entry",
       [] { testhost::Script().Char(u'1').Key(VK_DOWN).Key(VK_RETURN); }, 0, 2},
      {"MNC_EXECUTE for an enabled entry",
       [] { testhost::Script().Char(u'0').Key(VK_DOWN).Key(VK_RETURN); }, 11, 2},
      {"the mouse released on a grayed entry",
       [&] { testhost::Script().ClickEntry(p, 1).ClickEntry(p, 0); }, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    testhost::Script().Clear();
    c.script();
    EXPECT_EQ(Track(p, TPM_RETURNCMD), c.result);
    EXPECT_EQ(testhost::Script().Left(), c.left);
    EXPECT_THAT(Only(owner_.words, {"command"}), ::testing::IsEmpty());
  }
}

// What the owner answers to WM_MENUCHAR, for a character no entry has as its mnemonic. The
// script goes on after the character, so what is left of it tells whether the menu closed.
TEST_F(LoopContract, MenuCharAnswers) {
  const HMENU p = Popup("P", {11, 12, 13});
  struct Case {
    const char* name;
    LRESULT answer;
    int vKeyAfter;
    BOOL result;
    std::size_t left;
  };
  const Case cases[] = {
      {"MNC_IGNORE keeps the menu open", MAKELONG(0, MNC_IGNORE), VK_ESCAPE, 0, 0},
      {"MNC_CLOSE closes it", MAKELONG(0, MNC_CLOSE), VK_ESCAPE, 0, 1},
      {"MNC_SELECT highlights the position", MAKELONG(2, MNC_SELECT), VK_RETURN, 13, 0},
      {"MNC_EXECUTE chooses the position", MAKELONG(1, MNC_EXECUTE), VK_ESCAPE, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.answer == MAKELONG(2, MNC_SELECT) &&
        WineDeparts("after MNC_SELECT the loop chooses nothing on Return"))
      continue;
    Forget();
    owner_.menuChar = [&](WPARAM, LPARAM) { return c.answer; };
    testhost::Script().Char(u'x').Key(c.vKeyAfter);
    EXPECT_EQ(Track(p, TPM_RETURNCMD), c.result);
    EXPECT_EQ(testhost::Script().Left(), c.left);
    testhost::Script().Clear();
    // The character comes in the low word, MF_POPUP in the high word, the menu in lParam.
    EXPECT_THAT(Only(owner_.words, {"char"}), ElementsAreArray({"char x 10 P"}));
  }
  CONTRACT_SKIP_WINE_DEPARTURES();
}

// Closing: WM_UNINITMENUPOPUP for each popup that closes, the deepest first, with MF_SYSMENU
// for the window menu; then WM_MENUSELECT with 0xFFFF and no menu, then WM_EXITMENULOOP.
TEST_F(LoopContract, ClosingSequence) {
  const HMENU bar = GetMenu(Owner());
  const HMENU sub = Popup("S", {201});
  const HMENU file = Popup("F", {101});
  AppendSubmenu(file, sub);
  const HMENU edit = Popup("E", {111});
  AppendSubmenu(bar, file);
  AppendSubmenu(bar, edit);
  DrawMenuBar(Owner());
  struct Case {
    const char* name;
    std::function<void()> script;
    std::vector<std::string> words;  // popup, uninit, select closed, exit
  };
  const std::vector<Case> cases = {
      {"Right moves from one bar popup to the next",
       [] { testhost::Script().Alt().Key(VK_DOWN).Key(VK_RIGHT).Escape().Escape(); },
       {"popup F 0 0", "uninit F 0", "popup E 1 0", "uninit E 0", "select closed", "exit 0"}},
      {"a command chosen in a submenu",
       [] { testhost::Script().Alt().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_RETURN); },
       {"popup F 0 0", "popup S 1 0", "uninit S 0", "uninit F 0", "select closed", "exit 0"}},
      {"Alt closes every level at once",
       [] { testhost::Script().Alt().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Alt(); },
       {"popup F 0 0", "popup S 1 0", "uninit S 0", "uninit F 0", "select closed", "exit 0"}},
      {"the window menu",
       [] { testhost::Script().AltChar(u' ').Escape().Escape(); },
       {"popup SYS 0 1", "uninit SYS 2000", "select closed", "exit 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "the window menu" &&
        WineDeparts("WM_UNINITMENUPOPUP of the window menu lacks MF_SYSMENU"))
      continue;
    Forget();
    c.script();
    Play();
    // The window menu is named once the loop has made it.
    const std::string sys = std::to_string(GetSystemMenu(Owner(), FALSE));
    std::vector<std::string> renamed;
    for (std::string w : Only(owner_.words, {"popup", "uninit", "select", "exit"})) {
      if (w.rfind("select ", 0) == 0 && w != "select closed") continue;
      if (const std::size_t at = w.find(" " + sys); at != std::string::npos) {
        w.replace(at + 1, sys.size(), "SYS");
      }
      renamed.push_back(w);
    }
    EXPECT_THAT(renamed, ElementsAreArray(c.words));
  }
  CONTRACT_SKIP_WINE_DEPARTURES();
}

// While the loop waits for input with nothing in the queue the owner gets WM_ENTERIDLE with
// MSGF_MENU and the window that shows the menu; messages posted meanwhile are dispatched by the
// menu's loop first.
TEST_F(LoopContract, IdleNoticesComeWhenTheQueueIsEmpty) {
  // Wine sends WM_ENTERIDLE only when its loop really blocks; the test host feeds the next
  // keystroke from a timer as soon as the queue runs dry, which it may do first.
  if (WineDeparts("WM_ENTERIDLE only when the loop blocks, which fed input may never let it")) {
    CONTRACT_SKIP_WINE_DEPARTURES();
  }
  const HMENU p = Popup("P", {11, 12});
  owner_.onInitPopup = [&](HMENU) { PostMessage(Owner(), kMarker, 0, 0); };
  testhost::Script().Key(VK_DOWN).Escape();
  EXPECT_EQ(Track(p, TPM_RETURNCMD), 0);
  const std::vector<std::string> order = Only(owner_.words, {"popup", "marker", "idle", "exit"});
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], "popup P 0 0");
  EXPECT_EQ(order[1], "marker");
  EXPECT_EQ(order[2], "idle 2");
  EXPECT_EQ(order.back(), "exit 1");
  EXPECT_TRUE(owner_.idleWindowAlive);

  // TPM_NONOTIFY keeps the popup's notices from the owner, not the idle ones.
  Forget();
  testhost::Script().Key(VK_DOWN).Escape();
  Track(p, TPM_RETURNCMD | TPM_NONOTIFY);
  EXPECT_THAT(Only(owner_.words, {"popup", "uninit", "marker"}), ::testing::IsEmpty());
  EXPECT_THAT(Only(owner_.words, {"idle"}), ::testing::Contains("idle 2"));
}

// TPM_NONOTIFY keeps the menu's notices from the owner, entering the loop among them; the end
// of the loop is told all the same.
TEST_F(LoopContract, NoNotifyKeepsTheMenusNoticesFromTheOwner) {
  const HMENU p = Popup("P", {11, 12});
  testhost::Script().Key(VK_DOWN).Escape();
  EXPECT_EQ(Track(p, TPM_RETURNCMD | TPM_NONOTIFY), 0);
  EXPECT_THAT(Only(owner_.words, {"enter", "init", "popup", "uninit"}), ::testing::IsEmpty());
  EXPECT_THAT(Only(owner_.words, {"exit"}), ElementsAreArray({"exit 1"}));
}

// A popup that hangs from something (a submenu, a bar's popup) shows its highlight taken off
// (ODA_SELECT, not selected) before the owner hears it closed; the popup TrackPopupMenu opened
// does not, and the bar's entry is repainted after its popup has gone.
TEST_F(LoopContract, ClosingAPopupTakesItsHighlightOffFirst) {
  const HMENU s = Popup("S", {21, 22});
  const HMENU p = Popup("P", {11});
  AppendSubmenu(p, s);
  AppendMenu(p, MF_OWNERDRAW, 13, 13);
  owner_.names[static_cast<Long>(static_cast<UINT>(s))] = "S";  // itemID of the entry opening S
  struct Case {
    const char* name;
    std::function<void()> script;
    std::vector<std::string> words;  // from the submenu's highlight on: selections, uninit
  };
  const std::vector<std::string> closing = {"draw 21 2 1", "draw 21 2 0", "uninit S 0",
                                            "uninit P 0"};
  const std::vector<Case> cases = {
      {"Left, then Escape",
       [] { testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_LEFT).Escape(); },
       closing},
      {"Escape twice",
       [] { testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Escape().Escape(); },
       closing},
      {"Enter inside the submenu",
       [] { testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_RETURN); }, closing},
  };
  const auto from = [](const std::vector<std::string>& words, const std::string& first) {
    std::vector<std::string> out;
    for (const std::string& w : words) {
      if (!out.empty() || w == first) out.push_back(w);
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    c.script();
    Track(p, TPM_RETURNCMD);
    EXPECT_THAT(from(Only(owner_.words, {"draw", "uninit"}), "draw 21 2 1"),
                ElementsAreArray(c.words));
  }

  SCOPED_TRACE("a bar popup left by Alt, Down, Down, Enter");
  const HMENU bar = GetMenu(Owner());
  const HMENU file = Popup("F", {101, 102});
  AppendSubmenu(bar, file);
  owner_.names[static_cast<Long>(static_cast<UINT>(file))] = "F";
  DrawMenuBar(Owner());
  Forget();
  testhost::Script().Alt().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN);
  Play();
  EXPECT_THAT(from(Only(owner_.words, {"draw", "uninit"}), "draw 102 2 1"),
              ElementsAreArray({"draw 102 2 1", "draw 102 2 0", "uninit F 0", "draw F 2 0"}));
}

// The state an owner-drawn entry is drawn with: a grayed entry is disabled as well.
TEST_F(LoopContract, OwnerDrawStates) {
  struct Case {
    UINT flags;
    UINT state;  // drawn whole, not highlighted
  };
  const Case cases[] = {
      {0, 0},
      {MF_GRAYED, ODS_GRAYED | ODS_DISABLED},
      {MF_DISABLED, ODS_DISABLED},
      {MF_CHECKED, ODS_CHECKED},
      {MF_GRAYED | MF_CHECKED, ODS_GRAYED | ODS_DISABLED | ODS_CHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    if (c.flags == MF_DISABLED &&
        WineDeparts("an entry disabled but not grayed is drawn without ODS_DISABLED"))
      continue;
    const HMENU p = CreatePopupMenu();
    AppendMenu(p, MF_OWNERDRAW | c.flags, 11, 11);
    Forget();
    testhost::Script().Key(VK_DOWN).Escape();  // highlighted once
    Track(p, TPM_RETURNCMD);
    ASSERT_GE(owner_.drawStates.size(), 2u);
    EXPECT_EQ(owner_.drawStates.front(), c.state);
    EXPECT_THAT(owner_.drawStates, ::testing::Contains(c.state | ODS_SELECTED));
    DestroyMenu(p);
  }
  CONTRACT_SKIP_WINE_DEPARTURES();
}

}  // namespace
}  // namespace qelvra::test
