// Picking up entries that appeared after the capture, and dropping the rows of vanished ones.
#include <functional>
#include <tuple>

#include "qelvra10/platform/automation_error.h"
#include "tests/forms/forms_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NewItemsTest : public FormMenuTest {
 protected:
  void SetUp() override {
    FormMenuTest::SetUp();
    Load();
    control->SubClassMenu(form);
    log.events.clear();
  }
  std::vector<std::string> Requests() const { return log.Only("RequestNewMenuDetails"); }
};

TEST_F(NewItemsTest, ALoadedArrayElementIsAskedForOnceAndGetsARowAtTheEnd) {
  form->LoadMenuElement(u"mnuRecent", 2);
  log.onRequest = [](std::u16string& sCaption, std::u16string& sKey, Long&, Long&, std::u16string&,
                     std::u16string& sTag) {
    sCaption = u"&3 ideas.txt";
    sKey = u"mnuRecent(2)";
    sTag = u"recent";
  };
  control->CheckForNewItems();
  // The element copies the array's lowest one; the entry's text is offered, no key, no icon.
  EXPECT_THAT(Requests(), ElementsAre("RequestNewMenuDetails &1 notes.txt||-1|0||"));
  ASSERT_EQ(control->Count(), 16);
  EXPECT_EQ(Index(u"mnuRecent(2)"), 16);
  const tMenuItem& row = Row(16);
  EXPECT_EQ(row.sCaption, u"&3 ideas.txt");
  EXPECT_EQ(row.sAccelerator, u"3");
  EXPECT_EQ(row.sTag, u"recent");
  EXPECT_EQ(row.lParentMenuId, Sub(u"mnuFile"));
  EXPECT_EQ(row.hOwnerMenu, Sub(u"mnuFile"));
  EXPECT_EQ(row.lMenuId, form->Menu(u"mnuRecent", 2)->CommandId());
  EXPECT_TRUE(row.bSeen);
  const int position = form->Menu(u"mnuRecent", 2)->EntryPosition();
  EXPECT_TRUE(OwnerDrawn(Sub(u"mnuFile"), position));
  EXPECT_EQ(qelvra::test::AccessibleText(Sub(u"mnuFile"), position), u"&3 ideas.txt");

  // Nothing new the second time, and nothing changes.
  const std::vector<std::string> keys = Keys();
  log.events.clear();
  control->CheckForNewItems();
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_EQ(Keys(), keys);

  // Unloaded again: no event, its row goes, and no other row with it.
  form->UnloadMenuElement(u"mnuRecent", 2);
  control->CheckForNewItems();
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_EQ(control->Count(), 15);
  EXPECT_FALSE(control->MenuExists(ole::Variant(u"mnuRecent(2)")));
}

TEST_F(NewItemsTest, AMenuControlHiddenAndShownAgainLosesItsRowAndIsAskedForAnew) {
  form->Menu(u"mnuOpen")->SetVisible(false);
  control->CheckForNewItems();
  EXPECT_FALSE(control->MenuExists(ole::Variant(u"mnuOpen")));
  EXPECT_EQ(Index(u"mnuSep"), 3);

  form->Menu(u"mnuOpen")->SetVisible(true);
  log.onRequest = [](std::u16string&, std::u16string& sKey, Long&, Long&, std::u16string&,
                     std::u16string&) { sKey = u"mnuOpen"; };
  control->CheckForNewItems();
  EXPECT_THAT(Requests(), ElementsAre("RequestNewMenuDetails &Open...||-1|0||"));
  EXPECT_EQ(Index(u"mnuOpen"), 15);
  EXPECT_TRUE(OwnerDrawn(Sub(u"mnuFile"), 1));
  TerminateAndCheck();
  EXPECT_EQ(ReadEntry(Sub(u"mnuFile"), 1).sText, u"&Open...");
  EXPECT_FALSE(OwnerDrawn(Sub(u"mnuFile"), 1));
}

TEST_F(NewItemsTest, RowsBehindAVanishedEntryMoveUp) {
  // Taken out by other code: New's row goes, Open's row is the second now.
  ASSERT_TRUE(RemoveMenu(Sub(u"mnuFile"), 0, MF_BYPOSITION));
  control->CheckForNewItems();
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_EQ(control->Count(), 14);
  EXPECT_EQ(Index(u"mnuOpen"), 2);
  EXPECT_FALSE(control->MenuExists(ole::Variant(u"mnuNew")));

  // An owner without a menu has no entries: every row goes.
  control->SetFormHandle(0);
  control->CheckForNewItems();
  EXPECT_EQ(control->Count(), 0);
}

TEST_F(NewItemsTest, LaterNewEntriesOfAMenuAreOfferedTheDetailsLeftForTheOneBefore) {
  const HMENU help = Sub(u"mnuHelp");
  AppendMenu(help, MF_STRING, 901, MenuText(u"&Licence\tF2"));
  AppendMenu(help, MF_SEPARATOR, 902, 0);
  AppendMenu(Sub(u"mnuEdit"), MF_STRING, 903, MenuText(u"&Paste"));
  log.onRequest = [](std::u16string& sCaption, std::u16string& sKey, Long& iIcon, Long& lItemData,
                     std::u16string& sHelptext, std::u16string& sTag) {
    if (sCaption == u"&Licence\tF2") {
      sKey = u"licence";
      iIcon = 4;
      lItemData = 77;
      sHelptext = u"Read the licence";
      sTag = u"legal";
    }
  };
  control->CheckForNewItems();
  // Edit comes before Help in the menu; its menu starts afresh.
  EXPECT_THAT(Requests(), ElementsAre("RequestNewMenuDetails &Paste||-1|0||",
                                      "RequestNewMenuDetails &Licence\tF2||-1|0||",
                                      "RequestNewMenuDetails -||-1|77|Read the licence|legal"));
  ASSERT_EQ(control->Count(), 18);
  EXPECT_EQ(Row(16).sKey, u"");
  const tMenuItem& licence = Row(17);
  EXPECT_EQ(licence.sKey, u"licence");
  EXPECT_EQ(licence.sShortcut, u"F2");
  EXPECT_EQ(licence.lIconIndex, 4);
  const tMenuItem& separator = Row(18);
  EXPECT_EQ(separator.sCaption, u"-");
  EXPECT_EQ(separator.sTag, u"legal");
  EXPECT_EQ(separator.lItemData, 77);
  EXPECT_EQ(separator.lIconIndex, -1);
  EXPECT_EQ(separator.lParentMenuId, help);
}

// As the capture reads them: either disabled bit makes the new row disabled.
TEST_F(NewItemsTest, ANewEntrysStateGivesItsRowsCheckAndEnabled) {
  struct Case {
    UINT flags;
    bool enabled;
    bool checked;
  };
  const Case cases[] = {{MF_STRING, true, false},
                        {MF_GRAYED, false, false},
                        {MF_DISABLED, false, false},
                        {MF_GRAYED | MF_DISABLED, false, false},
                        {MF_CHECKED, true, true}};
  const HMENU help = Sub(u"mnuHelp");
  Long id = 920;
  for (const Case& c : cases) AppendMenu(help, MF_STRING | c.flags, id++, MenuText(u"&Extra"));
  control->CheckForNewItems();
  ASSERT_EQ(control->Count(), 15 + static_cast<Long>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const tMenuItem& row = Row(16 + static_cast<Long>(i));
    EXPECT_EQ(row.bEnabled, cases[i].enabled) << cases[i].flags;
    EXPECT_EQ(row.bChecked, cases[i].checked) << cases[i].flags;
  }
}

TEST_F(NewItemsTest, ANewMenuBarEntryIsOwnerDrawnUnlessTheBarWasLeftToThePlatform) {
  for (const bool leaveTop : {false, true}) {
    control->SubClassMenu(form, leaveTop);
    const Long id = 950 + leaveTop;
    AppendMenu(Bar(), MF_STRING, id, MenuText(u"&Window"));
    control->CheckForNewItems();
    ASSERT_EQ(control->Count(), 16) << leaveTop;
    EXPECT_EQ(Row(16).lParentMenuId, 0);
    EXPECT_EQ(OwnerDrawn(Bar(), 3), !leaveTop);
    RemoveMenu(Bar(), 3, MF_BYPOSITION);
  }
  // An entry the rescan took over is given back with the others when the control goes.
  control->SubClassMenu(form);
  AppendMenu(Bar(), MF_STRING, 952, MenuText(u"&Window"));
  control->CheckForNewItems();
  ASSERT_TRUE(OwnerDrawn(Bar(), 3));
  TerminateAndCheck();
  EXPECT_EQ(ReadEntry(Bar(), 3).sText, u"&Window");
  EXPECT_FALSE(OwnerDrawn(Bar(), 3));
}

// Cleared by the host, the captured entries are new to the rescan again; they are still the
// control's (owner-drawn, without text), and the host is asked about them with the form's texts.
TEST_F(NewItemsTest, AfterClearTheEntriesAreOfferedWithTheFormsTexts) {
  const std::vector<std::string> captions = Captions();
  std::vector<std::string> texts;  // the entries' texts as the form made them
  for (const tMenuItem& row : Table().Rows()) {
    texts.push_back(
        ole::ToUtf8(row.sShortcut.empty() ? row.sCaption : row.sCaption + u"\t" + row.sShortcut));
  }
  control->Clear();
  log.onRequest = [](std::u16string& sCaption, std::u16string& sKey, Long&, Long&, std::u16string&,
                     std::u16string&) {
    // The separators are offered as "-" and stay keyless.
    if (sCaption != u"-") sKey = u"key " + sCaption;
  };
  control->CheckForNewItems();
  const std::vector<std::string> requests = Requests();
  ASSERT_EQ(requests.size(), captions.size());
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(requests[i], "RequestNewMenuDetails " + texts[i] + "||-1|0||") << i;
  }
  EXPECT_EQ(Captions(), captions);
  EXPECT_EQ(Index(u"key E&xit"), 8);
  EXPECT_TRUE(OwnerDrawn(Sub(u"mnuFile"), 0));
  // Still given back as the form made them.
  TerminateAndCheck();
  EXPECT_EQ(ReadEntry(Sub(u"mnuFile"), 0).sText, u"&New\tCtrl+N");
  EXPECT_FALSE(OwnerDrawn(Sub(u"mnuFile"), 0));
}

TEST_F(NewItemsTest, AKeyAnotherRowHasStopsTheScanAndAGoodOneLaterAddsTheEntry) {
  AppendMenu(Sub(u"mnuEdit"), MF_STRING, 903, MenuText(u"&Paste"));
  AppendMenu(Sub(u"mnuHelp"), MF_STRING, 904, MenuText(u"&Licence"));
  ASSERT_TRUE(RemoveMenu(Sub(u"mnuFile"), 0, MF_BYPOSITION));  // New is gone
  log.onRequest = [](std::u16string&, std::u16string& sKey, Long&, Long&, std::u16string&,
                     std::u16string&) { sKey = u"mnuCopy"; };
  try {
    control->CheckForNewItems();
    ADD_FAILURE() << "no error";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), ole::kErrKeyAlreadyAssociated);
  }
  // Paste has no row, Licence was never reached, and New's row was not dropped.
  EXPECT_EQ(control->Count(), 15);
  EXPECT_TRUE(control->MenuExists(ole::Variant(u"mnuNew")));
  EXPECT_FALSE(OwnerDrawn(Sub(u"mnuEdit"), 3));

  log.onRequest = [](std::u16string& sCaption, std::u16string& sKey, Long&, Long&, std::u16string&,
                     std::u16string&) {
    sKey = sCaption == u"&Paste" ? u"mnuPaste" : u"mnuLicence";
  };
  log.events.clear();
  control->CheckForNewItems();
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_EQ(control->Count(), 16);  // Paste and Licence added, New dropped
  EXPECT_EQ(Index(u"mnuPaste"), 15);
  EXPECT_FALSE(control->MenuExists(ole::Variant(u"mnuNew")));
}

TEST_F(NewItemsTest, AHandlerThatChangesTheMenuDoesNotGetTheWrongEntryRewritten) {
  const HMENU help = Sub(u"mnuHelp");
  AppendMenu(help, MF_STRING, 905, MenuText(u"&Licence"));
  // The handler puts an entry of its own before the one it is asked about, and empties the
  // table (a host may call the control from inside its event).
  log.onRequest = [this, help](std::u16string&, std::u16string& sKey, Long&, Long&, std::u16string&,
                               std::u16string&) {
    InsertMenu(help, 0, MF_BYPOSITION | MF_STRING, 906, MenuText(u"&Register"));
    control->Clear();
    sKey = u"licence";
  };
  control->CheckForNewItems();
  // Licence is owner-drawn where it is now; the handler's entry is left alone.
  EXPECT_EQ(ReadEntry(help, 0).wID, 906);
  EXPECT_FALSE(OwnerDrawn(help, 0));
  EXPECT_EQ(ReadEntry(help, 2).wID, 905);
  EXPECT_TRUE(OwnerDrawn(help, 2));
  // The rows the handler cleared were not met again; only Licence's stands.
  EXPECT_THAT(Keys(), ElementsAre("licence"));
}

// A host may drop the control from inside its events; the scan then stops without touching it.
TEST_F(NewItemsTest, AHandlerThatDropsTheControlEndsTheScan) {
  const HMENU help = Sub(u"mnuHelp");
  AppendMenu(help, MF_STRING, 908, MenuText(u"&Licence"));
  AppendMenu(Sub(u"mnuFile"), MF_STRING, 909, MenuText(u"&Close"));
  int asked = 0;
  log.onRequest = [this, &asked](std::u16string&, std::u16string&, Long&, Long&, std::u16string&,
                                 std::u16string&) {
    ++asked;
    control->SetEventSink(nullptr);
    control.reset();
  };
  // The owner of the call keeps nothing of the control: the facade is gone when it returns.
  VurIdav* raw = control.get();
  raw->CheckForNewItems();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(control, nullptr);
  // The control gave the form its entries back as it went.
  EXPECT_FALSE(OwnerDrawn(Bar(), 0));
  EXPECT_FALSE(OwnerDrawn(help, 0));
}

TEST_F(NewItemsTest, IsRefusedWhileAnItemHighlightHandlerRuns) {
  AppendMenu(Sub(u"mnuHelp"), MF_STRING, 907, MenuText(u"&Licence"));
  // Refused as AddItem is refused: the same number, source and text.
  std::vector<std::tuple<Long, std::u16string, std::u16string>> errors;
  log.onHighlight = [this, &errors](Long, bool&) {
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [this] { control->CheckForNewItems(); }, [this] { control->AddItem(u"&Tools"); }}) {
      try {
        call();
      } catch (const ole::AutomationError& e) {
        errors.emplace_back(e.Number(), e.Source(), e.Description());
      }
    }
  };
  const HMENU file = Sub(u"mnuFile");
  testhost::Script().ClickEntry(Bar(), 0).MoveToEntry(file, 1).Escape().Escape();
  Play();
  // The File bar entry and the entry of its popup were highlighted, each refused both calls.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(std::get<0>(errors[0]), kErrTableLocked);
  EXPECT_EQ(errors[0], errors[1]);
  EXPECT_EQ(control->Count(), 15);
  EXPECT_THAT(Requests(), IsEmpty());
}

}  // namespace
}  // namespace qelvra::test
