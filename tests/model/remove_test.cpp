// Removing items with their subtrees, emptying submenus, clearing, destroying created popups.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "qelvra10/control/vur_idav_test_access.h"

namespace qelvra::test {
namespace {

// The smallest table: row 1 is both first and last, so its removal must leave neither a row nor an
// entry in the bar.
TEST_F(ModelTest, RemovingTheOnlyItemEmptiesTheTable) {
  control.AddItem(u"only");
  control.RemoveItem(1);
  EXPECT_EQ(control.Count(), 0);
  EXPECT_EQ(GetMenuItemCount(bar), 0);
}

// Removal renumbers rows but not IDs. The five items get IDs 1 to 5 in the order they were added;
// with b gone, c moves from row 3 to row 2 while its entry keeps ID 3, so the bar reads 1, 3, 4,
// 5. An index held from before a removal may therefore name another row, whereas a key still finds
// its own.
TEST_F(ModelTest, RemovalCompactsTheTableAndKeysStillFindTheRows) {
  for (const char16_t* key : {u"a", u"b", u"c", u"d", u"e"}) control.AddItem(key, key);
  control.RemoveItem(u"b");
  EXPECT_EQ(control.Count(), 4);
  EXPECT_EQ(control.MenuIndex(u"c"), 2);
  EXPECT_EQ(control.MenuIndex(u"d"), 3);
  EXPECT_EQ(control.MenuIndex(u"e"), 4);
  EXPECT_FALSE(control.MenuExists(u"b"));
  EXPECT_EQ(EntryIds(bar), (std::vector<Long>{1, 3, 4, 5}));
  // The key leaves with its row, so removing it a second time raises 9 instead of hitting the row
  // that moved up.
  EXPECT_EQ(ErrorOf([&] { control.RemoveItem(u"b"); }).Number(), 9);
}

// The tree is File with Recent and Exit, Recent with One, One with Deep, and beside it Help with
// About. Removing File must take five of the seven rows, at every depth, and leave the
// neighbouring branch whole.
TEST_F(ModelTest, RemovingAParentTakesItsWholeSubtreeAndDestroysTheSubmenus) {
  const Long file = control.AddItem(u"File", u"file");
  const Long recent = control.AddItem(u"Recent", u"recent", u"", 0, file);
  const Long one = control.AddItem(u"One", u"one", u"", 0, recent);
  control.AddItem(u"Deep", u"deep", u"", 0, one);
  control.AddItem(u"Exit", u"exit", u"", 0, file);
  const Long help = control.AddItem(u"Help", u"help");
  control.AddItem(u"About", u"about", u"", 0, help);
  // An item with children has its popup's handle as its ID, so these are read once the children
  // exist. They must also be read before the removal, because afterwards the indices no longer
  // name these rows.
  const HMENU filePopup = control.IDForIndex(file);
  const HMENU recentPopup = control.IDForIndex(recent);
  const HMENU onePopup = control.IDForIndex(one);
  // Four items have a child: File, Recent, One and Help. Deep, Exit and About have none and so own
  // no popup.
  ASSERT_EQ(model().CreatedMenuCount(), 4);

  control.RemoveItem(u"file");
  EXPECT_EQ(control.Count(), 2);
  EXPECT_TRUE(control.MenuExists(u"help"));
  EXPECT_TRUE(control.MenuExists(u"about"));
  for (HMENU gone : {filePopup, recentPopup, onePopup}) EXPECT_FALSE(IsMenu(gone));
  EXPECT_TRUE(IsMenu(bar));
  EXPECT_EQ(EntryIds(bar), (std::vector<Long>{control.IDForIndex(u"help")}));
  // The list of created popups has to shrink along with the destroyed menus: from four to one,
  // with Help's popup as the one left.
  ASSERT_EQ(model().CreatedMenuCount(), 1);
  EXPECT_EQ(model().m_tCreatedMenus[0].hMenu, control.IDForIndex(u"help"));
}

// File and its popup must outlive the loss of the last child, while the popup of the removed item
// goes even though it has no entries that would lead the removal to it.
TEST_F(ModelTest, RemovingAChildLeavesItsMenuAndDestroysTheChildlessSubmenuItDetached) {
  const Long file = control.AddItem(u"File");
  const Long sub = control.AddItem(u"Sub", u"sub", u"", 0, file);
  control.AddItem(u"Leaf", u"leaf", u"", 0, sub);
  control.ClearSubMenusOfItem(u"sub");  // Sub keeps an empty, attached submenu
  // Read before the removal, since the key finds nothing afterwards.
  const HMENU subPopup = control.IDForIndex(u"sub");
  control.RemoveItem(u"sub");
  EXPECT_TRUE(IsMenu(control.IDForIndex(file)));
  EXPECT_EQ(GetMenuItemCount(control.IDForIndex(file)), 0);
  // Detached, nothing could reach it any more: it went with the item.
  EXPECT_FALSE(IsMenu(subPopup));
  // The one left is File's popup, now empty but still attached.
  EXPECT_EQ(model().CreatedMenuCount(), 1);
}

// A row the platform has nothing to take out of leaves at once, instead of staying behind
// marked until some later removal drops it.
TEST_F(ModelTest, RowWithoutEntryIsRemovedAtOnce) {
  control.AddItem(u"a", u"a");
  const Long b = control.AddItem(u"b", u"b");
  control.AddItem(u"c", u"c");
  // The entry is taken out behind the control's back and the owner menu zeroed, which makes b a
  // row with no entry on the platform.
  RemoveMenu(bar, row(b).lMenuId, MF_BYCOMMAND);
  row(b).hOwnerMenu = 0;
  control.RemoveItem(u"b");
  EXPECT_EQ(control.Count(), 2);
  EXPECT_FALSE(control.MenuExists(u"b"));
  // A second, ordinary removal must drop its own row and no other: the count goes from 2 to 1, and
  // a stays.
  control.RemoveItem(u"c");
  EXPECT_TRUE(control.MenuExists(u"a"));
  EXPECT_EQ(control.Count(), 1);
}

// A separator taken from a form's menu carries ID 0, which is also the menu bar's link and, as a
// menu, the "menu" of every row without an entry. Neither makes those rows its children.
TEST_F(ModelTest, ARowWithIdZeroHasNoChildren) {
  control.AddItem(u"File", u"file");
  const Long loose = control.AddItem(u"Loose", u"loose");
  RemoveMenu(bar, row(loose).lMenuId, MF_BYCOMMAND);
  row(loose).hOwnerMenu = 0;
  // Appended straight to the table, not through AddItem, so that no ID is assigned and the row
  // keeps 0. The fields set here and the separator appended to the bar make the row and the
  // platform agree.
  const Long sep = model().m_tItems.Append();
  row(sep).sCaption = std::u16string(1, u'-');
  row(sep).hOwnerMenu = bar;
  row(sep).bEnabled = true;
  AppendMenu(bar, MF_SEPARATOR, 0, 0);

  // If rows were matched to a parent by ID 0, File or Loose would count as children here and be
  // removed. The call must return the separator's own index and leave three rows.
  EXPECT_EQ(control.ClearSubMenusOfItem(sep), sep);
  EXPECT_EQ(control.Count(), 3);
  control.RemoveItem(sep);
  EXPECT_EQ(control.Count(), 2);
  EXPECT_TRUE(control.MenuExists(u"file"));
  EXPECT_TRUE(control.MenuExists(u"loose"));
}

TEST_F(ModelTest, ClearSubMenusOfItemEmptiesTheSubmenuAndKeepsItForTheNextChild) {
  control.AddItem(u"Top");
  const Long file = control.AddItem(u"File", u"file");
  for (const char16_t* key : {u"a", u"b", u"c"}) control.AddItem(key, key, u"", 0, file);
  const Long after = control.AddItem(u"After", u"after");
  const HMENU popup = control.IDForIndex(file);
  // Counted before the clearing, so that the comparison after adding d shows the old popup being
  // used again and no new one made.
  const int menus = testhost::LiveCount(testhost::ObjectKind::Menu);

  EXPECT_EQ(control.ClearSubMenusOfItem(u"file"), file);
  EXPECT_EQ(control.Count(), 3);
  // The rows were Top 1, File 2, a to c 3 to 5 and After 6. With the three children gone After is
  // row 3, while the index returned by AddItem is still 6 and out of date.
  EXPECT_EQ(control.MenuIndex(u"after"), 3);
  EXPECT_EQ(after, 6);
  EXPECT_EQ(GetMenuItemCount(popup), 0);
  EXPECT_EQ(GetSubMenu(bar, 1), popup);
  // Even without children File keeps the popup's handle as its ID. That link is what lets the next
  // child land in the same popup.
  EXPECT_EQ(model().FindItemById(popup), file);
  for (const tMenuItem& r : model().m_tItems.Rows()) EXPECT_NE(r.lParentMenuId, popup);

  control.AddItem(u"d", u"d", u"", 0, file);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menus);
  EXPECT_EQ(model().CreatedMenuCount(), 1);
  EXPECT_EQ(GetMenuItemCount(popup), 1);
}

// An item without a popup is no error: its index comes back and no row is lost. An unknown key
// still raises 9.
TEST_F(ModelTest, ClearSubMenusOfItemWithoutSubmenuRemovesNothing) {
  control.AddItem(u"a");
  const Long b = control.AddItem(u"b", u"b");
  EXPECT_EQ(control.ClearSubMenusOfItem(u"b"), b);
  EXPECT_EQ(control.Count(), 2);
  EXPECT_EQ(ErrorOf([&] { control.ClearSubMenusOfItem(u"zzz"); }).Number(), 9);
}

// Clear empties the table only. The entries and the popup stay on the platform, and the popup
// stays in the created list so that DestroyCreatedMenus can still free it.
TEST_F(ModelTest, ClearLeavesThePlatformMenusAlone) {
  const Long file = control.AddItem(u"File");
  control.AddItem(u"Open", u"", u"", 0, file);
  control.AddItem(u"Edit");
  const HMENU popup = GetSubMenu(bar, 0);
  control.Clear();
  EXPECT_EQ(control.Count(), 0);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuItemCount(popup), 1);
  EXPECT_EQ(model().CreatedMenuCount(), 1);
  // Numbering goes on after Clear: File, Open and Edit were added first, so the next item gets 4.
  // Starting again at 1 would in time give out the 3 that Edit's entry in the bar still carries.
  EXPECT_EQ(control.IDForIndex(control.AddItem(u"Later")), 4);
}

TEST_F(ModelTest, DestroyCreatedMenusByFrameMenuOrAll) {
  const HMENU frameA = CreateMenu();
  const HMENU frameB = CreateMenu();
  const Long p1 = control.AddItem(u"P1");
  const Long p2 = control.AddItem(u"P2");
  const Long p3 = control.AddItem(u"P3");
  // A popup is made when its item gets a first child and is recorded under the frame menu current
  // at that moment. P1 and P3 thus belong to frameA and P2 to frameB, although the three items
  // were added before either was set.
  Internals(control).State().m_hCurrentMDIMenu = frameA;
  control.AddItem(u"c1", u"", u"", 0, p1);
  control.AddItem(u"c3", u"", u"", 0, p3);
  Internals(control).State().m_hCurrentMDIMenu = frameB;
  control.AddItem(u"c2", u"", u"", 0, p2);
  const HMENU popup1 = control.IDForIndex(p1);
  const HMENU popup2 = control.IDForIndex(p2);
  // Clearing the rows first shows that the popups are destroyed from the created list and not
  // through the table.
  control.Clear();

  model().DestroyCreatedMenus(frameA);
  EXPECT_FALSE(IsMenu(popup1));
  EXPECT_TRUE(IsMenu(popup2));
  // A count of one also covers P3's popup, whose handle is not kept here: both popups of frameA
  // are gone.
  ASSERT_EQ(model().CreatedMenuCount(), 1);
  EXPECT_EQ(model().m_tCreatedMenus[0].hMenu, popup2);
  model().DestroyCreatedMenus(0);
  EXPECT_FALSE(IsMenu(popup2));
  EXPECT_EQ(model().CreatedMenuCount(), 0);
  DestroyMenu(frameA);
  DestroyMenu(frameB);
}

TEST_F(ModelTest, LockedTableRefusesEveryResize) {
  const Long file = control.AddItem(u"File", u"file");
  control.AddItem(u"Open", u"open", u"", 0, file);
  {
    // The lock lasts until the end of this block. It must be released before TearDown, whose own
    // Clear would otherwise raise 10.
    ItemModel::ResizeLock lock(model());
    for (auto call : std::initializer_list<std::function<void()>>{
             [&] { control.AddItem(u"x"); }, [&] { control.InsertItem(u"x", u"file"); },
             [&] { control.RemoveItem(u"open"); }, [&] { control.ClearSubMenusOfItem(u"file"); },
             [&] { control.Clear(); }}) {
      const auto e = ErrorOf(call);
      EXPECT_EQ(e.Number(), 10);
      EXPECT_EQ(e.Source(), kSource);
    }
    // A refused call must not have done part of its work: both rows are still there after five
    // attempts.
    EXPECT_EQ(control.Count(), 2);
    // Changing a row in place is still allowed.
    control.ReplaceItem(u"open", u"Open…");
    control.SetMenuTag(u"open", u"t");
  }
  control.AddItem(u"x");
  EXPECT_EQ(control.Count(), 3);
}

}  // namespace
}  // namespace qelvra::test
