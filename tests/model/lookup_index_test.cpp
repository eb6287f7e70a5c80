// Lookups by key and by platform ID answer exactly what a scan of the table in row order would,
// whatever changed the rows: the model's own operations, writes straight into a row, a whole
// table put back, removals that renumber rows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "model_fixture.h"
#include "qelvra10/control/vur_idav_test_access.h"

namespace qelvra::test {
namespace {

using ole::Variant;

class LookupIndexTest : public ModelTest {
 protected:
  // The first row in table order with that ID or key, 0 for none.
  Long ScanId(Long id) const {
    const auto& rows = std::as_const(Internals(control).Model().m_tItems).Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].lMenuId == id) return static_cast<Long>(i + 1);
    }
    return 0;
  }
  Long ScanKey(const std::u16string& key) const {
    const auto& rows = std::as_const(Internals(control).Model().m_tItems).Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].sKey == key) return static_cast<Long>(i + 1);
    }
    return 0;
  }
  static std::u16string KeyName(int n) {
    const std::string digits = std::to_string(n);
    return u"k" + std::u16string(digits.begin(), digits.end());
  }
  // Every ID and key a row has or had a chance to have, checked against the scan.
  void ExpectLookupsAgree(const char* after, int step) {
    for (Long id = 0; id <= 40; ++id) {
      ASSERT_EQ(model().FindItemById(id), ScanId(id))
          << after << " (step " << step << ") id " << id;
    }
    for (const tMenuItem& item : std::as_const(model().m_tItems).Rows()) {
      ASSERT_EQ(model().FindItemById(item.lMenuId), ScanId(item.lMenuId)) << after << " " << step;
    }
    for (int k = 0; k < 12; ++k) {
      const std::u16string key = k == 0 ? u"" : KeyName(k);
      const Long scanned = ScanKey(key);
      ASSERT_EQ(model().ResolveItemKey(Variant(key)), scanned == 0 ? -1 : scanned)
          << after << " (step " << step << ") key " << ole::ToUtf8(key);
    }
  }
};

TEST_F(LookupIndexTest, AgreesWithAScanAfterEveryKindOfChange) {
  std::mt19937 random(15);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 600; ++step) {
    const Long count = model().m_tItems.Count();
    const Long some = count > 0 ? 1 + pick(count) : 0;
    const char* what = "";
    // Links broken by the writes in place make some calls fail with 9; what counts here is
    // that the lookups stay right whatever the calls did.
    try {
      switch (pick(count < 4 ? 2 : 9)) {
        case 0:
        case 1: {
          what = "AddItem";
          const std::u16string key = pick(3) == 0 ? u"" : KeyName(1 + pick(11));
          if (ScanKey(key) != 0 && !key.empty()) break;
          control.AddItem(u"&Item", key, u"", 0, pick(3) == 0 ? some : 0);
          break;
        }
        case 2:
          what = "RemoveItem";
          if (some != 0) control.RemoveItem(Long{some});
          break;
        case 3: {
          what = "MenuKey let";
          const std::u16string key = pick(4) == 0 ? u"   " : KeyName(1 + pick(11));
          if (ScanKey(key) == 0) control.SetMenuKey(some, key);
          break;
        }
        case 4:
          what = "a row's ID written in place";
          row(some).lMenuId = pick(30);
          break;
        case 5:
          what = "a row's key written in place";
          row(some).sKey = pick(2) == 0 ? u"" : KeyName(1 + pick(11));
          break;
        case 6: {
          what = "rows reordered through the whole table";
          auto& rows = model().m_tItems.Rows();
          std::swap(rows[static_cast<std::size_t>(some - 1)], rows.front());
          break;
        }
        case 7: {
          what = "a saved table put back";
          const ItemTable saved = model().m_tItems;
          control.AddItem(u"Gone", u"", u"", 0, 0);
          model().FindItemById(1);
          model().m_tItems = saved;
          break;
        }
        case 8:
          what = "InsertItem";
          control.InsertItem(u"Before", Long{some});
          break;
      }
    } catch (const ole::AutomationError&) {
    }
    ExpectLookupsAgree(what, step);
    if (model().m_tItems.Count() > 30) control.Clear();
  }
}

TEST_F(LookupIndexTest, TheFirstRowOfAnIdStandsUntilItsIdChanges) {
  for (int i = 0; i < 4; ++i) control.AddItem(u"Item");
  row(2).lMenuId = 77;
  row(4).lMenuId = 77;
  EXPECT_EQ(model().FindItemById(77), 2);
  row(2).lMenuId = 5;
  EXPECT_EQ(model().FindItemById(77), 4);
  row(1).lMenuId = 77;
  EXPECT_EQ(model().FindItemById(77), 1);
  // Rows behind a removed one move up, and so do their places in the lookups.
  control.RemoveItem(Long{1});
  EXPECT_EQ(model().FindItemById(77), 3);
  EXPECT_EQ(model().FindItemById(5), 1);
}

}  // namespace
}  // namespace qelvra::test
