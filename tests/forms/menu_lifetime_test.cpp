// Menu handles and IDs over the life of the control on a form that outlives it: a submenu a
// removal detaches goes with it, UnsubclassMenu and termination leave no entry opening a
// destroyed menu, and no two rows ever share an ID. Last, a seeded random run of public calls
// (testhost/apps/menu_call_sequence.h) that checks all of it after every call.
#include <string>
#include <vector>

#include "qelvra10/model/menu_entry.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/apps/menu_call_sequence.h"
#include "tests/forms/forms_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;

class MenuLifetimeTest : public FormMenuTest {
 protected:
  std::vector<std::string> Faults(bool afterTermination = false) {
    return sample::MenuFaults(*control, Bar(), afterTermination);
  }
};

TEST_F(MenuLifetimeTest, ASubmenuEmptiedAndThenRemovedGoesWithItsItem) {
  // Both ways of emptying a taken-over submenu: through the control, and by the host behind
  // its back followed by a rescan. The fixture's teardown finds no menu left once the form
  // has gone.
  Load();
  control->SubClassMenu(form);
  const HMENU help = Sub(u"mnuHelp");
  control->ClearSubMenusOfItem(ole::Variant(u"mnuHelp"));
  control->RemoveItem(ole::Variant(u"mnuHelp"));
  EXPECT_FALSE(IsMenu(help));

  const HMENU zoom = Sub(u"mnuZoom");
  DeleteMenu(zoom, 0, MF_BYPOSITION);
  control->CheckForNewItems();
  control->RemoveItem(ole::Variant(u"mnuZoom"));
  EXPECT_FALSE(IsMenu(zoom));
  EXPECT_THAT(Faults(), ::testing::IsEmpty());
}

TEST_F(MenuLifetimeTest, AfterUnsubclassMenuEveryRowAndEntryStillWorks) {
  Load();
  const Long tools = control->AddItem(u"&Tools", u"tools");
  control->AddItem(u"&Options", u"options", u"", 0, tools);
  control->UnsubclassMenu();
  EXPECT_THAT(Faults(), ::testing::IsEmpty());
  // A new child goes into the same popup and gets an entry; the parent's state reaches its
  // entry.
  const Long spelling = control->AddItem(u"&Spelling", u"spelling", u"", 0, tools);
  EXPECT_NE(Row(spelling).hOwnerMenu, 0);
  EXPECT_EQ(GetMenuItemCount(control->IDForIndex(ole::Variant(u"tools"))), 2);
  control->SetEnabled(ole::Variant(u"tools"), false);
  EXPECT_FALSE(control->Enabled(ole::Variant(u"tools")));
  // A capture afterwards makes one row per ID.
  control->SubClassMenu(form);
  EXPECT_THAT(Faults(), ::testing::IsEmpty());
  TerminateAndCheck();
  EXPECT_THAT(Faults(true), ::testing::IsEmpty());
}

TEST_F(MenuLifetimeTest, TerminationTakesTheControlsOwnEntriesOffAFormThatStays) {
  Load();
  control->SubClassMenu(form);
  const int formEntries = GetMenuItemCount(Bar());
  const Long tools = control->AddItem(u"&Tools", u"tools");
  control->AddItem(u"&Options", u"options", u"", 0, tools);
  // A child under a taken-over entry gives that entry a popup of the control's.
  control->AddItem(u"&Recent Folders", u"folders", u"", 0, Index(u"mnuExit"));
  TerminateAndCheck();
  EXPECT_EQ(GetMenuItemCount(Bar()), formEntries);
  EXPECT_THAT(Faults(true), ::testing::IsEmpty());
  // The form's Exit is a plain entry with its own ID again.
  const HMENU file = Sub(u"mnuFile");
  const int exit = GetMenuItemCount(file) - 1;
  EXPECT_EQ(GetSubMenu(file, exit), 0);
  EXPECT_EQ(QueryEntryId(file, exit), form->Menu(u"mnuExit")->CommandId());
}

TEST_F(MenuLifetimeTest, NoIdIsHandedOutWhileAnEntryLeftByClearCarriesIt) {
  Load();
  control->AddItem(u"&One");
  control->AddItem(u"&Two");
  control->Clear();
  // The counter drops with the removal of the highest row; the entries left by Clear still
  // carry 1 and 2.
  const Long three = control->AddItem(u"Th&ree");
  control->RemoveItem(ole::Variant(three));
  const Long four = control->AddItem(u"&Four");
  EXPECT_GT(control->IDForIndex(ole::Variant(four)), 2);
  control->SubClassMenu(form);
  EXPECT_THAT(Faults(), ::testing::IsEmpty());
}

// The rebuild the README shows: removing every row instead of Clear leaves the bar as it was
// and no popup of the old menus alive.
TEST_F(MenuLifetimeTest, RebuildingByRemovingEveryRowLeavesNoEntryBehind) {
  Load();
  const int formEntries = GetMenuItemCount(Bar());
  const int menusBefore = testhost::LiveCount(testhost::ObjectKind::Menu);
  for (int round = 0; round < 3; ++round) {
    while (control->Count() > 0) control->RemoveItem(ole::Variant(Long{1}));
    const Long tools = control->AddItem(u"&Tools");
    const Long options = control->AddItem(u"&Options", u"", u"", 0, tools);
    control->AddItem(u"&Advanced", u"", u"", 0, options);
    EXPECT_EQ(GetMenuItemCount(Bar()), formEntries + 1) << round;
    EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menusBefore + 2) << round;
    EXPECT_THAT(Faults(), ::testing::IsEmpty());
  }
}

TEST_F(MenuLifetimeTest, RandomCallSequencesKeepEveryRuleAndLeaveNothingBehind) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    Load();
    EXPECT_EQ(sample::RunMenuCallSequence(*control, form, seed, 300), "");
    control.reset();
    form.reset();
    site.reset();
    ASSERT_EQ(testhost::LiveCounts(), testhost::LiveObjects{})
        << "seed " << seed << " left objects alive";
    testhost::ResetDesktop();
  }
}

}  // namespace
}  // namespace qelvra::test
