// Resolving keys, validating keys, the per-row key properties, Count and command IDs.
#include <gtest/gtest.h>

#include <limits>

#include "model_fixture.h"

namespace qelvra::test {
namespace {

using ole::Variant;

// Checks how a key argument is turned into a one-based row, which keys a row accepts, and which
// errors come back when either fails. The same resolution serves lookups and the per-row
// properties, so both fixtures first build a small menu through the control and then read it back
// through the control and its model. Later tests follow the IDs: a counter hands out command IDs,
// a row that gains children carries its popup handle instead, and parent links lead from an item
// up to the menu bar. Some tests write rows directly to reach states that the control's own calls
// are not used for here.
class KeysTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    control.AddItem(u"File", u"File");
    control.AddItem(u"Edit", u"");
    // The key equals a row number on purpose: text "2" must lead to row 2, not to this row 3.
    control.AddItem(u"View", u"2");
  }
};

TEST_F(KeysTest, ResolvesNumbersAsRowsAndTextAsKeys) {
  struct Case {
    const char* name;
    Variant key;
    Long row;  // -1: no row
  } cases[] = {
      {"number", Variant(Long{3}), 3},
      {"numeric text is a row even if a key equals it", Variant(u"2"), 2},
      {"numeric text with spaces", Variant(u" 3 "), 3},
      {"half rounds to even (down)", Variant(2.5), 2},
      {"half rounds to even (up, past the end)", Variant(3.5), -1},
      {"zero", Variant(Long{0}), -1},
      {"one past the end", Variant(Long{4}), -1},
      {"negative", Variant(Long{-1}), -1},
      {"key", Variant(u"File"), 1},
      {"keys are case-sensitive", Variant(u"file"), -1},
      {"keys are compared with their spaces", Variant(u" File"), -1},
      {"empty text finds the first row without a key", Variant(u""), 2},
      {"Null matches nothing", Variant::Null(), -1},
  };
  // The three entry points must agree on each key: a -1 from the model is false from MenuExists
  // and error 9, with the control's source, from MenuIndex.
  for (const Case& c : cases) {
    EXPECT_EQ(model().ResolveItemKey(c.key), c.row) << c.name;
    EXPECT_EQ(control.MenuExists(c.key), c.row != -1) << c.name;
    if (c.row == -1) {
      const auto e = ErrorOf([&] { control.MenuIndex(c.key); });
      EXPECT_EQ(e.Number(), 9) << c.name;
      EXPECT_EQ(e.Source(), kSource) << c.name;
      EXPECT_EQ(e.Description(), u"Subscript out of range") << c.name;
    } else {
      EXPECT_EQ(control.MenuIndex(c.key), c.row) << c.name;
    }
  }
}

// Row 2 is the fixture's one row without a key, so giving it one leaves empty text with nothing to
// match.
TEST_F(KeysTest, EmptyKeyFailsWhenEveryRowHasAKey) {
  control.SetMenuKey(2, u"Edit");
  EXPECT_EQ(ErrorOf([&] { control.MenuIndex(u""); }).Number(), 9);
}

// A number that does not fit a Long, above 2147483647 or below -2147483648, raises 6 even from
// MenuExists, which answers false for a row that is merely out of range. Numeric text behaves like
// the number.
TEST_F(KeysTest, NumericKeyOutsideTheLongRangeOverflows) {
  for (const Variant& key : {Variant(3e10), Variant(u"-3000000000")}) {
    EXPECT_EQ(ErrorOf([&] { control.MenuExists(key); }).Number(), 6);
    EXPECT_EQ(ErrorOf([&] { control.MenuIndex(key); }).Number(), 6);
  }
}

TEST_F(KeysTest, MenuKeyLetValidatesAgainstEveryRowIncludingItsOwn) {
  const auto own = ErrorOf([&] { control.SetMenuKey(1, u"File"); });
  EXPECT_EQ(own.Number(), 457);
  EXPECT_EQ(own.Source(), kSource);
  EXPECT_EQ(own.Description(),
            u"This key is already associated with an element of this collection");
  EXPECT_EQ(control.MenuKey(1), u"File");

  // A key of spaces alone is stored as empty. Row 2 has an empty key already, so the duplicate
  // check does not apply to empty keys.
  control.SetMenuKey(1, u"   ");
  EXPECT_EQ(control.MenuKey(1), u"");
  control.SetMenuKey(1, u" File ");  // not all spaces: kept as given
  EXPECT_EQ(control.MenuKey(1), u" File ");
  EXPECT_EQ(control.MenuIndex(u" File "), 1);
}

TEST_F(KeysTest, MenuKeyOutOfRangeRaisesNineWithoutTheControlsSource) {
  for (Long index : {0, 4, -1}) {
    const auto e = ErrorOf([&] { control.MenuKey(index); });
    EXPECT_EQ(e.Number(), 9);
    EXPECT_EQ(e.Source(), u"");
    // No row uses this key, so the 9 comes from the row lookup and not from key validation.
    EXPECT_EQ(ErrorOf([&] { control.SetMenuKey(index, u"new"); }).Number(), 9);
  }
  // The key is validated before the row is looked up.
  EXPECT_EQ(ErrorOf([&] { control.SetMenuKey(9, u"File"); }).Number(), 457);
}

TEST_F(KeysTest, TagsAndDefaultsAreKeptPerRow) {
  control.SetMenuTag(u"File", u"tag of file");
  control.SetMenuDefault(1, true);
  control.SetMenuDefault(3, true);  // two defaults in one menu are allowed
  EXPECT_EQ(control.MenuTag(1), u"tag of file");
  EXPECT_EQ(control.MenuTag(2), u"");
  EXPECT_TRUE(control.MenuDefault(u"File"));
  EXPECT_FALSE(control.MenuDefault(2));
  EXPECT_TRUE(control.MenuDefault(3));
  EXPECT_EQ(ErrorOf([&] { control.MenuTag(u"nope"); }).Number(), 9);
  EXPECT_EQ(ErrorOf([&] { control.SetMenuDefault(Long{7}, true); }).Number(), 9);
}

TEST_F(KeysTest, CountOverflowsAbove32767Rows) {
  // The table is resized directly, so these rows have no platform entries behind them.
  model().m_tItems.Rows().resize(32767);
  EXPECT_EQ(control.Count(), 32767);
  model().m_tItems.Rows().resize(32768);
  EXPECT_EQ(ErrorOf([&] { control.Count(); }).Number(), 6);
  model().m_tItems.Clear();
}

// Removing ID 3 drops the counter to 2, the highest left, so the next item gets 3 again.
TEST_F(ModelTest, CommandIdsRunFromOneAndTheHighestIsHandedOutAgainAfterItsRemoval) {
  EXPECT_EQ(control.IDForIndex(control.AddItem(u"a")), 1);
  EXPECT_EQ(control.IDForIndex(control.AddItem(u"b")), 2);
  EXPECT_EQ(control.IDForIndex(control.AddItem(u"c")), 3);
  control.RemoveItem(3);
  EXPECT_EQ(control.IDForIndex(control.AddItem(u"c again")), 3);
}

TEST_F(ModelTest, RemovalResetsTheCounterToTheHighestIdLeftOrTheCount) {
  for (const char16_t* caption : {u"1", u"2", u"3", u"4", u"5"}) control.AddItem(caption);
  control.RemoveItem(2);  // IDs 1, 3, 4, 5 remain
  EXPECT_EQ(model().m_lLastId, 5);
  control.RemoveItem(4);  // the row with ID 5: IDs 1, 3, 4 remain
  EXPECT_EQ(model().m_lLastId, 4);
  // This takes ID 4 and the next call ID 3, because row numbers and IDs have drifted apart since
  // the first removal.
  control.RemoveItem(3);
  control.RemoveItem(2);  // only ID 1 remains
  EXPECT_EQ(model().m_lLastId, 1);
  EXPECT_EQ(control.IDForIndex(control.AddItem(u"next")), 2);
  // A popup handle is no command ID: with row 1 a parent, only the count is left to count.
  control.AddItem(u"child", u"", u"", 0, 1);
  // Rows behind a removed one move up, so the same index removes both remaining items.
  control.RemoveItem(2);
  control.RemoveItem(2);
  ASSERT_TRUE(IsMenu(control.IDForIndex(1)));
  EXPECT_EQ(model().m_lLastId, 1);
}

// Unlike a removal, Clear leaves the counter alone: after IDs 1 and 2 the next is 3, although the
// table is empty.
TEST_F(ModelTest, ClearEmptiesTheTableAndIdsContinueAboveTheLastOne) {
  control.AddItem(u"a", u"a");
  control.AddItem(u"b");
  control.Clear();
  EXPECT_EQ(control.Count(), 0);
  EXPECT_FALSE(control.MenuExists(Long{1}));
  EXPECT_FALSE(control.MenuExists(u"a"));
  EXPECT_EQ(ErrorOf([&] { control.MenuKey(1); }).Number(), 9);
  EXPECT_EQ(control.IDForIndex(control.AddItem(u"c")), 3);
}

// The first child makes the parent's platform ID the popup handle. Lookups by ID and the free
// check follow that handle, so 1 finds no row and counts as free, while lCommandId still remembers
// it.
TEST_F(ModelTest, IdOfAParentBecomesItsSubmenuAndItsCommandIdIsFreeAgain) {
  const Long file = control.AddItem(u"File");
  EXPECT_EQ(control.IDForIndex(file), 1);
  EXPECT_FALSE(model().IsCommandIdFree(1));
  control.AddItem(u"Open", u"", u"", 0, file);
  const HMENU popup = GetSubMenu(bar, 0);
  ASSERT_NE(popup, 0);
  EXPECT_EQ(control.IDForIndex(file), popup);
  EXPECT_EQ(row(file).lCommandId, 1);
  EXPECT_TRUE(model().IsCommandIdFree(1));
  EXPECT_EQ(model().FindItemById(popup), file);
  EXPECT_EQ(model().FindItemById(2), 2);
  EXPECT_EQ(model().FindItemById(1), 0);
}

class PositionsTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    file = control.AddItem(u"File");
    edit = control.AddItem(u"&Edit");
    cut = control.AddItem(u"Cu&t", u"", u"", 0, edit);
    copy = control.AddItem(u"&Copy", u"", u"", 0, edit);
    // The platform counts entries from 0, so this is Edit, whose submenu exists only once a child
    // has been added.
    popup = GetSubMenu(bar, 1);
  }
  Long file = 0, edit = 0, cut = 0, copy = 0;
  HMENU popup = 0;
};

TEST_F(PositionsTest, PathsRunFromTheMenuBarDownToTheItem) {
  ole::LongArray positions;
  ole::StringArray captions;
  model().GetItemHierarchy(copy, positions, captions);
  EXPECT_EQ(positions.LBound(), 1);
  // Positions count from 1 within each menu: Edit is second in the bar and Copy second in its
  // popup, although Copy is row 4 of the table.
  EXPECT_EQ(positions.items, (std::vector<Long>{2, 2}));
  EXPECT_EQ(captions.LBound(), 1);
  EXPECT_EQ(captions.items, (std::vector<std::u16string>{u"&Edit", u"&Copy"}));
  EXPECT_EQ(model().ItemOwnPosition(file), 1);
  EXPECT_EQ(model().ItemAtMenuPosition(bar, 2), edit);
  EXPECT_EQ(model().ItemAtMenuPosition(popup, 2), copy);
  EXPECT_EQ(model().ItemAtMenuPosition(popup, 3), 0);
  // The lowest Long is included because subtracting 1 from it, to get a zero-based position, would
  // overflow.
  for (const Long below : {0, -1, std::numeric_limits<Long>::min()}) {
    EXPECT_EQ(model().ItemAtMenuPosition(bar, below), 0) << below;
  }
  EXPECT_EQ(model().ItemPositionInMenu(bar, copy), 0);  // not in that menu
}

// The twin becomes the third entry of the popup with the same ID as Cut, which is first, and the
// answer is 3.
TEST_F(PositionsTest, TheLaterOfTwoEntriesWithTheItemsIdCounts) {
  AppendMenu(popup, MF_STRING, row(cut).lMenuId, MenuText(u"twin"));
  EXPECT_EQ(model().ItemPositionInMenu(popup, cut), 3);
}

TEST_F(PositionsTest, ItemWithoutEntryGetsPositionZeroAndTheOthersStay) {
  // Without an owner menu there is nothing to search for Cut, yet its level stays in the path as 0
  // instead of shortening it.
  row(cut).hOwnerMenu = 0;
  ole::LongArray positions;
  ole::StringArray captions;
  model().GetItemHierarchy(cut, positions, captions);
  EXPECT_EQ(positions.items, (std::vector<Long>{2, 0}));
}

TEST_F(PositionsTest, BrokenParentLinkRaisesNineWithoutTheControlsSource) {
  row(copy).lParentMenuId = 0x7FFF0;  // no row carries this ID
  ole::LongArray positions;
  ole::StringArray captions;
  const auto e = ErrorOf([&] { model().GetItemHierarchy(copy, positions, captions); });
  EXPECT_EQ(e.Number(), 9);
  EXPECT_EQ(e.Source(), u"");
}

// Going up from Copy leads to Edit and back to Copy without reaching the bar, so the walk has to
// end in error 9 and not run forever.
TEST_F(PositionsTest, ParentLinksThatLoopAreBrokenLinks) {
  row(edit).lParentMenuId = row(copy).lMenuId;  // Edit under Copy under Edit
  ole::LongArray positions;
  ole::StringArray captions;
  EXPECT_EQ(ErrorOf([&] { model().GetItemHierarchy(copy, positions, captions); }).Number(), 9);
}

}  // namespace
}  // namespace qelvra::test
