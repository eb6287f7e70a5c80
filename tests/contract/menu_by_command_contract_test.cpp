// Finding and changing entries by command, as the library's item table does it: a popup entry
// is addressed by its submenu's handle, a search by command goes down into submenus, and
// SetMenuItemInfo detaches a submenu or gives an entry back what it had. Each case builds its
// own menus and gives the one answer the platform documents.
#include <functional>
#include <string>
#include <vector>

#include "tests/contract/contract_fixture.h"

namespace qelvra::test {
namespace {

// `id` is a command, a submenu handle or a position, depending on `flags`. GetMenuString answers 0
// on failure, so a missing entry and one without text both give an empty string. The buffer holds
// 63 characters and the terminator; longer text would be cut.
std::u16string Text(HMENU menu, Long id, UINT flags) {
  char16_t buffer[64] = {};
  const int n = GetMenuString(menu, id, buffer, 64, flags);
  return std::u16string(buffer, n > 0 ? n : 0);
}

// `mask` decides which members a Get call fills in or a Set call applies. The rest stay zero, so a
// test that reads a member it did not ask for sees 0.
MENUITEMINFO Info(UINT mask) {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = mask;
  return info;
}

// The FALSE makes `id` a command and not a position. A result of 0 means either that no entry was
// found or that the entry found has no submenu.
HMENU SubmenuByCommand(HMENU menu, Long id) {
  MENUITEMINFO info = Info(MIIM_SUBMENU);
  return GetMenuItemInfo(menu, id, FALSE, &info) ? info.hSubMenu : 0;
}

// bar: [popup "&File" (file), 7 "Seven"]; file: [popup "&Deep" (deep), 5 "Five"]; deep: [3 "Three"]
struct Menus {
  // Destroying a menu destroys the submenus attached to it, so `bar` alone is enough to free all
  // three while they are still linked.
  HMENU bar = 0, file = 0, deep = 0;
};

// The order of the appends fixes the positions the cases use: in `bar`, the File popup is 0 and
// command 7 is 1. With MF_POPUP the ID argument is the submenu's handle.
Menus Build() {
  Menus x{CreateMenu(), CreatePopupMenu(), CreatePopupMenu()};
  AppendMenu(x.deep, MF_STRING, 3, MenuText(u"Three"));
  AppendMenu(x.file, MF_STRING | MF_POPUP, x.deep, MenuText(u"&Deep"));
  AppendMenu(x.file, MF_STRING, 5, MenuText(u"Five"));
  AppendMenu(x.bar, MF_STRING | MF_POPUP, x.file, MenuText(u"&File"));
  AppendMenu(x.bar, MF_STRING, 7, MenuText(u"Seven"));
  return x;
}

using ByCommandContract = ContractTest;

TEST_F(ByCommandContract, FindingAndChangingEntries) {
  // `holds` may change the menus freely, as the loop below builds a new set for the next case. A
  // case that detaches a submenu has to destroy it itself, because destroying `bar` no longer
  // reaches it.
  struct Case {
    const char* name;
    std::function<bool(const Menus&)> holds;
  };
  const std::vector<Case> cases = {
      {"a popup entry answers by its submenu's handle",
       [](const Menus& x) {
         return Text(x.bar, x.file, MF_BYCOMMAND) == u"&File" &&
                SubmenuByCommand(x.bar, x.file) == x.file;
       }},
      {"a search by command goes down into submenus",
       [](const Menus& x) {
         // All three searches start at `bar`: 5 and the Deep entry lie one level down in `file`,
         // and 3 lies two levels down in `deep`.
         return Text(x.bar, 5, MF_BYCOMMAND) == u"Five" &&
                Text(x.bar, 3, MF_BYCOMMAND) == u"Three" &&
                Text(x.bar, x.deep, MF_BYCOMMAND) == u"&Deep";
       }},
      {"RemoveMenu by a submenu's handle takes its entry out and leaves the submenu alive",
       [](const Menus& x) {
         const bool removed = RemoveMenu(x.bar, x.file, MF_BYCOMMAND) != FALSE;
         // The bar drops from two entries to one, and command 7 moves from position 1 to 0.
         const bool ok = removed && IsMenu(x.file) && GetMenuItemCount(x.bar) == 1 &&
                         GetMenuItemID(x.bar, 0) == 7;
         // The removed submenu belongs to no menu now and must be freed here; `deep` is still
         // attached to it and goes with it.
         DestroyMenu(x.file);
         return ok;
       }},
      {"RemoveMenu by command takes the entry out of the submenu that holds it",
       [](const Menus& x) {
         // The call names `bar`, yet `file` is the menu that shrinks, from two entries to one,
         // while `bar` keeps its two.
         return RemoveMenu(x.bar, 5, MF_BYCOMMAND) != FALSE && GetMenuItemCount(x.file) == 1 &&
                GetMenuItemCount(x.bar) == 2;
       }},
      {"RemoveMenu of a command no menu holds fails and changes nothing",
       [](const Menus& x) {
         return RemoveMenu(x.bar, 99, MF_BYCOMMAND) == FALSE && GetMenuItemCount(x.bar) == 2 &&
                GetMenuItemCount(x.file) == 2;
       }},
      {"ModifyMenu by command with MF_POPUP gives a command a submenu, found by its handle",
       [](const Menus& x) {
         const HMENU popup = CreatePopupMenu();
         AppendMenu(popup, MF_STRING, 11, MenuText(u"Eleven"));
         // With MF_OWNERDRAW the last argument is the entry's item data, here 707, and not a text.
         // Once attached, `popup` is freed along with `bar`.
         const bool modified =
             ModifyMenu(x.bar, 7, MF_BYCOMMAND | MF_OWNERDRAW | MF_POPUP, popup, 707) != FALSE;
         MENUITEMINFO data = Info(MIIM_DATA);
         // Read by position, since the entry now answers to the submenu's handle in place of
         // command 7.
         GetMenuItemInfo(x.bar, 1, TRUE, &data);
         return modified && GetSubMenu(x.bar, 1) == popup &&
                SubmenuByCommand(x.bar, popup) == popup && data.dwItemData == 707 &&
                Text(x.bar, 11, MF_BYCOMMAND) == u"Eleven";
       }},
      {"SetMenuItemInfo without a submenu detaches it and leaves it alive",
       [](const Menus& x) {
         MENUITEMINFO info = Info(MIIM_SUBMENU | MIIM_FTYPE);
         // A zero handle together with MIIM_SUBMENU in the mask is what asks for the detaching;
         // without that bit the member would be ignored.
         info.hSubMenu = 0;
         info.fType = MFT_STRING;
         const bool set = SetMenuItemInfo(x.bar, 0, TRUE, &info) != FALSE;
         // Command 5 sits in `file`, so a search from `bar` that no longer finds it confirms the
         // link is gone, while IsMenu shows the submenu itself survived.
         const bool ok = set && GetSubMenu(x.bar, 0) == 0 && IsMenu(x.file) &&
                         GetMenuItemCount(x.bar) == 2 && Text(x.bar, 5, MF_BYCOMMAND).empty();
         DestroyMenu(x.file);
         return ok;
       }},
      {"SetMenuItemInfo gives an owner-drawn entry back its type, text, ID, data and submenu",
       [](const Menus& x) {
         const HMENU popup = CreatePopupMenu();
         // Turns command 7 into an owner-drawn entry with ID 8 and data 808, so that the values
         // set below (17 and 9) differ from what is there and cannot pass by having been left
         // alone.
         ModifyMenu(x.bar, 1, MF_BYPOSITION | MF_OWNERDRAW, 8, 808);
         std::u16string text = u"Back";
         MENUITEMINFO info =
             Info(MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_ID | MIIM_SUBMENU);
         info.fType = MFT_STRING;
         info.fState = MFS_CHECKED;
         info.dwItemData = 9;
         info.wID = 17;
         info.hSubMenu = popup;
         info.dwTypeData = text.data();
         info.cch = static_cast<UINT>(text.size());
         const bool set = SetMenuItemInfo(x.bar, 1, TRUE, &info) != FALSE;
         MENUITEMINFO back = Info(MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_ID | MIIM_SUBMENU);
         GetMenuItemInfo(x.bar, 1, TRUE, &back);
         // Type and state are tested bit by bit, as other flags may be set beside them. The text
         // is read through Text, which is why `back` does not ask for MIIM_STRING.
         return set && (back.fType & MFT_OWNERDRAW) == 0 && (back.fState & MFS_CHECKED) != 0 &&
                back.dwItemData == 9 && back.wID == 17 && back.hSubMenu == popup &&
                Text(x.bar, 1, MF_BYPOSITION) == u"Back";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Menus x = Build();
    EXPECT_TRUE(c.holds(x));
    DestroyMenu(x.bar);  // with every submenu still on it
  }
}

}  // namespace
}  // namespace qelvra::test
