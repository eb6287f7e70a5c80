// Menu handles and IDs over the life of the control on a form that outlives it: a submenu a
// removal detaches goes with it, UnsubclassMenu and termination leave no entry opening a
// destroyed menu, and no two rows ever share an ID. Last, a seeded random run of public calls
// that checks all of it after every call.
#include <map>
#include <random>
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

// ---- the random run ---------------------------------------------------------------------------

// One seeded run of public calls and host actions on a designed form, the rules checked after
// every call; afterwards the control terminates and the form goes, and nothing may be alive.
void RandomRun(FormsLog& log, std::unique_ptr<VurIdav>& control,
               std::shared_ptr<sim::HostForm>& form, std::uint32_t seed, int calls,
               const std::function<std::vector<std::string>(bool)>& faults) {
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto anyRow = [&]() -> Long {
    const Long count = control->Model().m_tItems.Count();
    return count == 0 ? 0 : 1 + pick(count);
  };
  // The host numbers its own entries down from the top of the 16-bit range, away from the
  // control's IDs (which follow the highest one in the table).
  Long hostId = 32768;
  std::vector<Long> hostEntries;
  std::vector<HMENU> hostPopups;
  log.onRequest = [&](std::u16string&, std::u16string& sKey, Long&, Long&, std::u16string&,
                      std::u16string&) { sKey.clear(); };
  const HWND hwnd = form->hwnd();
  for (int call = 0; call < calls; ++call) {
    const int op = pick(16);
    try {
      switch (op) {
        case 0:
        case 1: {
          const Long parent = pick(3) == 0 ? 0 : anyRow();
          control->AddItem(u"&Item " + ole::FromUtf8(std::to_string(call)), u"", u"", 0, parent);
          break;
        }
        case 2:
          if (const Long before = anyRow(); before != 0) {
            control->InsertItem(u"I&nserted", ole::Variant(before));
          }
          break;
        case 3:
          if (const Long row = anyRow(); row != 0) {
            control->ReplaceItem(ole::Variant(row), ole::Variant(u"&Replaced\tCtrl+R"));
          }
          break;
        case 4:
        case 5:
          if (const Long row = anyRow(); row != 0) control->RemoveItem(ole::Variant(row));
          break;
        case 6:
          if (pick(4) == 0) control->Clear();
          break;
        case 7:
          if (const Long row = anyRow(); row != 0) {
            control->SetEnabled(ole::Variant(row), pick(2) == 0);
            control->SetChecked(ole::Variant(row), pick(2) == 0);
            control->SetCaption(ole::Variant(row), u"&Caption");
          }
          break;
        case 8:
          control->SubClassMenu(form);
          break;
        case 9:
          control->UnsubclassMenu();
          break;
        case 10:
          control->CheckForNewItems();
          break;
        case 11: {
          // The host's own entry, on the bar or in its own popup.
          if (hostPopups.empty() || pick(2) == 0) {
            const HMENU popup = CreatePopupMenu();
            AppendMenu(GetMenu(hwnd), MF_POPUP | MF_STRING, popup, MenuText(u"&Host"));
            hostPopups.push_back(popup);
          }
          AppendMenu(hostPopups[pick(static_cast<int>(hostPopups.size()))], MF_STRING, --hostId,
                     MenuText(u"Host &entry"));
          hostEntries.push_back(hostId);
          break;
        }
        case 12:
          // The host deletes one of its entries and lets the control look again.
          if (!hostEntries.empty()) {
            const std::size_t at =
                static_cast<std::size_t>(pick(static_cast<int>(hostEntries.size())));
            DeleteMenu(GetMenu(hwnd), hostEntries[at], MF_BYCOMMAND);
            hostEntries.erase(hostEntries.begin() + static_cast<std::ptrdiff_t>(at));
            control->CheckForNewItems();
          }
          break;
        case 13:
          if (const Long row = anyRow(); row != 0) control->ClearSubMenusOfItem(ole::Variant(row));
          break;
        case 14:
          // The user opens the first menu and closes it again.
          if (GetMenuItemCount(GetMenu(hwnd)) > 0) {
            sim::Script().ClickEntry(GetMenu(hwnd), 0).Escape().Escape();
            sim::PlayScript(hwnd);
          }
          break;
        default:
          if (const Long row = anyRow(); row != 0) {
            control->ShowPopupMenu(nullptr, ole::Variant(row), 10, 10);
          }
          break;
      }
    } catch (const ole::AutomationError&) {
      // A call the control refuses (a row that cannot take children, ...) changes nothing
      // the rules look at.
    }
    const std::vector<std::string> now = faults(false);
    if (!now.empty()) {
      ADD_FAILURE() << "seed " << seed << ", call " << call << " (op " << op
                    << "): " << now.front();
      return;
    }
  }
  control->UserControl_Terminate();
  const std::vector<std::string> after = faults(true);
  EXPECT_TRUE(after.empty()) << "seed " << seed << " after termination: " << after.front();
}

TEST_F(MenuLifetimeTest, RandomCallSequencesKeepEveryRuleAndLeaveNothingBehind) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    Load();
    RandomRun(log, control, form, seed, 300, [this](bool after) { return Faults(after); });
    control.reset();
    form.reset();
    site.reset();
    for (int kind = 0; kind < kKinds; ++kind) {
      ASSERT_EQ(sim::LiveCount(static_cast<sim::ObjectKind>(kind)), 0)
          << "seed " << seed << ": objects of kind " << kind << " left alive";
    }
    sim::ResetDesktop();
  }
}

}  // namespace
}  // namespace qelvra::forms
