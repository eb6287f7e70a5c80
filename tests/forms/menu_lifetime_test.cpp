// Menu handles and IDs over the life of the control on a form that outlives it: a submenu a
// removal detaches goes with it, UnsubclassMenu and termination leave no entry opening a
// destroyed menu, and no two rows ever share an ID.
#include <map>
#include <string>
#include <vector>

#include "qelvra10/hook/subclass_registry.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/platform/automation_error.h"
#include "tests/forms/forms_fixture.h"

namespace qelvra::forms {
namespace {

using ::testing::ElementsAre;

// What went wrong with the menus now, in words; empty when every rule holds.
class MenuRules {
 public:
  explicit MenuRules(HMENU bar) : bar_(bar) {}

  // No entry reachable from the bar opens a destroyed menu.
  void EntriesOpenLiveMenus() { Walk(bar_, 0); }
  // The same, and none of them is owner-drawn any more (nobody is left to draw it).
  void NothingOwnerDrawnLeft() {
    ownerDrawnIsFault_ = true;
    Walk(bar_, 0);
  }
  // No two rows share an ID (separators all report 0); each row's entry is in its menu with
  // the row's ID, and opens a live menu if it opens one.
  void RowsSound(const ItemTable& table) {
    std::map<Long, int> seen;
    for (Long i = 1; i <= table.Count(); ++i) {
      const tMenuItem& row = table(i);
      if (row.lMenuId != 0 && ++seen[row.lMenuId] == 2) {
        faults.push_back("two rows with ID " + std::to_string(row.lMenuId));
      }
      if (row.hOwnerMenu == 0) continue;
      if (!IsMenu(row.hOwnerMenu)) {
        faults.push_back("row " + std::to_string(i) + " in a destroyed menu");
        continue;
      }
      bool found = false;
      for (int p = 0; p < GetMenuItemCount(row.hOwnerMenu); ++p) {
        if (QueryEntryId(row.hOwnerMenu, p) != row.lMenuId) continue;
        found = true;
        const HMENU sub = GetSubMenu(row.hOwnerMenu, p);
        if (sub != 0 && !IsMenu(sub)) {
          faults.push_back("row " + std::to_string(i) + " opens a destroyed menu");
        }
      }
      if (!found) faults.push_back("row " + std::to_string(i) + " has no entry with its ID");
    }
  }

  std::vector<std::string> faults;

 private:
  void Walk(HMENU menu, int depth) {
    for (int p = 0; p < GetMenuItemCount(menu); ++p) {
      if (ownerDrawnIsFault_ && (ReadEntry(menu, p).fType & MFT_OWNERDRAW) != 0) {
        faults.push_back("owner-drawn entry " + std::to_string(p) + " left at depth " +
                         std::to_string(depth));
      }
      const HMENU sub = GetSubMenu(menu, p);
      if (sub == 0) continue;
      if (!IsMenu(sub)) {
        faults.push_back("entry " + std::to_string(p) + " at depth " + std::to_string(depth) +
                         " opens a destroyed menu");
      } else if (depth < 8) {
        Walk(sub, depth + 1);
      }
    }
  }
  HMENU bar_;
  bool ownerDrawnIsFault_ = false;
};

class MenuLifetimeTest : public FormMenuTest {
 protected:
  std::vector<std::string> Faults(bool afterTermination = false) {
    MenuRules rules(Bar());
    if (afterTermination) {
      rules.NothingOwnerDrawnLeft();
    } else {
      rules.EntriesOpenLiveMenus();
      rules.RowsSound(Table());
    }
    return rules.faults;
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

}  // namespace
}  // namespace qelvra::forms
