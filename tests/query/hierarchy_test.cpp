// The menu tree read from the table, and position and caption paths read from the platform
// menus, on the query fixture's bar with drop-downs and nested submenus.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "query_fixture.h"

namespace qelvra::test {
namespace {

using ole::LongArray;
using ole::Variant;
using ole::VariantArray;

class HierarchyTest : public QueryTest {
 protected:
  Long Index(const char16_t* key) { return key == nullptr ? 0 : control.MenuIndex(key); }
  LongArray PathOf(const char16_t* key) {
    LongArray path;
    control.GetHierarchyForIndexPosition(key, path);
    return path;
  }
  Long IndexFor(std::vector<Long> positions, Long lowerBound = 1) {
    return control.IndexForMenuHierarchy(LongArray{lowerBound, std::move(positions)});
  }
};

TEST_F(HierarchyTest, FamilyRelationsFollowTheTableOrder) {
  struct Case {
    const char16_t* key;
    const char16_t* parent;
    const char16_t* ultimate;
    const char16_t* firstChild;
    const char16_t* nextSibling;
    Long siblings;
  };
  // Close stands above Exit on screen but below it in the table, so it is Exit's next sibling
  // and has none of its own. Paste's only sibling is above it.
  const Case cases[] = {
      {u"file", nullptr, u"file", u"new", u"edit", 2},
      {u"new", u"file", u"file", nullptr, u"open", 5},
      {u"open", u"file", u"file", u"recent", u"sep", 5},
      {u"edit", nullptr, u"edit", u"copy", nullptr, 2},
      {u"recent", u"open", u"file", u"atxt", nullptr, 1},
      {u"sep", u"file", u"file", nullptr, u"exit", 5},
      {u"exit", u"file", u"file", nullptr, u"close", 5},
      {u"copy", u"edit", u"edit", nullptr, u"paste", 2},
      {u"atxt", u"recent", u"file", nullptr, nullptr, 1},
      {u"close", u"file", u"file", nullptr, nullptr, 5},
      {u"paste", u"edit", u"edit", nullptr, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ole::ToUtf8(c.key));
    EXPECT_EQ(control.Parent(c.key), Index(c.parent));
    EXPECT_EQ(control.UltimateParent(c.key), Index(c.ultimate));
    EXPECT_EQ(control.FirstChild(c.key), Index(c.firstChild));
    EXPECT_EQ(control.NextSibling(c.key), Index(c.nextSibling));
    EXPECT_EQ(control.SiblingCount(c.key), c.siblings);
    // A Boolean Variant either way, never Empty.
    EXPECT_EQ(control.HasChildren(c.key), Variant(c.firstChild != nullptr));
  }
}

TEST_F(HierarchyTest, PositionPathsComeFromThePlatformAndLeadBackToTheItem) {
  struct Case {
    const char16_t* key;
    std::vector<Long> path;
  };
  const Case cases[] = {
      {u"file", {1}},          {u"new", {1, 1}},   {u"open", {1, 2}},  {u"edit", {2}},
      {u"recent", {1, 2, 1}},  {u"sep", {1, 3}},   {u"exit", {1, 5}},  {u"copy", {2, 1}},
      {u"atxt", {1, 2, 1, 1}}, {u"close", {1, 4}}, {u"paste", {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ole::ToUtf8(c.key));
    const LongArray path = PathOf(c.key);
    EXPECT_EQ(path.LBound(), 1);
    EXPECT_EQ(path.items, c.path);
    EXPECT_EQ(control.PositionInMenu(c.key), c.path.back());
    EXPECT_EQ(control.IndexForMenuHierarchy(path), Index(c.key));
  }
  // The old contents of the array are discarded, bounds included.
  LongArray reused{0, {9, 9, 9, 9, 9}};
  control.GetHierarchyForIndexPosition(u"copy", reused);
  EXPECT_EQ(reused.LBound(), 1);
  EXPECT_EQ(reused.items, (std::vector<Long>{2, 1}));
}

TEST_F(HierarchyTest, IndexForMenuHierarchyYieldsZeroForPathsThatLeadNowhere) {
  EXPECT_EQ(IndexFor({1, 2}), open);
  EXPECT_EQ(IndexFor({1}), file);
  EXPECT_EQ(IndexFor({1, 2}, 0), open);  // any lower bound; only the order counts
  EXPECT_EQ(IndexFor({1, 2}, -5), open);
  EXPECT_EQ(IndexFor({}), 0);
  EXPECT_EQ(IndexFor({1, 99}), 0);
  EXPECT_EQ(IndexFor({3}), 0);
  EXPECT_EQ(IndexFor({1, 1, 1}), 0);  // New has no submenu
  EXPECT_EQ(IndexFor({1, 2, 1, 1, 1}), 0);
  EXPECT_EQ(IndexFor({0}), 0);
  EXPECT_EQ(IndexFor({1, -1}), 0);
  EXPECT_EQ(IndexFor({INT_MIN}), 0);
  EXPECT_EQ(IndexFor({1, INT_MAX}), 0);

  // An entry of the bar that no row owns.
  ASSERT_TRUE(AppendMenu(bar, MF_STRING, 40000, MenuText(u"Foreign")));
  EXPECT_EQ(IndexFor({3}), 0);

  // Without a menu bar nothing is found.
  control.SetFormHandle(0);
  EXPECT_EQ(IndexFor({1, 2}), 0);
}

TEST_F(HierarchyTest, ParamArrayConvertsEachArgumentLikeTheHost) {
  const auto byArgs = [&](std::vector<Variant> args) {
    return control.IndexForMenuHierarchyParamArray(VariantArray{0, std::move(args)});
  };
  EXPECT_EQ(byArgs({Long{1}, Long{2}}), IndexFor({1, 2}));
  EXPECT_EQ(byArgs({Long{1}, Long{2}}), open);
  EXPECT_EQ(byArgs({u"1", 2.5}), open);  // numeric text parsed, halves to even
  EXPECT_EQ(byArgs({1.5, Integer{1}}), copy);
  EXPECT_EQ(byArgs({Long{2}, true}), 0);  // True is -1: no entry
  EXPECT_EQ(byArgs({}), 0);
  // A bad argument fails the call before any lookup, wherever it stands.
  EXPECT_EQ(ErrorOf([&] { byArgs({Long{1}, u"two"}); }).Number(), ole::kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([&] { byArgs({Long{99}, u"two"}); }).Number(), ole::kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([&] { byArgs({1e12}); }).Number(), ole::kErrOverflow);
}

TEST_F(HierarchyTest, HierarchyPathJoinsCaptionsFromTheStartLevel) {
  struct Case {
    const char16_t* key;
    Long start;
    const char16_t* separator;
    const char16_t* path;
  };
  const Case cases[] = {
      {u"file", 1, u"/", u"&File"},
      {u"open", 1, u"/", u"&File/&Open"},
      {u"open", 2, u"/", u"&Open"},
      {u"open", 3, u"/", u""},
      {u"open", INT_MAX, u"/", u""},
      {u"open", 1, u" > ", u"&File > &Open"},
      {u"open", 1, u"", u"&File&Open"},
      {u"atxt", 2, u" > ", u"&Open > &Recent > a.txt"},
      {u"sep", 1, u"|", u"&File|-"},
      // Only the trailing separator goes, even when a caption ends like one.
      {u"exit", 1, u"it", u"&FileitE&xit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ole::ToUtf8(c.key) + " from " + std::to_string(c.start));
    EXPECT_EQ(control.HierarchyPath(c.key, c.start, c.separator), c.path);
  }
  for (const Long start : {0, -1, INT_MIN}) {
    const ole::AutomationError e = ErrorOf([&] { control.HierarchyPath(u"open", start, u"/"); });
    EXPECT_EQ(e.Number(), ole::kErrSubscriptOutOfRange);
    EXPECT_EQ(e.Source(), u"");
  }
}

TEST_F(HierarchyTest, ItemWithoutItsEntryStandsAtPositionZero) {
  ASSERT_TRUE(RemoveMenu(fileMenu, row(close).lMenuId, MF_BYCOMMAND));
  EXPECT_EQ(PathOf(u"close").items, (std::vector<Long>{1, 0}));
  EXPECT_EQ(control.PositionInMenu(u"close"), 0);
  EXPECT_EQ(PathOf(u"exit").items, (std::vector<Long>{1, 4}));
  EXPECT_EQ(control.HierarchyPath(u"close", 1, u"/"), u"&File/&Close");
}

TEST_F(HierarchyTest, BrokenLinks) {
  // Its own link broken: no parent, and its own top.
  row(copy).lParentMenuId = 0x7FFF0000;
  EXPECT_EQ(control.Parent(u"copy"), 0);
  EXPECT_EQ(control.UltimateParent(u"copy"), copy);

  // A link broken further up fails the climb and every path through it, with 9 and no source;
  // the caller's array stays as it was.
  row(open).lParentMenuId = 0x7FFF0000;
  const std::vector<std::function<void()>> calls = {
      [&] { control.UltimateParent(u"atxt"); },
      [&] { control.HierarchyPath(u"atxt", 1, u"/"); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    const ole::AutomationError e = ErrorOf(calls[i]);
    EXPECT_EQ(e.Number(), ole::kErrSubscriptOutOfRange);
    EXPECT_EQ(e.Source(), u"");
  }
  LongArray kept{1, {7}};
  EXPECT_EQ(ErrorOf([&] { control.GetHierarchyForIndexPosition(u"atxt", kept); }).Number(),
            ole::kErrSubscriptOutOfRange);
  EXPECT_EQ(kept.items, std::vector<Long>{7});
  // The item's own place does not depend on the links above it.
  EXPECT_EQ(control.PositionInMenu(u"recent"), 1);

  // Links that climb in a circle end in 9 instead of never returning.
  row(open).lParentMenuId = row(recent).lMenuId;
  EXPECT_EQ(ErrorOf([&] { control.UltimateParent(u"atxt"); }).Number(),
            ole::kErrSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { control.HierarchyPath(u"atxt", 1, u"/"); }).Number(),
            ole::kErrSubscriptOutOfRange);
}

TEST_F(HierarchyTest, UnknownKeysRaise9WithTheControlsSource) {
  LongArray path;
  const std::vector<std::function<void()>> calls = {
      [&] { control.PositionInMenu(u"nope"); },
      [&] { control.NextSibling(Long{0}); },
      [&] { control.SiblingCount(Long{12}); },
      [&] { control.HasChildren(u"nope"); },
      [&] { control.FirstChild(u"nope"); },
      [&] { control.Parent(u"nope"); },
      [&] { control.UltimateParent(u"nope"); },
      [&] { control.GetHierarchyForIndexPosition(u"nope", path); },
      [&] { control.HierarchyPath(u"nope", 1, u"/"); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    const ole::AutomationError e = ErrorOf(calls[i]);
    EXPECT_EQ(e.Number(), ole::kErrSubscriptOutOfRange);
    EXPECT_EQ(e.Source(), kSource);
  }
}

}  // namespace
}  // namespace qelvra::test
