// A seeded random sequence of public calls on a control that took over a designed form, with
// the host adding and deleting entries of its own and the user opening menus, and the rules
// the menus must keep after every call: no two rows share an ID, every row's entry is in its
// menu with its ID, no entry opens a destroyed menu, and after termination nothing the
// control made is left owner-drawn. The form-menu tests run it a few hundred calls per seed;
// the benchmarks run it longer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/forms/form_menu_entries.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/app/host_form.h"
#include "testhost/user/input_script.h"

namespace sample {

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
  void RowsSound(const qelvra::ItemTable& table) {
    std::map<Long, int> seen;
    for (Long i = 1; i <= table.Count(); ++i) {
      const qelvra::tMenuItem& row = table(i);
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
        if (qelvra::QueryEntryId(row.hOwnerMenu, p) != row.lMenuId) continue;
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
      qelvra::FormMenuEntry entry;
      if (ownerDrawnIsFault_ && qelvra::ReadFormMenuEntry(menu, p, entry) &&
          (entry.fType & MFT_OWNERDRAW) != 0) {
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

// The menus' faults now, in words: after termination, what the form was left with.
inline std::vector<std::string> MenuFaults(qelvra::VurIdav& control, HMENU bar,
                                           bool afterTermination) {
  MenuRules rules(bar);
  if (afterTermination) {
    rules.NothingOwnerDrawnLeft();
  } else {
    rules.EntriesOpenLiveMenus();
    rules.RowsSound(Internals(control).Model().m_tItems);
  }
  return rules.faults;
}

// One seeded run of `calls` public calls and host actions on the control on `form` (a designed
// form the control was loaded on), the rules checked after every call; then the control
// terminates and the form is checked once more. Returns the first fault found, "" for none.
inline std::string RunMenuCallSequence(qelvra::VurIdav& control,
                                       const std::shared_ptr<testhost::HostForm>& form,
                                       std::uint32_t seed, int calls) {
  using qelvra::VurIdav;
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto anyRow = [&]() -> Long {
    const Long count = Internals(control).Model().m_tItems.Count();
    return count == 0 ? 0 : 1 + pick(count);
  };
  // The host numbers its own entries down from the top of the 16-bit range, away from the
  // control's IDs (which follow the highest one in the table).
  Long hostId = 32768;
  std::vector<Long> hostEntries;
  std::vector<HMENU> hostPopups;
  const HWND hwnd = form->hwnd();
  for (int call = 0; call < calls; ++call) {
    const int op = pick(16);
    try {
      switch (op) {
        case 0:
        case 1: {
          const Long parent = pick(3) == 0 ? 0 : anyRow();
          control.AddItem(u"&Item " + ole::FromUtf8(std::to_string(call)), u"", u"", 0, parent);
          break;
        }
        case 2:
          if (const Long before = anyRow(); before != 0) {
            control.InsertItem(u"I&nserted", ole::Variant(before));
          }
          break;
        case 3:
          if (const Long row = anyRow(); row != 0) {
            control.ReplaceItem(ole::Variant(row), ole::Variant(u"&Replaced\tCtrl+R"));
          }
          break;
        case 4:
        case 5:
          if (const Long row = anyRow(); row != 0) control.RemoveItem(ole::Variant(row));
          break;
        case 6:
          if (pick(4) == 0) control.Clear();
          break;
        case 7:
          if (const Long row = anyRow(); row != 0) {
            control.SetEnabled(ole::Variant(row), pick(2) == 0);
            control.SetChecked(ole::Variant(row), pick(2) == 0);
            control.SetCaption(ole::Variant(row), u"&Caption");
          }
          break;
        case 8:
          control.SubClassMenu(form);
          break;
        case 9:
          control.UnsubclassMenu();
          break;
        case 10:
          control.CheckForNewItems();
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
            control.CheckForNewItems();
          }
          break;
        case 13:
          if (const Long row = anyRow(); row != 0) control.ClearSubMenusOfItem(ole::Variant(row));
          break;
        case 14:
          // The user opens the first menu and closes it again.
          if (GetMenuItemCount(GetMenu(hwnd)) > 0) {
            testhost::Script().ClickEntry(GetMenu(hwnd), 0).Escape().Escape();
            testhost::PlayScript(hwnd);
          }
          break;
        default:
          if (const Long row = anyRow(); row != 0) {
            control.ShowPopupMenu(nullptr, ole::Variant(row), 10, 10);
          }
          break;
      }
    } catch (const ole::AutomationError&) {
      // A call the control refuses (a row that cannot take children, ...) changes nothing
      // the rules look at.
    }
    const std::vector<std::string> now = MenuFaults(control, GetMenu(hwnd), false);
    if (!now.empty()) {
      return "seed " + std::to_string(seed) + ", call " + std::to_string(call) + " (op " +
             std::to_string(op) + "): " + now.front();
    }
  }
  control.UserControl_Terminate();
  const std::vector<std::string> after = MenuFaults(control, GetMenu(hwnd), true);
  if (!after.empty())
    return "seed " + std::to_string(seed) + " after termination: " + after.front();
  return {};
}

}  // namespace sample
