// TrackPopupMenu through the stand-in's menu loop: the messages and their order, measuring
// once until an entry is modified, the choice returned or sent, and the tracking flags.
#include <string>
#include <vector>

#include "tests/sim/menu_loop_fixture.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;
using PopupTest = MenuLoopTest;

constexpr WORD kOwnerDrawnHilite = MF_OWNERDRAW | MF_HILITE;

TEST_F(PopupTest, KeyboardChoiceSendsTheMessagesInThePlatformsOrderAndReturnsTheId) {
  const HMENU popup = OwnerDrawnPopup({11, 12, 13});
  names_[popup] = "P";
  testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 12);
  EXPECT_THAT(Words(),
              ElementsAre("enter 1", "init P", "popup P 0 0",        //
                          "measure 11", "measure 12", "measure 13",  // all before any draw
                          "draw 11 entire", "draw 12 entire", "draw 13 entire",      //
                          "draw 11 select on", "select 11 180 P",                    //
                          "draw 11 select", "draw 12 select on", "select 12 180 P",  //
                          "select closed 0", "exit 1"));  // no WM_COMMAND: the ID is returned
  DestroyMenu(popup);
}

TEST_F(PopupTest, WithoutReturnCmdTheChoiceArrivesAsCommandAfterTheLoop) {
  const HMENU popup = OwnerDrawnPopup({11, 12});
  testhost::Script().Key(VK_UP).Key(VK_RETURN);  // Up from nothing wraps to the last entry
  EXPECT_EQ(TrackPopupMenu(popup, 0, 200, 150, 0, form_, nullptr), TRUE);
  // The command is posted: nothing has arrived when the call returns.
  ASSERT_FALSE(owner_.seen.empty());
  EXPECT_EQ(Word(owner_.seen.back()), "exit 1");
  EXPECT_TRUE(Messages(WM_COMMAND).empty());
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, form_, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_COMMAND);
  testhost::DispatchPostedMessages();
  EXPECT_EQ(Word(owner_.seen.back()), "command 12 0");
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  DestroyMenu(popup);
}

// A WM_QUIT posted while the menu is open closes it with nothing chosen and stays in the
// queue for the thread's own loop.
TEST_F(PopupTest, AQuitPostedWhileTheMenuIsOpenClosesItAndStaysQueued) {
  const HMENU popup = OwnerDrawnPopup({11, 12});
  testhost::Script().Call([] { PostQuitMessage(4); }).Key(VK_DOWN).Key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 0);
  EXPECT_EQ(testhost::Script().Left(), 2u);
  testhost::Script().Clear();
  MSG msg;
  EXPECT_EQ(GetMessage(&msg, 0, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 4u);
  DestroyMenu(popup);
}

TEST_F(PopupTest, EscapeAClickBesideOrARunOutScriptChooseNothing) {
  const HMENU popup = OwnerDrawnPopup({11, 12});
  const std::vector<std::function<void()>> dismissals = {
      [] { testhost::Script().Key(VK_DOWN).Escape(); },
      [] { testhost::Script().Key(VK_DOWN).MoveTo(5, 5).Click(); },
      [] { testhost::Script().Key(VK_DOWN); },
  };
  for (const auto& dismiss : dismissals) {
    dismiss();
    ClearSeen();
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 0);
    EXPECT_TRUE(Messages(WM_COMMAND).empty());
    ASSERT_FALSE(owner_.seen.empty());
    EXPECT_EQ(Word(owner_.seen.back()), "exit 1");
    // Without TPM_RETURNCMD a dismissed menu is still a successful call.
    dismiss();
    EXPECT_EQ(TrackPopupMenu(popup, 0, 200, 150, 0, form_, nullptr), TRUE);
    EXPECT_TRUE(Messages(WM_COMMAND).empty());
  }
  DestroyMenu(popup);
}

TEST_F(PopupTest, SizesAreKeptUntilTheEntryIsModified) {
  const HMENU popup = OwnerDrawnPopup({11, 12});
  owner_.sizes[11] = SIZE{80, 22};
  owner_.sizes[12] = SIZE{50, 30};
  testhost::Script().Escape();
  TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr);
  ASSERT_EQ(Messages(WM_MEASUREITEM).size(), 2u);
  // The record comes with the menu's ID, data and a default height.
  const MEASUREITEMSTRUCT asked = Messages(WM_MEASUREITEM)[0].measure;
  EXPECT_EQ(asked.CtlType, ODT_MENU);
  EXPECT_EQ(asked.itemData, 11u);
  EXPECT_GT(asked.itemHeight, 0u);

  // The layout is made of the answers: one column as wide as the widest entry plus the room the
  // platform keeps for a check mark, entries stacked inside the 3-pixel frame.
  const std::vector<Seen> draws = Messages(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 2u);
  const Long width = 80 + GetSystemMetrics(SM_CXMENUCHECK) - 1;
  EXPECT_EQ(draws[0].draw.rcItem.left, 3);
  EXPECT_EQ(draws[0].draw.rcItem.top, 3);
  EXPECT_EQ(draws[0].draw.rcItem.right, 3 + width);
  EXPECT_EQ(draws[0].draw.rcItem.bottom, 25);
  EXPECT_EQ(draws[1].draw.rcItem.top, 25);
  EXPECT_EQ(draws[1].draw.rcItem.right, 3 + width);
  EXPECT_EQ(draws[1].draw.rcItem.bottom, 55);

  ClearSeen();
  testhost::Script().Escape();
  TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr);
  EXPECT_TRUE(Messages(WM_MEASUREITEM).empty());
  EXPECT_EQ(Messages(WM_DRAWITEM).size(), 2u);

  ModifyMenu(popup, 1, MF_BYPOSITION | MF_OWNERDRAW, 12, 12);
  ClearSeen();
  testhost::Script().Escape();
  TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr);
  ASSERT_EQ(Messages(WM_MEASUREITEM).size(), 1u);
  EXPECT_EQ(Messages(WM_MEASUREITEM)[0].measure.itemID, 12u);
  DestroyMenu(popup);
}

TEST_F(PopupTest, DrawRequestsCarryTheEntrysStateTheMenuAndItsDc) {
  const HMENU popup = CreatePopupMenu();
  AppendOwnerDrawn(popup, 1);
  AppendOwnerDrawn(popup, 2, MF_GRAYED);
  AppendOwnerDrawn(popup, 3, MF_DISABLED);
  AppendOwnerDrawn(popup, 4, MF_CHECKED);
  AppendOwnerDrawn(popup, 5, MF_GRAYED | MF_DISABLED | MF_CHECKED);
  testhost::Script().Escape();
  TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr);
  const std::vector<Seen> draws = Messages(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 5u);
  // A grayed entry is reported disabled as well (0x6).
  const UINT expected[] = {0, ODS_GRAYED | ODS_DISABLED, ODS_DISABLED, ODS_CHECKED,
                           ODS_GRAYED | ODS_DISABLED | ODS_CHECKED};
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const DRAWITEMSTRUCT& d = draws[i].draw;
    EXPECT_EQ(d.CtlType, ODT_MENU);
    EXPECT_EQ(d.itemState, expected[i]) << "entry " << i;
    EXPECT_EQ(d.itemData, i + 1);
    EXPECT_EQ(d.hwndItem, popup);
    EXPECT_EQ(d.hDC, draws[0].draw.hDC);  // one DC: the popup's
    EXPECT_NE(d.hDC, 0);
    EXPECT_EQ(draws[i].wParam, 0u);
  }
  DestroyMenu(popup);
}

// The owner draws in whatever font the DC holds unless it picks one, so the platform hands it
// the DC with the menu font and the colours of the entry's state.
TEST_F(PopupTest, TheDcComesWithTheMenuFontAndTheEntrysColours) {
  NONCLIENTMETRICS ncm;
  ncm.cbSize = sizeof(ncm);
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
  TEXTMETRIC tm;
  {
    MemoryCanvas measuring(1, 1);
    measuring.SelectFont(ncm.lfMenuFont);
    GetTextMetrics(measuring.dc(), &tm);
  }

  owner_.textColor = RGB(1, 2, 3);  // what an owner leaves behind must not carry over
  const HMENU popup = OwnerDrawnPopup({11, 12});
  AppendBarPopup(OwnerDrawnPopup({21}));
  testhost::Script().Key(VK_DOWN).Escape();
  TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr);
  testhost::Script().Alt().Escape();
  testhost::PlayScript(form_);  // the bar is drawn in the window's DC
  const std::vector<Seen> draws = Messages(WM_DRAWITEM);
  // Two entries and the highlight of one; the bar entry shown, highlighted and plain again.
  ASSERT_EQ(draws.size(), 6u);
  for (const Seen& d : draws) {
    EXPECT_EQ(d.textHeight, tm.tmHeight);
    const bool selected = (d.draw.itemState & ODS_SELECTED) != 0;
    EXPECT_EQ(d.textColor, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  }
  DestroyMenu(popup);
}

TEST_F(PopupTest, SubmenusReportTheirPositionOpenAndCloseByKeyboard) {
  const HMENU sub = OwnerDrawnPopup({21, 22});
  const HMENU popup = OwnerDrawnPopup({11});
  AppendMenu(popup, MF_OWNERDRAW | MF_POPUP, sub, 99);
  names_[popup] = "P";
  names_[sub] = "S";
  // Down twice reaches the submenu's entry, Right enters it, Left leaves it, Right again and
  // Down then Enter choose its second entry.
  testhost::Script()
      .Key(VK_DOWN)
      .Key(VK_DOWN)
      .Key(VK_RIGHT)
      .Key(VK_LEFT)
      .Key(VK_RIGHT)
      .Key(VK_DOWN)
      .Key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 22);
  std::vector<std::string> selects;
  std::vector<std::string> popups;
  for (const Seen& s : owner_.seen) {
    if (s.msg == WM_MENUSELECT) selects.push_back(Word(s));
    if (s.msg == WM_INITMENUPOPUP) popups.push_back(Word(s));
  }
  // The entry that opens a submenu is reported by its position, with MF_POPUP.
  EXPECT_THAT(selects, ElementsAre("select 11 180 P", "select 1 190 P", "select 21 180 S",
                                   "select 21 180 S", "select 22 180 S", "select closed 0"));
  EXPECT_THAT(popups, ElementsAre("popup P 0 0", "popup S 1 0", "popup S 1 0"));
  DestroyMenu(popup);
}

TEST_F(PopupTest, TheMouseHighlightsOpensSubmenusAndChoosesOnRelease) {
  const HMENU sub = OwnerDrawnPopup({21, 22});
  const HMENU popup = OwnerDrawnPopup({11, 12});
  AppendMenu(popup, MF_OWNERDRAW | MF_GRAYED, 13, 13);
  AppendMenu(popup, MF_OWNERDRAW | MF_POPUP, sub, 99);
  names_[popup] = "P";
  names_[sub] = "S";
  bool downWhileHeld = false;
  testhost::Script()
      .MoveToEntry(popup, 0)
      .ButtonDown()
      .MoveToEntry(popup, 1)  // dragged with the button held
      .Call([&] { downWhileHeld = GetAsyncKeyState(VK_LBUTTON) != 0; })
      .MoveToEntry(popup, 2)
      .ButtonUp()  // released on a grayed entry: nothing is chosen, the menu stays
      .MoveToEntry(popup, 3)
      .ClickEntry(sub, 1);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 22);
  EXPECT_TRUE(downWhileHeld);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  // The draws made while the button was held saw it down.
  bool sawHeld = false;
  for (const Seen& s : Messages(WM_DRAWITEM)) {
    if (s.draw.itemID == 12 && (s.draw.itemState & ODS_SELECTED) != 0) sawHeld = s.leftButtonDown;
  }
  EXPECT_TRUE(sawHeld);
  std::vector<std::string> selects;
  for (const Seen& s : Messages(WM_MENUSELECT)) selects.push_back(Word(s));
  const WORD mouse = kOwnerDrawnHilite | MF_MOUSESELECT;
  char grayed[8], popupEntry[8], command[8];
  std::snprintf(command, sizeof command, "%x", mouse);
  std::snprintf(grayed, sizeof grayed, "%x", mouse | MF_GRAYED);
  std::snprintf(popupEntry, sizeof popupEntry, "%x", mouse | MF_POPUP);
  EXPECT_THAT(selects, ElementsAre("select 11 " + std::string(command) + " P",
                                   "select 12 " + std::string(command) + " P",
                                   "select 13 " + std::string(grayed) + " P",
                                   "select 3 " + std::string(popupEntry) + " P",
                                   "select 22 " + std::string(command) + " S", "select closed 0"));
  DestroyMenu(popup);
}

TEST_F(PopupTest, TheRightButtonChoosesOnlyWithTpmRightButton) {
  const HMENU popup = OwnerDrawnPopup({11, 12});
  testhost::Script().MoveToEntry(popup, 1).Click(VK_RBUTTON).Escape();
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 0);
  testhost::Script().MoveToEntry(popup, 1).Click(VK_RBUTTON).Escape();
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 200, 150, 0, form_, nullptr),
            12);
  DestroyMenu(popup);
}

TEST_F(PopupTest, AlignmentFlagsPlaceThePopupAroundThePoint) {
  const HMENU popup = OwnerDrawnPopup({11});
  owner_.sizes[11] = SIZE{88, 20};  // the popup is 3 + 100 + 3 wide and 26 high
  struct Case {
    UINT flags;
    POINT inside;   // a point on the entry only when the popup lies as the flags ask
    POINT outside;  // a point beside it
  };
  const Case cases[] = {
      {TPM_LEFTALIGN, {305, 210}, {295, 210}},
      {TPM_RIGHTALIGN, {295, 210}, {305, 210}},
      {TPM_CENTERALIGN, {250, 210}, {360, 210}},
      {TPM_BOTTOMALIGN, {305, 190}, {305, 210}},
      {TPM_VCENTERALIGN | TPM_RIGHTALIGN, {295, 200}, {305, 200}},
  };
  for (const Case& c : cases) {
    testhost::Script().MoveTo(c.inside.x, c.inside.y).Click();
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | c.flags, 300, 200, 0, form_, nullptr), 11)
        << "flags " << c.flags;
    testhost::Script().MoveTo(c.outside.x, c.outside.y).Click();
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | c.flags, 300, 200, 0, form_, nullptr), 0)
        << "flags " << c.flags;
  }
  // Near the screen's right and bottom edges the popup opens towards the screen.
  testhost::Script().MoveTo(1015, 760).Click();
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 1020, 765, 0, form_, nullptr), 11);
  DestroyMenu(popup);
}

TEST_F(PopupTest, MenuCharAnswersExecuteSelectCloseOrIgnore) {
  const HMENU popup = OwnerDrawnPopup({11, 12, 13});
  names_[popup] = "P";
  owner_.menuChar = [](WPARAM wParam, LPARAM) -> LRESULT {
    switch (LOWORD(wParam)) {
      case 'x':
        return MAKELONG(2, MNC_EXECUTE);
      case 's':
        return MAKELONG(1, MNC_SELECT);
      case 'c':
        return MAKELONG(0, MNC_CLOSE);
      case '9':
        return MAKELONG(9, MNC_EXECUTE);  // no such position: nothing happens
      default:
        return MNC_IGNORE;
    }
  };
  struct Case {
    std::u16string typed;
    Long result;
  };
  const Case cases[] = {{u"x", 13}, {u"qx", 13}, {u"9x", 13}, {u"s", 0}, {u"c", 0}};
  for (const Case& c : cases) {
    for (char16_t ch : c.typed) testhost::Script().Char(ch);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), c.result)
        << std::string(c.typed.begin(), c.typed.end());
  }
  // Every character went to the owner, with MF_POPUP and the menu, since owner-drawn entries
  // have no text the platform could match.
  ASSERT_FALSE(Messages(WM_MENUCHAR).empty());
  EXPECT_EQ(Word(Messages(WM_MENUCHAR)[0]), "char x 10 P");
  // MNC_SELECT highlights without choosing; Enter then chooses.
  testhost::Script().Char(u's').Key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 12);
  DestroyMenu(popup);
}

TEST_F(PopupTest, StringMnemonicsAreMatchedByThePlatformItself) {
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, MenuText(u"&Open"));
  AppendMenu(popup, MF_STRING, 2, MenuText(u"&Save"));
  AppendMenu(popup, MF_STRING, 3, MenuText(u"Save &As"));
  AppendMenu(popup, MF_STRING, 4, MenuText(u"&Quit"));
  AppendMenu(popup, MF_STRING, 5, MenuText(u"Q&uiet"));
  AppendMenu(popup, MF_STRING, 6, MenuText(u"Ab&&c"));
  testhost::Script().Char(u's');
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 2);
  testhost::Script().Char(u'A');
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 3);
  // "&&" is no mnemonic, so 'c' goes to the owner, which ignores it.
  testhost::Script().Char(u'c').Escape();
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 0);
  EXPECT_EQ(Messages(WM_MENUCHAR).size(), 1u);
  DestroyMenu(popup);
}

TEST_F(PopupTest, AnOwnerMayFillThePopupWhenItIsAboutToOpen) {
  struct Filler {
    static LRESULT Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
      if (msg == WM_INITMENUPOPUP) AppendMenu(static_cast<HMENU>(wParam), MF_OWNERDRAW, 77, 77);
      return OwnerProc(hWnd, msg, wParam, lParam);
    }
  };
  SetWindowLong(form_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Filler::Proc));
  const HMENU popup = CreatePopupMenu();
  testhost::Script().Key(VK_DOWN).Key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 77);
  EXPECT_THAT(Words(),
              ElementsAre("enter 1", "init " + Name(popup), "popup " + Name(popup) + " 0 0",
                          "measure 77", "draw 77 entire", "draw 77 select on",
                          "select 77 180 " + Name(popup), "select closed 0", "exit 1"));
  DestroyMenu(popup);
}

TEST_F(PopupTest, OnlyOneMenuAtATimeUnlessRecursing) {
  const HMENU popup = OwnerDrawnPopup({11});
  const HMENU inner = OwnerDrawnPopup({21});
  BOOL nested = -1;
  BOOL recursed = -1;
  testhost::Script().Call([&] {
    nested = TrackPopupMenu(inner, TPM_RETURNCMD, 10, 10, 0, form_, nullptr);
    // Steps go to the end of the script: the inner menu takes the first two, the outer the
    // Escape once the inner one has closed.
    testhost::Script().Key(VK_DOWN).Key(VK_RETURN).Escape();
    recursed = TrackPopupMenu(inner, TPM_RETURNCMD | TPM_RECURSE, 10, 10, 0, form_, nullptr);
  });
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 0);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(recursed, 21);
  DestroyMenu(popup);
  DestroyMenu(inner);
}

TEST_F(PopupTest, AMenuDestroyedWhileOpenClosesTheLoop) {
  const HMENU popup = OwnerDrawnPopup({11, 12});
  testhost::Script().Key(VK_DOWN).Call([&] { DestroyMenu(popup); }).Key(VK_DOWN).Key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 200, 150, 0, form_, nullptr), 0);
  EXPECT_EQ(testhost::Script().Left(), 2u);  // the loop stopped reading
  testhost::Script().Clear();
}

}  // namespace
}  // namespace qelvra::test
