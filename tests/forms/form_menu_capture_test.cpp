// Taking over a designed form menu with SubClassMenu and giving it back with UnsubclassMenu.
#include <algorithm>

#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/gsubclass.h"
#include "qelvra10/subclass/isubclass.h"
#include "testhost/user/screen_shot.h"
#include "tests/forms/forms_fixture.h"

namespace qelvra::test {
namespace {

// Attached after the control: the IDs of the entries the platform asked to have drawn.
class DrawSpy : public ISubclass {
 public:
  LRESULT WindowProc(HWND /*hwnd*/, Long /*iMsg*/, WPARAM /*wParam*/, LPARAM lParam) override {
    drawn.push_back(static_cast<Long>(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemID));
    return 1;
  }
  std::vector<Long> drawn;
};

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST_F(FormMenuTest, CapturedRowsFollowTheMenuDepthFirstWithTheMenuControlsNamesAndTags) {
  Load();
  control->SubClassMenu(form);

  // Print is hidden: it has no entry and no row, and the separator after Open gets its own
  // control's name, not Print's.
  EXPECT_THAT(Keys(), ElementsAre("mnuFile", "mnuNew", "mnuOpen", "mnuSep", "mnuRecent(0)",
                                  "mnuRecent(1)", "mnuSep2", "mnuExit", "mnuEdit", "mnuCopy",
                                  "mnuWrap", "mnuZoom", "mnuZoomIn", "mnuHelp", "mnuAbout"));
  EXPECT_THAT(Captions(), ElementsAre("&File", "&New", "&Open...", "-", "&1 notes.txt",
                                      "&2 todo.txt", "-", "E&xit", "&Edit", "&Copy", "&Word Wrap",
                                      "&Zoom", "Zoom &In", "&Help", "&About"));
  EXPECT_EQ(Row(1).sTag, u"file menu");
  EXPECT_EQ(Row(2).sTag, u"new");
  EXPECT_EQ(Row(2).sShortcut, u"Ctrl+N");
  EXPECT_EQ(Row(2).sAccelerator, u"N");
  EXPECT_EQ(control->MenuIndex(ole::Variant(u"mnuRecent(1)")), 6);

  // IDs are the entries' own; the rows below File link to File's submenu, which is File's ID.
  const HMENU file = Sub(u"mnuFile");
  EXPECT_EQ(Row(1).lMenuId, file);
  EXPECT_EQ(Row(1).lParentMenuId, 0);
  for (Long i = 2; i <= 8; ++i) {
    EXPECT_EQ(Row(i).lParentMenuId, file) << i;
    EXPECT_EQ(Row(i).hOwnerMenu, file) << i;
  }
  EXPECT_EQ(Row(2).lMenuId, form->Menu(u"mnuNew")->CommandId());
  EXPECT_EQ(Row(13).lParentMenuId, Sub(u"mnuZoom"));
  EXPECT_FALSE(Row(10).bEnabled);
  EXPECT_TRUE(Row(11).bChecked);
  for (const tMenuItem& row : Table().Rows()) {
    EXPECT_TRUE(row.bFromFormMenu);
    EXPECT_EQ(row.lIconIndex, -1);
  }

  // Every entry is owner-drawn now, carries a record of its ID and the form's text as item
  // data, keeps its submenu.
  std::vector<EntryState> entries;
  ReadAllEntries(Bar(), entries);
  ASSERT_EQ(entries.size(), Table().Rows().size());
  const EntryRecords& records = Internals(*control).State().m_tEntryRecords;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_NE(entries[i].fType & MFT_OWNERDRAW, 0u) << i;
    const tEntryRecord* record = records.Find(entries[i].dwItemData);
    ASSERT_NE(record, nullptr) << i;
    EXPECT_EQ(record->lCommandId, Table().Rows()[i].lMenuId) << i;
    EXPECT_EQ(qelvra::test::AccessibleText(entries[i].dwItemData), EntryText(Table().Rows()[i]))
        << i;
  }
  EXPECT_EQ(GetSubMenu(Bar(), 0), file);
  // The disabled entry stays disabled to the platform, the checked one checked.
  EXPECT_NE(GetMenuState(Sub(u"mnuEdit"), 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(Sub(u"mnuEdit"), 1, MF_BYPOSITION) & MF_CHECKED, 0u);
}

TEST_F(FormMenuTest, WithoutAFormTheRowsHaveNoKeysAndLeavingTheTopLevelKeepsTheBarThePlatforms) {
  Load();
  // Taken whole first: the second capture gives the bar back to the platform, with its texts.
  control->SubClassMenu(form);
  ASSERT_TRUE(OwnerDrawn(Bar(), 0));
  control->SubClassMenu(nullptr, /*bLeaveTopLevelMenus=*/true);
  EXPECT_EQ(control->Count(), 15);
  EXPECT_THAT(Keys(), Contains("").Times(15));
  // File, Edit and Help have rows but stay as the platform draws them; the rest is ours.
  for (int bar = 0; bar < 3; ++bar) EXPECT_FALSE(OwnerDrawn(Bar(), bar)) << bar;
  EXPECT_EQ(ReadEntry(Bar(), 0).sText, u"&File");
  EXPECT_TRUE(OwnerDrawn(Sub(u"mnuFile"), 0));
  EXPECT_TRUE(OwnerDrawn(Sub(u"mnuHelp"), 0));
  EXPECT_TRUE(OwnerDrawn(Sub(u"mnuZoom"), 0));
  EXPECT_TRUE(Internals(*control).FormMenus().m_bLeaveTopLevelMenus);
}

// Either bit makes the entry unavailable to the user, so either captures as disabled.
TEST_F(FormMenuTest, AnEntryGrayedOrDisabledCapturesAsDisabled) {
  struct Case {
    UINT fState;
    bool enabled;
    bool checked;
  };
  const Case cases[] = {{0, true, false},
                        {MF_GRAYED, false, false},
                        {MF_DISABLED, false, false},
                        {MF_GRAYED | MF_DISABLED, false, false},
                        {MF_CHECKED, true, true},
                        {MF_CHECKED | MF_GRAYED | MF_DISABLED, false, true}};
  Load();
  const HMENU file = Sub(u"mnuFile");
  for (const Case& c : cases) {
    // Set on the form's entry as other code would before the capture (on the second round
    // and later the entry is the control's: a state the host sets stays the host's).
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_STATE;
    info.fState = c.fState;
    ASSERT_TRUE(SetMenuItemInfo(file, 1, TRUE, &info));
    control->SubClassMenu(form);
    const tMenuItem& open = Row(Index(u"mnuOpen"));
    EXPECT_EQ(open.bEnabled, c.enabled) << c.fState;
    EXPECT_EQ(open.bChecked, c.checked) << c.fState;
  }
}

TEST_F(FormMenuTest, CapturingTwiceGivesTheSameTableNotOneWithoutCaptions) {
  Load();
  control->SubClassMenu(form);
  const std::vector<std::string> keys = Keys();
  const std::vector<std::string> captions = Captions();
  std::vector<bool> enabled;
  for (const tMenuItem& row : Table().Rows()) enabled.push_back(row.bEnabled);

  control->SubClassMenu(form);
  EXPECT_THAT(Keys(), ElementsAreArray(keys));
  EXPECT_THAT(Captions(), ElementsAreArray(captions));
  std::vector<bool> enabledAgain;
  for (const tMenuItem& row : Table().Rows()) enabledAgain.push_back(row.bEnabled);
  EXPECT_EQ(enabledAgain, enabled);
}

TEST_F(FormMenuTest, UnsubclassMenuKeepsDrawingTheEntriesAndTerminationGivesThemBack) {
  Load();
  std::vector<EntryState> before;
  ReadAllEntries(Bar(), before);
  control->SubClassMenu(form);
  control->UnsubclassMenu();
  // The table and the owner-drawn entries stay: the control still draws them.
  EXPECT_EQ(control->Count(), 15);
  std::vector<EntryState> taken;
  ReadAllEntries(Bar(), taken);
  ASSERT_EQ(taken.size(), before.size());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    EXPECT_NE(taken[i].fType & MFT_OWNERDRAW, 0u) << i;
  }
  // The form gets its menu back as it was when the control goes, and shows it so.
  const int draws = testhost::DrawMenuBarCount(form->hwnd());
  TerminateAndCheck();
  std::vector<EntryState> after;
  ReadAllEntries(Bar(), after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(testhost::DrawMenuBarCount(form->hwnd()), draws + 1);
}

TEST_F(FormMenuTest, AStateTheHostChangedWhileTheControlHadTheMenuStaysTheHosts) {
  Load();
  control->SubClassMenu(form);
  form->Menu(u"mnuOpen")->SetChecked(true);
  form->Menu(u"mnuWrap")->SetChecked(false);
  TerminateAndCheck();
  EXPECT_EQ(GetMenuState(Sub(u"mnuFile"), 1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(Sub(u"mnuEdit"), 1, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(ReadEntry(Sub(u"mnuFile"), 1).sText, u"&Open...");
}

TEST_F(FormMenuTest, UnsubclassMenuKeepsThePopupsInUseAndTerminationLeavesNothing) {
  Load();
  control->SubClassMenu(form);
  // A submenu below a captured entry and a new entry on the bar, both the control's own.
  control->AddItem(u"Recent &Folders", u"folders", u"", 0, Index(u"mnuOpen"));
  control->AddItem(u"&Tools", u"tools");
  const HMENU popup = control->IDForIndex(ole::Variant(u"mnuOpen"));
  ASSERT_TRUE(IsMenu(popup));
  control->UnsubclassMenu();
  // Open's entry and the Recent Folders row still use the popup: it stays, and so does the
  // child's entry in it.
  EXPECT_TRUE(IsMenu(popup));
  EXPECT_EQ(GetMenuItemCount(popup), 1);
  EXPECT_EQ(Internals(*control).Model().CreatedMenuCount(), 1);

  control->SubClassMenu(form);
  control->AddItem(u"Recent &Folders", u"folders", u"", 0, Index(u"mnuExit"));
  TerminateAndCheck();
  // The form is left with entries the platform draws again.
  // The designed entries are the platform's to draw again; Exit, to which the control gave a
  // submenu of its own, is the control's.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(OwnerDrawn(Bar(), i)) << i;
  for (const char16_t* menu : {u"mnuEdit", u"mnuZoom", u"mnuHelp"}) {
    for (int i = 0; i < GetMenuItemCount(Sub(menu)); ++i) {
      EXPECT_FALSE(OwnerDrawn(Sub(menu), i)) << ole::ToUtf8(menu) << " " << i;
    }
  }
}

TEST_F(FormMenuTest, MenuControlsAndRowsThatDoNotPairUp) {
  Load();
  // An entry of other code at the end of Help: one row more than visible menu controls.
  AppendMenu(Sub(u"mnuHelp"), MF_STRING, 900, MenuText(u"&Licence"));
  control->SubClassMenu(form);
  ASSERT_EQ(control->Count(), 16);
  EXPECT_EQ(Row(15).sKey, u"mnuAbout");
  EXPECT_EQ(Row(16).sKey, u"");
  EXPECT_EQ(Row(16).sCaption, u"&Licence");
}

TEST_F(FormMenuTest, ALongTextIsCutInTheRowButGivenBackWhole) {
  Load();
  const std::u16string text(200, u'x');
  AppendMenu(Sub(u"mnuHelp"), MF_STRING, 900, MenuText(text.c_str()));
  control->SubClassMenu(form);
  // The platform is told of a buffer of 127 characters: 126 and the terminating NUL.
  EXPECT_EQ(Row(16).sCaption, text.substr(0, 126));
  control->SubClassMenu(form);
  EXPECT_EQ(Row(16).sCaption, text.substr(0, 126));
  TerminateAndCheck();
  std::array<char16_t, 256> buffer{};
  GetMenuString(Sub(u"mnuHelp"), 1, buffer.data(), static_cast<int>(buffer.size()), MF_BYPOSITION);
  EXPECT_EQ(std::u16string(buffer.data()), text);
}

// A form object standing in for the designed one: its Controls are the form's, except that
// one menu control is replaced by one whose Name cannot be read.
class BrokenMenuControl : public ole::DispatchObject {
 public:
  BrokenMenuControl() : DispatchObject(u"Menu") {
    DefineProperty(u"Name",
                   [](auto) -> ole::Variant { ole::Raise(ole::kErrInvalidProcedureCall); });
    DefineProperty(u"Tag", [](auto) { return ole::Variant(u"broken"); });
    DefineProperty(u"Visible", [](auto) { return ole::Variant(true); });
  }
};
class FormWithControls : public ole::DispatchObject {
 public:
  explicit FormWithControls(std::vector<std::shared_ptr<ole::IDispatchObject>> controls)
      : DispatchObject(u"Form"), controls_(std::move(controls)) {
    DefineProperty(u"Controls", [this](auto) { return ole::Variant(collection_); });
    collection_ = std::make_shared<Collection>(controls_);
  }

 private:
  class Collection : public ole::DispatchObject {
   public:
    explicit Collection(std::vector<std::shared_ptr<ole::IDispatchObject>>& controls)
        : DispatchObject(u"Object") {
      DefineProperty(
          u"Count", [&controls](auto) { return ole::Variant(static_cast<Long>(controls.size())); });
      DefineMethod(u"Item", [&controls](std::span<ole::Variant> args) {
        return ole::Variant(controls.at(static_cast<std::size_t>(ole::CLng(args[0]))));
      });
    }
  };
  std::vector<std::shared_ptr<ole::IDispatchObject>> controls_;
  std::shared_ptr<ole::IDispatchObject> collection_;
};

TEST_F(FormMenuTest, OnceTheFirstMenuControlIsReadAFailingReadCostsOnlyThatField) {
  Load();
  std::vector<std::shared_ptr<ole::IDispatchObject>> controls = form->Controls();
  controls[2] = std::make_shared<BrokenMenuControl>();  // in place of mnuOpen
  control->SubClassMenu(std::make_shared<FormWithControls>(controls));
  EXPECT_THAT(Keys(), ElementsAre("mnuFile", "mnuNew", "", "mnuSep", "mnuRecent(0)", "mnuRecent(1)",
                                  "mnuSep2", "mnuExit", "mnuEdit", "mnuCopy", "mnuWrap", "mnuZoom",
                                  "mnuZoomIn", "mnuHelp", "mnuAbout"));
  EXPECT_EQ(Row(3).sTag, u"broken");

  // The first menu control's Name is not tolerated: nothing is captured.
  controls[0] = std::make_shared<BrokenMenuControl>();
  EXPECT_THROW(control->SubClassMenu(std::make_shared<FormWithControls>(controls)),
               ole::AutomationError);
  EXPECT_EQ(control->Count(), 0);
}

TEST_F(FormMenuTest, FailuresBeforeTheCaptureReachTheCallerWithTheTableEmptied) {
  Load();
  control->AddItem(u"&Tools", u"tools");
  // A menu control is no form: it has no Controls.
  try {
    control->SubClassMenu(form->Menu(u"mnuFile"));
    ADD_FAILURE() << "no error";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), ole::kErrNoSuchMember);
  }
  EXPECT_EQ(control->Count(), 0);
  EXPECT_FALSE(OwnerDrawn(Sub(u"mnuFile"), 0));

  // Without an owner window (a control never loaded at run time) only the table is emptied.
  VurIdav unloaded;
  unloaded.AddItem(u"&Tools", u"tools");
  unloaded.SubClassMenu(form, true);
  EXPECT_EQ(unloaded.Count(), 0);
  EXPECT_TRUE(Internals(unloaded).FormMenus().m_bLeaveTopLevelMenus);
  EXPECT_FALSE(OwnerDrawn(Sub(u"mnuFile"), 0));
}

TEST_F(FormMenuTest, ACapturedMenuIsDrawnByTheControlAndClicksNameTheRightRow) {
  Load();
  control->SubClassMenu(form);
  const HMENU file = Sub(u"mnuFile");
  DrawSpy spy;
  GSubclass::AttachMessage(spy, form->hwnd(), WM_DRAWITEM);
  // Recent file 2 is the fifth entry of File (Print has none).
  testhost::Script().ClickEntry(Bar(), 0).MoveToEntry(file, 3).MoveToEntry(file, 4).Click();
  Play();
  GSubclass::DetachMessage(spy, form->hwnd(), WM_DRAWITEM);
  EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + std::to_string(Index(u"mnuRecent(1)"))));
  EXPECT_THAT(log.Only("ItemHighlight"),
              Contains("ItemHighlight " + std::to_string(Index(u"mnuRecent(0)")) + " 1 0"));
  // Every entry of File was drawn, the bar's File entry too.
  for (Long i = 1; i <= 8; ++i) EXPECT_THAT(spy.drawn, Contains(Row(i).lMenuId)) << i;

  // A disabled entry is highlighted as disabled and never chosen.
  testhost::Script().ClickEntry(Bar(), 1).ClickEntry(Sub(u"mnuEdit"), 0).Escape().Escape();
  Play();
  EXPECT_THAT(log.Only("Click"), ::testing::IsEmpty());
  EXPECT_THAT(log.events, Contains("ItemHighlight " + std::to_string(Index(u"mnuCopy")) + " 0 0"));
}

}  // namespace
}  // namespace qelvra::test
