// Replacing an item's details and rebuilding its entry in place.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace qelvra::test {
namespace {

using ole::Variant;

// Starts from a bar with File and Edit, where File's popup holds Open and Save. Open has a
// shortcut, help text, item data, a tag and the default flag, so a replacement that loses one of
// them shows up.
class ReplaceTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    file = control.AddItem(u"&File", u"file");
    edit = control.AddItem(u"&Edit", u"edit");
    // The caption is split at the tab: the row holds "&Open" as caption and "Ctrl+O" as shortcut.
    open = control.AddItem(u"&Open\tCtrl+O", u"open", u"opens", 7, file, 2);
    save = control.AddItem(u"&Save", u"save", u"", 0, file);
    control.SetMenuTag(u"open", u"t");
    control.SetMenuDefault(u"open", true);
    // Read last, because File has no popup until its first child is added.
    popup = GetSubMenu(bar, 0);
  }
  Long file = 0, edit = 0, open = 0, save = 0;
  HMENU popup = 0;
};

TEST_F(ReplaceTest, KeyAloneRebuildsTheEntryUnchanged) {
  // A copy, not a reference: the replacement writes into this same row, and a reference would
  // compare the row with itself.
  const tMenuItem before = row(open);
  const auto idsBefore = EntryIds(popup);
  const UINT stateBefore = FlagsAt(popup, 0);
  EXPECT_EQ(control.ReplaceItem(u"open"), 0);
  const tMenuItem& after = row(open);
  EXPECT_EQ(after.sCaption, before.sCaption);
  EXPECT_EQ(after.sShortcut, before.sShortcut);
  EXPECT_EQ(after.lItemData, before.lItemData);
  EXPECT_EQ(after.lIconIndex, before.lIconIndex);
  EXPECT_EQ(after.lMenuId, before.lMenuId);
  EXPECT_EQ(after.hOwnerMenu, before.hOwnerMenu);
  EXPECT_EQ(EntryIds(popup), idsBefore);
  EXPECT_EQ(FlagsAt(popup, 0), stateBefore);
  // The entry is rebuilt, so its item data must again lead to a record with the row's command ID.
  EXPECT_EQ(RecordIdAt(popup, 0), before.lCommandId);
}

TEST_F(ReplaceTest, GivenArgumentsAreConvertedAndMissingOnesLeaveTheirFields) {
  // The missing caption keeps "&Open". The others are converted to the field's type: the text "12"
  // becomes 12, 3.5 rounds to 4, "True" checks the item and 0 disables it.
  control.ReplaceItem(u"open", Variant::Missing(), u"new help", u"12", 3.5, Variant(u"True"),
                      Variant(Long{0}));
  const tMenuItem& r = row(open);
  EXPECT_EQ(r.sCaption, u"&Open");
  EXPECT_EQ(r.sHelpText, u"new help");
  EXPECT_EQ(r.lItemData, 12);
  EXPECT_EQ(r.lIconIndex, 4);
  EXPECT_TRUE(r.bChecked);
  EXPECT_FALSE(r.bEnabled);
  EXPECT_NE(FlagsAt(popup, 0) & MF_CHECKED, 0u);
  EXPECT_NE(FlagsAt(popup, 0) & MF_GRAYED, 0u);
  // The key, tag and default flag are never touched.
  EXPECT_EQ(r.sKey, u"open");
  EXPECT_EQ(r.sTag, u"t");
  EXPECT_TRUE(r.bDefault);
  // Rebuilt without state arguments, the entry takes the row's state, not the defaults.
  control.ReplaceItem(u"open", u"&Open");
  EXPECT_EQ(FlagsAt(popup, 0) & (MF_CHECKED | MF_GRAYED), MF_CHECKED | MF_GRAYED);
}

// Every argument must be converted before the first field is written. Caption and help text are
// valid in each case and come before the bad argument, yet neither may reach the row.
TEST_F(ReplaceTest, ConversionErrorChangesNothing) {
  const struct {
    Variant itemData;
    Variant enabled;
    Long number;
  } cases[] = {{Variant(u"abc"), Variant::Missing(), 13},
               {Variant(3e10), Variant::Missing(), 6},
               {Variant(Long{5}), Variant(u"maybe"), 13}};
  for (const auto& c : cases) {
    const auto e = ErrorOf([&] {
      control.ReplaceItem(u"open", u"Changed", u"changed", c.itemData, Variant::Missing(),
                          Variant::Missing(), c.enabled);
    });
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_EQ(row(open).sCaption, u"&Open");
    EXPECT_EQ(row(open).sHelpText, u"opens");
    EXPECT_EQ(row(open).lItemData, 7);
    EXPECT_TRUE(row(open).bEnabled);
  }
  EXPECT_EQ(ErrorOf([&] { control.ReplaceItem(u"nope", u"x"); }).Number(), 9);

  // A broken link above the item is met while finding the entry's place: 9, row untouched.
  row(file).lParentMenuId = 0x7FFF0;
  // No row has the ID 0x7FFF0, so the way up from Open through File ends at a parent that cannot
  // be found.
  EXPECT_EQ(ErrorOf([&] { control.ReplaceItem(u"open", u"Changed"); }).Number(), 9);
  EXPECT_EQ(row(open).sCaption, u"&Open");
}

// Rebuilding a parent's entry must hand the same popup back to it. Were the popup destroyed or
// replaced, the children would be lost from the menu and File's ID, which is the popup's handle,
// would be stale.
TEST_F(ReplaceTest, ParentKeepsItsSubmenuAndChildren) {
  const Long idBefore = control.IDForIndex(file);
  control.ReplaceItem(u"file", u"&Datei");
  EXPECT_EQ(row(file).sCaption, u"&Datei");
  // The accelerator follows the new caption: the letter after the ampersand in "&Datei" is D.
  EXPECT_EQ(row(file).sAccelerator, u"D");
  EXPECT_EQ(GetSubMenu(bar, 0), popup);
  EXPECT_EQ(control.IDForIndex(file), idBefore);
  EXPECT_NE(FlagsAt(bar, 0) & MF_OWNERDRAW, 0u);
  EXPECT_EQ(EntryIds(popup), (std::vector<Long>{row(open).lMenuId, row(save).lMenuId}));
  EXPECT_TRUE(IsMenu(popup));
}

// The window's menu bar shows top-level entries only, so a change to Edit asks for exactly one
// redraw and a change to Save inside the popup for none.
TEST_F(ReplaceTest, OnlyTopLevelEntriesRedrawTheMenuBar) {
  int draws = testhost::DrawMenuBarCount(form);
  control.ReplaceItem(u"edit", u"Edit2");
  EXPECT_EQ(testhost::DrawMenuBarCount(form), draws + 1);
  draws = testhost::DrawMenuBarCount(form);
  control.ReplaceItem(u"save", u"Save2");
  EXPECT_EQ(testhost::DrawMenuBarCount(form), draws);
  // The rebuilt entry returns to its old position, with Edit still behind File.
  EXPECT_EQ(EntryIds(bar), (std::vector<Long>{row(file).lMenuId, row(edit).lMenuId}));
}

// A dash changes the caption and the kind of entry, but it is not parsed like other captions:
// shortcut "Ctrl+O" and accelerator "O" remain from "&Open\tCtrl+O".
TEST_F(ReplaceTest, DashMakesASeparatorWithTheSameIdsAndKeepsTheRest) {
  const Long id = row(open).lMenuId;
  control.ReplaceItem(u"open", u"-");
  const tMenuItem& r = row(open);
  EXPECT_EQ(r.sCaption, u"-");
  EXPECT_EQ(r.sShortcut, u"Ctrl+O");
  EXPECT_EQ(r.sAccelerator, u"O");
  EXPECT_EQ(r.lMenuId, id);
  EXPECT_EQ(r.sKey, u"open");
  EXPECT_EQ(r.sTag, u"t");
  EXPECT_TRUE(r.bDefault);
  EXPECT_NE(FlagsAt(popup, 0) & MF_SEPARATOR, 0u);
  EXPECT_EQ(EntryIds(popup).front(), id);
}

// A parent's command ID is free again once its ID became its popup's, so another item can carry
// it. Rebuilding the parent must still give the popup back to the parent's own entry.
TEST_F(ModelTest, RebuiltParentKeepsItsSubmenuWhenItsCommandIdWasHandedOutAgain) {
  control.AddItem(u"Tools", u"tools");
  const Long file = control.AddItem(u"File", u"file");
  control.AddItem(u"Open", u"open", u"", 0, file);
  control.RemoveItem(u"tools");
  control.ClearSubMenusOfItem(u"file");  // File alone, with its empty popup
  const HMENU popup = control.IDForIndex(u"file");
  // Twin is inserted before File, so its entry stands first in the bar.
  const Long twin = control.InsertItem(u"Twin", u"file", u"twin");
  // The case depends on this: unless both rows carry the same command ID, the checks below prove
  // nothing.
  ASSERT_EQ(row(twin).lCommandId, row(control.MenuIndex(u"file")).lCommandId);

  control.ReplaceItem(u"file", u"&File");
  EXPECT_EQ(EntryIds(bar), (std::vector<Long>{row(twin).lMenuId, popup}));
  // A popup attached by command ID could end up on Twin at position 0. It has to be at position 1,
  // on File's entry.
  EXPECT_EQ(GetSubMenu(bar, 0), 0);
  EXPECT_EQ(GetSubMenu(bar, 1), popup);
}

// With no entry to rebuild, the replacement still updates the row, and it must not add an entry to
// the bar.
TEST_F(ReplaceTest, RowWithoutEntryIsUpdatedAndNoEntryAppears) {
  const Long loose = control.AddItem(u"loose");
  RemoveMenu(bar, row(loose).lMenuId, MF_BYCOMMAND);
  row(loose).hOwnerMenu = 0;
  const int entries = GetMenuItemCount(bar);
  control.ReplaceItem(loose, u"still loose");
  EXPECT_EQ(row(loose).sCaption, u"still loose");
  EXPECT_EQ(GetMenuItemCount(bar), entries);
}

}  // namespace
}  // namespace qelvra::test
