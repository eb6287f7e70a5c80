// Adding and inserting items, mirrored into the platform menus of the owner window.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "qelvra10/control/vur_idav_test_access.h"

namespace qelvra::test {
namespace {

TEST_F(ModelTest, TopLevelItemGoesLastOnTheMenuBarOwnerDrawnWithItsIdAsData) {
  control.AddItem(u"File");
  const int drawsBefore = testhost::DrawMenuBarCount(form);
  const Long edit = control.AddItem(u"Edit", u"edit", u"help", 42, 0, 3, true, false);
  EXPECT_EQ(edit, 2);
  EXPECT_EQ(testhost::DrawMenuBarCount(form), drawsBefore + 1);
  EXPECT_EQ(EntryIds(bar), (std::vector<Long>{1, 2}));
  EXPECT_EQ(RecordIdAt(bar, 1), 2);
  const UINT state = FlagsAt(bar, 1);
  EXPECT_NE(state & MF_OWNERDRAW, 0u);
  EXPECT_NE(state & MF_CHECKED, 0u);
  EXPECT_NE(state & MF_GRAYED, 0u);
  const tMenuItem& r = row(edit);
  EXPECT_EQ(r.hOwnerMenu, bar);
  EXPECT_EQ(r.lParentMenuId, 0);
  EXPECT_EQ(r.sKey, u"edit");
  EXPECT_EQ(r.sHelpText, u"help");
  EXPECT_EQ(r.lItemData, 42);
  EXPECT_EQ(r.lIconIndex, 3);
  EXPECT_TRUE(r.bChecked);
  EXPECT_FALSE(r.bEnabled);
}

TEST_F(ModelTest, DefaultsOfAddItem) {
  const tMenuItem& r = row(control.AddItem(u"File"));
  EXPECT_EQ(r.sKey, u"");
  EXPECT_EQ(r.lIconIndex, -1);
  EXPECT_EQ(r.lItemData, 0);
  EXPECT_FALSE(r.bChecked);
  EXPECT_TRUE(r.bEnabled);
  // An entry is disabled by either of two flags, so both are tested along with the check mark.
  EXPECT_EQ(FlagsAt(bar, 0) & (MF_GRAYED | MF_DISABLED | MF_CHECKED), 0u);
}

// The caption alone selects the flag: "-" makes a separator, a trailing "|" a menu bar break and a
// leading "^" a plain menu break.
TEST_F(ModelTest, SeparatorAndBreakFlagsReachTheEntry) {
  control.AddItem(u"-");
  control.AddItem(u"Next|");
  control.AddItem(u"^Other");
  EXPECT_EQ(FlagsAt(bar, 0) & (MF_SEPARATOR | MF_OWNERDRAW), MF_SEPARATOR | MF_OWNERDRAW);
  EXPECT_NE(FlagsAt(bar, 1) & MF_MENUBARBREAK, 0u);
  EXPECT_NE(FlagsAt(bar, 2) & MF_MENUBREAK, 0u);
  // The flags derived from the row hold the separator bit alone; the owner-draw bit seen on the
  // entry is not part of them.
  EXPECT_EQ(model().ItemMenuFlags(1), static_cast<Long>(MF_SEPARATOR));
}

TEST_F(ModelTest, FirstChildCreatesAndRecordsThePopupAndLaterChildrenReuseIt) {
  const Long file = control.AddItem(u"File");
  const int menusBefore = testhost::LiveCount(testhost::ObjectKind::Menu);
  const Long open = control.AddItem(u"Open", u"", u"", 0, file);
  const HMENU popup = GetSubMenu(bar, 0);
  ASSERT_NE(popup, 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menusBefore + 1);
  ASSERT_EQ(model().CreatedMenuCount(), 1);
  EXPECT_EQ(model().m_tCreatedMenus[0].hMenu, popup);
  EXPECT_EQ(model().m_tCreatedMenus[0].hMenuBar, 0);
  // The bar entry opens the popup, is still owner-drawn and keeps its command ID as data.
  EXPECT_NE(FlagsAt(bar, 0) & MF_POPUP, 0u);
  EXPECT_NE(FlagsAt(bar, 0) & MF_OWNERDRAW, 0u);
  EXPECT_EQ(RecordIdAt(bar, 0), 1);
  EXPECT_EQ(row(open).lParentMenuId, popup);
  EXPECT_EQ(row(open).hOwnerMenu, popup);

  const int drawsBefore = testhost::DrawMenuBarCount(form);
  const Long save = control.AddItem(u"Save", u"", u"", 0, file);
  EXPECT_EQ(testhost::DrawMenuBarCount(form), drawsBefore);  // not a top-level entry
  EXPECT_EQ(model().CreatedMenuCount(), 1);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menusBefore + 1);
  EXPECT_EQ(EntryIds(popup), (std::vector<Long>{row(open).lCommandId, row(save).lCommandId}));
}

TEST_F(ModelTest, PopupRecordsTheCurrentMdiFrameMenu) {
  Internals(control).State().m_hCurrentMDIMenu = bar;
  const Long file = control.AddItem(u"File");
  control.AddItem(u"Open", u"", u"", 0, file);
  ASSERT_EQ(model().CreatedMenuCount(), 1);
  EXPECT_EQ(model().m_tCreatedMenus[0].hMenuBar, bar);
}

TEST_F(ModelTest, RefusedAddChangesNothing) {
  control.AddItem(u"File", u"File");
  const Long lastId = model().m_lLastId;
  const int menus = testhost::LiveCount(testhost::ObjectKind::Menu);
  for (Long parent : {2, -1}) {
    const auto e = ErrorOf([&] { control.AddItem(u"x", u"", u"", 0, parent); });
    EXPECT_EQ(e.Number(), 9);
    EXPECT_EQ(e.Source(), kSource);
  }
  const auto dup = ErrorOf([&] { control.AddItem(u"x", u"File"); });
  EXPECT_EQ(dup.Number(), 457);
  EXPECT_EQ(dup.Source(), kSource);
  EXPECT_EQ(control.Count(), 1);
  EXPECT_EQ(model().m_lLastId, lastId);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menus);
}

// Keys made of blanks are stored as empty, whatever their length. Empty keys are exempt from the
// duplicate check, so the second add raises nothing.
TEST_F(ModelTest, BlankKeyBecomesEmptyAndDoesNotCollide) {
  control.AddItem(u"a", u"  ");
  control.AddItem(u"b", u" ");
  EXPECT_EQ(control.MenuKey(1), u"");
  EXPECT_EQ(control.MenuKey(2), u"");
}

using ModelWithoutMenuBar = DesktopTest;

TEST_F(ModelWithoutMenuBar, RowsStandWithoutEntriesAndChildrenShareOneParentLink) {
  const HWND plain = testhost::CreateTestWindow({});
  {
    VurIdav control;
    control.SetFormHandle(plain);
    const Long file = control.AddItem(u"File");
    const Long open = control.AddItem(u"Open", u"", u"", 0, file);
    const Long save = control.AddItem(u"Save", u"", u"", 0, file);
    EXPECT_EQ(control.Count(), 3);
    ItemModel& model = Internals(control).Model();
    EXPECT_EQ(model.m_tItems(file).hOwnerMenu, 0);
    // The parent has no entry to attach a popup to, so its children land in one popup of their
    // own; both must still point at the parent.
    EXPECT_EQ(model.CreatedMenuCount(), 1);
    EXPECT_EQ(model.m_tItems(open).lParentMenuId, control.IDForIndex(file));
    EXPECT_EQ(model.m_tItems(save).lParentMenuId, control.IDForIndex(file));
    EXPECT_EQ(control.InsertItem(u"New", file), 4);
    EXPECT_EQ(model.m_tItems(4).hOwnerMenu, 0);
    control.RemoveItem(file);
    EXPECT_EQ(control.Count(), 1);  // File with Open and Save; New stays
    EXPECT_EQ(model.CreatedMenuCount(), 0);
  }
  testhost::DestroyWindow(plain);
}

// The popup made for a parent without an entry hangs nowhere; dropping the control must not
// leave it alive.
TEST_F(ModelWithoutMenuBar, DroppedControlLeavesNoPopupBehind) {
  const HWND plain = testhost::CreateTestWindow({});
  {
    VurIdav control;
    control.SetFormHandle(plain);
    control.AddItem(u"Open", u"", u"", 0, control.AddItem(u"File"));
    EXPECT_EQ(Internals(control).Model().CreatedMenuCount(), 1);
  }
  testhost::DestroyWindow(plain);
}

// Sets up File as row 1 and New, Open, Save and Close as rows 2 to 5, each child using its caption
// as its key, so that the tests can name the item to insert before.
class InsertTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    file = control.AddItem(u"File");
    for (const char16_t* caption : {u"New", u"Open", u"Save", u"Close"}) {
      control.AddItem(caption, caption, u"", 0, file);
    }
    // Has to come after the loop, since the popup does not exist until File gets its first child.
    popup = GetSubMenu(bar, 0);
  }
  Long file = 0;
  HMENU popup = 0;
};

TEST_F(InsertTest, EntryGoesBeforeTheGivenItemInItsMenuAndTheRowGoesLast) {
  const int menus = testhost::LiveCount(testhost::ObjectKind::Menu);
  const Long saveAs = control.InsertItem(u"Save &As", u"Save", u"saveas");
  EXPECT_EQ(saveAs, control.Count());
  EXPECT_EQ(saveAs, 6);
  EXPECT_EQ(model().ItemOwnPosition(saveAs), 3);
  EXPECT_EQ(model().ItemOwnPosition(control.MenuIndex(u"Save")), 4);
  EXPECT_EQ(row(saveAs).lParentMenuId, row(control.MenuIndex(u"Save")).lParentMenuId);
  EXPECT_EQ(row(saveAs).hOwnerMenu, popup);
  EXPECT_EQ(row(saveAs).sAccelerator, u"A");
  EXPECT_EQ(RecordIdAt(popup, 2), row(saveAs).lCommandId);
  EXPECT_NE(FlagsAt(popup, 2) & MF_OWNERDRAW, 0u);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menus);  // no submenu made
}

TEST_F(InsertTest, BeforeATopLevelItemTheEntryGoesOnTheBarWithoutRedrawingIt) {
  const int draws = testhost::DrawMenuBarCount(form);
  const Long pre = control.InsertItem(u"Pre", file);
  EXPECT_EQ(EntryIds(bar).front(), row(pre).lCommandId);
  EXPECT_EQ(row(pre).hOwnerMenu, bar);
  EXPECT_EQ(testhost::DrawMenuBarCount(form), draws);
}

TEST_F(InsertTest, BeforeAnItemWithoutEntryTheEntryGoesLast) {
  // Only the platform entry goes; the row for Open stays and can still be named. Three entries
  // remain, and the new one becomes the fourth.
  RemoveMenu(popup, 1, MF_BYPOSITION);  // Open's entry vanishes behind the control's back
  const Long item = control.InsertItem(u"Late", u"Open");
  EXPECT_EQ(model().ItemOwnPosition(item), GetMenuItemCount(popup));
}

TEST_F(InsertTest, RefusedInsertChangesNothing) {
  const Long lastId = model().m_lLastId;
  const auto unknown = ErrorOf([&] { control.InsertItem(u"x", u"nope"); });
  EXPECT_EQ(unknown.Number(), 9);
  EXPECT_EQ(unknown.Source(), kSource);
  // The item to insert before is valid here, so the refusal comes from the taken key alone.
  EXPECT_EQ(ErrorOf([&] { control.InsertItem(u"x", u"Open", u"Save"); }).Number(), 457);

  // The item before has a parent link that no row carries.
  row(control.MenuIndex(u"Close")).lParentMenuId = 0x7FFF0;
  const auto broken = ErrorOf([&] { control.InsertItem(u"x", u"Close"); });
  EXPECT_EQ(broken.Number(), 9);
  EXPECT_EQ(broken.Source(), kSource);
  // A broken link further up is met while finding the entry's place.
  row(file).lParentMenuId = 0x7FFF0;
  // Open's own link still leads to File, but File's now leads nowhere, so the error arises one
  // level higher than in the case before.
  EXPECT_EQ(ErrorOf([&] { control.InsertItem(u"x", u"Open"); }).Number(), 9);

  // Five rows and four popup entries are what the set-up made; none of the four refused inserts
  // may have added to them or used up an ID.
  EXPECT_EQ(control.Count(), 5);
  EXPECT_EQ(model().m_lLastId, lastId);
  EXPECT_EQ(GetMenuItemCount(popup), 4);
}

TEST_F(ModelTest, UnicodeCaptionsComeBackUnchanged) {
  const std::u16string greek = u"&Αρχείο\tCtrl+Α";
  const std::u16string cjk = u"編集(&E)";
  const Long file = control.AddItem(greek, u"αρχείο");
  const Long edit = control.InsertItem(cjk, file, u"編集");
  EXPECT_EQ(row(file).sCaption, u"&Αρχείο");
  EXPECT_EQ(row(file).sShortcut, u"Ctrl+Α");
  EXPECT_EQ(row(file).sAccelerator, u"Α");
  EXPECT_EQ(row(edit).sCaption, cjk);
  EXPECT_EQ(row(edit).sAccelerator, u"E");
  EXPECT_EQ(control.MenuIndex(u"編集"), edit);
  // Owner-drawn entries hold no text of their own: the record their item data points to holds
  // the caption the host gave, shortcut and all, as a screen reader reads it.
  EXPECT_EQ(GetMenuString(bar, 0, nullptr, 0, MF_BYPOSITION), 0);
  EXPECT_EQ(qelvra::test::AccessibleText(bar, 0), cjk);
  EXPECT_EQ(qelvra::test::AccessibleText(bar, 1), greek);
  control.ReplaceItem(file, u"Α&ρχείο");
  EXPECT_EQ(row(file).sCaption, u"Α&ρχείο");
  EXPECT_EQ(row(file).sAccelerator, u"Ρ");
  // The shortcut the new caption does not give is kept, in the record as in the drawing.
  EXPECT_EQ(qelvra::test::AccessibleText(bar, 1), u"Α&ρχείο\tCtrl+Α");
}

// Called once with a real menu that holds a separator and once with no menu at all; neither call
// may add or remove anything.
TEST_F(ModelTest, EnsureMenuSeparatorsChangesNothing) {
  control.AddItem(u"-");
  control.EnsureMenuSeparators(bar);
  control.EnsureMenuSeparators(0);
  EXPECT_EQ(control.Count(), 1);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
}

}  // namespace
}  // namespace qelvra::test
