// The menu entry functions as the library relies on them: each case builds what it needs on a
// fresh popup M (commands 1 and 2, then an entry opening the submenu S with command 21) and
// gives the one answer the platform documents.
#include <functional>
#include <string>
#include <vector>

#include "tests/contract/contract_fixture.h"

namespace contract {
namespace {

struct Menus {
  HMENU m = 0;
  HMENU s = 0;
};

// Positions matter to the cases: command 1 is at 0, command 2 at 1 and the submenu entry at 2.
// Command 2 is owner-drawn, so its last argument, 202, is item data and not a text. S hangs on M
// and is destroyed with it unless a case detaches it.
Menus Build() {
  Menus x;
  x.m = CreatePopupMenu();
  x.s = CreatePopupMenu();
  AppendMenu(x.m, MF_STRING, 1, MenuText(u"&One"));
  AppendMenu(x.m, MF_OWNERDRAW | MF_GRAYED | MF_CHECKED, 2, 202);
  AppendMenu(x.m, MF_STRING | MF_POPUP, x.s, MenuText(u"&Sub"));
  AppendMenu(x.s, MF_STRING, 21, MenuText(u"Inner"));
  return x;
}

// Everything outside `mask` stays zero, so a Get call that fails leaves zeros for the case to
// compare.
MENUITEMINFO Info(UINT mask) {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = mask;
  return info;
}

using EntryContract = ContractTest;

TEST_F(EntryContract, EntryFunctions) {
  // Cases that check several things pack them into decimal places of one number, so `expected` is
  // written as a sum with one term per fact. `wineDeparture` stays null for a case that is
  // expected to hold on Wine too.
  struct Case {
    const char* name;
    std::function<long long(const Menus&)> run;
    long long expected;
    const char* wineDeparture = nullptr;  // what Wine answers instead, where it departs
  };
  // GetMenuState answers an unsigned 32-bit value, so its -1 for a missing entry widens to
  // 0xFFFFFFFF and not to -1. For a submenu entry the count sits above the low byte: S has one
  // entry, so shifting right by 8 gives 1.
  const std::vector<Case> cases = {
      {"count", [](const Menus& x) { return GetMenuItemCount(x.m); }, 3},
      {"count of no menu", [](const Menus&) { return GetMenuItemCount(0); }, -1},
      {"count of a window", [&](const Menus&) { return GetMenuItemCount(Owner()); }, -1},
      {"ID of a command", [](const Menus& x) { return GetMenuItemID(x.m, 1); }, 2},
      {"ID of a submenu entry", [](const Menus& x) { return GetMenuItemID(x.m, 2); }, -1},
      {"ID beyond the end", [](const Menus& x) { return GetMenuItemID(x.m, 3); }, -1},
      {"submenu of a command", [](const Menus& x) { return GetSubMenu(x.m, 0); }, 0},
      {"submenu of a submenu entry",
       [](const Menus& x) { return GetSubMenu(x.m, 2) == x.s ? 1 : 0; }, 1},
      {"state by command, searching submenus",
       [](const Menus& x) { return GetMenuState(x.m, 21, MF_BYCOMMAND); }, MF_STRING},
      {"state of a submenu entry: its count in the high byte",
       [](const Menus& x) { return GetMenuState(x.m, 2, MF_BYPOSITION) >> 8; }, 1},
      {"state of a missing entry",
       [](const Menus& x) { return GetMenuState(x.m, 99, MF_BYCOMMAND); }, 0xFFFFFFFFll},
      {"info: state bits",
       [](const Menus& x) {
         MENUITEMINFO info = Info(MIIM_STATE);
         GetMenuItemInfo(x.m, 1, TRUE, &info);
         return info.fState;
       },
       MF_GRAYED | MF_CHECKED},
      {"info: ID, type and data",
       [](const Menus& x) {
         MENUITEMINFO info = Info(MIIM_ID | MIIM_FTYPE | MIIM_DATA);
         // FALSE makes the 2 a command, which is the owner-drawn entry at position 1. Taken as a
         // position, 2 would be the submenu entry.
         GetMenuItemInfo(x.m, 2, FALSE, &info);  // by command
         return info.wID * 1000000ll + info.fType * 1000ll +
                static_cast<long long>(info.dwItemData);
       },
       2 * 1000000ll + MFT_OWNERDRAW * 1000ll + 202},
      {"info: submenu",
       [](const Menus& x) {
         MENUITEMINFO info = Info(MIIM_SUBMENU);
         GetMenuItemInfo(x.m, 2, TRUE, &info);
         return info.hSubMenu == x.s ? 1 : 0;
       },
       1},
      {"info of a missing entry",
       [](const Menus& x) {
         // Position 7 lies beyond the three entries, so the call must answer FALSE, the expected
         // 0.
         MENUITEMINFO info = Info(MIIM_STATE);
         return GetMenuItemInfo(x.m, 7, TRUE, &info);
       },
       0},
      {"text length",
       [](const Menus& x) { return GetMenuString(x.m, 1, nullptr, 0, MF_BYCOMMAND); }, 4},
      {"insert at -1 appends",
       [](const Menus& x) {
         // M has positions 0 to 2, so an appended entry is found at 3.
         InsertMenu(x.m, -1, MF_BYPOSITION | MF_STRING, 5, MenuText(u"Five"));
         return GetMenuItemID(x.m, 3);
       },
       5},
      {"insert before a position",
       [](const Menus& x) {
         InsertMenu(x.m, 0, MF_BYPOSITION | MF_STRING, 6, MenuText(u"Six"));
         // The new entry takes position 0 and pushes command 1 to position 1: 6 * 10 + 1 = 61.
         return GetMenuItemID(x.m, 0) * 10 + GetMenuItemID(x.m, 1);
       },
       61},
      {"modify in place",
       [](const Menus& x) {
         ModifyMenu(x.m, 0, MF_BYPOSITION | MF_OWNERDRAW, 7, 707);
         MENUITEMINFO info = Info(MIIM_DATA);
         GetMenuItemInfo(x.m, 0, TRUE, &info);
         // Still three entries, the first with ID 7 and data 707: 30000 + 7000 + 707 = 37707. A
         // fourth entry would show as 4 in the leading digit.
         return GetMenuItemCount(x.m) * 10000 + GetMenuItemID(x.m, 0) * 1000 +
                static_cast<long long>(info.dwItemData);
       },
       3 * 10000 + 7 * 1000 + 707},
      {"modify with MF_POPUP attaches a submenu",
       [](const Menus& x) {
         // Needs no cleanup of its own once attached: it is destroyed together with M.
         const HMENU other = CreatePopupMenu();
         ModifyMenu(x.m, 0, MF_BYPOSITION | MF_POPUP | MF_STRING, other, MenuText(u"Other"));
         return GetSubMenu(x.m, 0) == other ? 1 : 0;
       },
       1},
      // Wine keeps the submenu alive and the entry a popup.
      {"modify without MF_POPUP destroys the submenu, the entry takes the new ID",
       [](const Menus& x) {
         const BOOL done = ModifyMenu(x.m, 2, MF_BYPOSITION | MF_STRING, 9, MenuText(u"Nine"));
         // Success gives 1000 and the new ID 9. A surviving S would add 100 and an entry that is
         // still a popup 10, so 1009 means both are gone.
         return (done ? 1000 : 0) + (IsMenu(x.s) ? 100 : 0) + (GetSubMenu(x.m, 2) != 0 ? 10 : 0) +
                GetMenuItemID(x.m, 2);
       },
       1000 + 9, "ModifyMenu without MF_POPUP keeps the submenu alive and the entry a popup"},
      {"remove detaches the submenu",
       [](const Menus& x) {
         RemoveMenu(x.m, 2, MF_BYPOSITION);
         // Asked before S is destroyed on the next line, which is needed because M no longer owns
         // it. Two entries left and S alive give 2 * 10 + 1 = 21.
         const long long alive = IsMenu(x.s) ? 1 : 0;
         DestroyMenu(x.s);
         return GetMenuItemCount(x.m) * 10 + alive;
       },
       21},
      {"delete destroys the submenu",
       [](const Menus& x) {
         // Unlike RemoveMenu in the case above, DeleteMenu also destroys the submenu of the entry,
         // so S must not be destroyed again here.
         DeleteMenu(x.m, 2, MF_BYPOSITION);
         return IsMenu(x.s) ? 1 : 0;
       },
       0},
      {"MIIM_FTYPE alone makes an entry owner-drawn and keeps its text",
       [](const Menus& x) {
         // With only MIIM_FTYPE in the mask, ID, state, data and text are not part of the change.
         MENUITEMINFO set = Info(MIIM_FTYPE);
         set.fType = MFT_OWNERDRAW;
         SetMenuItemInfo(x.m, 0, TRUE, &set);
         MENUITEMINFO type = Info(MIIM_FTYPE);
         GetMenuItemInfo(x.m, 0, TRUE, &type);
         // A null buffer asks for the length alone. It is 4 because the ampersand of "&One" counts
         // as a character.
         return type.fType * 100ll + GetMenuString(x.m, 0, nullptr, 0, MF_BYPOSITION);
       },
       MFT_OWNERDRAW * 100ll + 4},
      {"a destroyed menu is no menu",
       [](const Menus& x) {
         DestroyMenu(x.m);
         // The count of a destroyed menu is -1, which gives -10. Had S outlived M, the result
         // would be -9.
         return GetMenuItemCount(x.m) * 10 + (IsMenu(x.s) ? 1 : 0);
       },
       -10},
      // Command IDs are 16 bits and the library tells them from submenu handles by asking; a
      // live menu's handle with its high word cut off must not answer as that menu.
      {"a menu's low word is no menu",
       [](const Menus& x) {
         // Keeps the low 16 bits of S's handle, the range a command ID can have.
         const HMENU low = x.s & 0xFFFF;
         const BOOL appended = AppendMenu(low, MF_STRING, 3, MenuText(u"Three"));
         // Only the failing count (100) and S's single entry (1 * 10000) should contribute. If the
         // cut handle reached S, the append would add 10 and raise the count to 2, and a
         // successful DestroyMenu would add 1.
         return (IsMenu(low) ? 1000 : 0) + (GetMenuItemCount(low) == -1 ? 100 : 0) +
                (appended ? 10 : 0) + (DestroyMenu(low) ? 1 : 0) + GetMenuItemCount(x.s) * 10000;
       },
       100 + 10000},
      {"TrackPopupMenu of no menu", [&](const Menus&) { return Track(0, TPM_RETURNCMD); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before Build, so a case that is passed over leaves no menus behind.
    if (c.wineDeparture != nullptr && WineDeparts(c.wineDeparture)) continue;
    const Menus x = Build();
    EXPECT_EQ(c.run(x), c.expected);
    // Cases may have destroyed or detached either menu, hence the IsMenu tests. M goes first: if S
    // is still attached it goes with M and the second test is false; if it was detached and still
    // lives, the second call frees it.
    if (IsMenu(x.m)) DestroyMenu(x.m);
    if (IsMenu(x.s)) DestroyMenu(x.s);
  }
  // Stands after the loop, so the cases that do not depart have all been checked by then.
  CONTRACT_SKIP_WINE_DEPARTURES();
}

}  // namespace
}  // namespace contract
