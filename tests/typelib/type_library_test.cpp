// The published description: every member the control publishes is there under its dispatch
// identifier, names resolve both ways without regard to case, the enumerations hold their
// values in order, identities are distinct, and the IDL text matches the reviewed copy.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qelvra10/platform/variant.h"
#include "qelvra10/typelib/guids.h"
#include "qelvra10/typelib/idl_export.h"
#include "qelvra10/typelib/type_library.h"
#include "qelvra10/typelib/vur_idav_dispatch.h"
#include "tests/support/golden.h"

namespace qelvra::test {
using namespace qelvra::typelib;  // the names under test, as their own code uses them
namespace {

// Failure messages go to narrow streams, which don't print UTF-16 text, so the tests pass each
// name through here before streaming it.
std::string U8(std::u16string_view s) {
  return ole::ToUtf8(s);
}

// Looks an interface up by its published name. The result is a reference and can't report "not
// found", so the name must be one the library holds. A misspelt name is reported with its text.
const Interface& Iface(std::u16string_view name) {
  const Interface* i = FindInterface(name);
  EXPECT_NE(i, nullptr) << U8(name);
  return *i;
}

TEST(TypeLibrary, NamesAndDispatchIdentifiersResolveBothWays) {
  // One lookup to try in both directions. The interface is part of the case because identifiers
  // are unique only within an interface: 0x68030000 is FormHandle on _VurIdav and CurrentMessage
  // on _GSubclass.
  struct Case {
    std::u16string_view iface;
    std::u16string_view asWritten;  // as a host might spell it
    // The spelling the library stores. The reverse lookup must return exactly this, whatever case
    // the host used.
    std::u16string_view published;
    Long dispid;
  };
  const Case cases[] = {
      {u"_VurIdav", u"menuexists", u"MenuExists", 0x6803001F},
      {u"_VurIdav", u"COUNT", u"Count", 0x68030004},
      {u"_VurIdav", u"AddItem", u"AddItem", 0x6003004A},
      {u"_VurIdav", u"replaceitem", u"ReplaceItem", 0x6003004B},
      {u"_VurIdav", u"hpopupmenu", u"hPopupMenu", 0x68030010},
      {u"_VurIdav", u"IndexForMenuHierarchyParamArray", u"IndexForMenuHierarchyParamArray",
       0x68030008},
      {u"_VurIdav", u"GetVersion", u"GetVersion", 0x6003002D},
      {u"_VurIdav", u"subclassmenu", u"SubClassMenu", 0x60030056},
      {u"_VurIdav", u"CheckForNewItems", u"CheckForNewItems", 0x60030057},
      {u"_VurIdav", u"BackgroundPicture", u"BackgroundPicture", 0x68030021},
      {u"_VurIdav", u"tickiconindex", u"TickIconIndex", 0x6803001A},
      {u"_VurIdav", u"FormHandle", u"FormHandle", 0x68030000},
      {u"__VurIdav", u"click", u"Click", 1},
      {u"__VurIdav", u"RequestNewMenuDetails", u"RequestNewMenuDetails", 9},
      {u"_GSubclass", u"attachmessage", u"AttachMessage", 0x60030001},
      {u"_GSubclass", u"CurrentMessage", u"CurrentMessage", 0x68030000},
      {u"_ISubclass", u"msgresponse", u"MsgResponse", 0x40030000},
      {u"_ISubclass", u"WindowProc", u"WindowProc", 0x60030000},
  };
  for (const Case& c : cases) {
    // Both checks below run in a loop, so the trace adds the name being tried to any failure they
    // report.
    SCOPED_TRACE(U8(c.asWritten));
    // Name to identifier ignores case: "menuexists" must find 0x6803001F just as "MenuExists"
    // would.
    EXPECT_EQ(DispIdOfName(Iface(c.iface), c.asWritten), c.dispid);
    // Identifier to name takes no spelling from the host, so 0x6803001F must give "MenuExists"
    // with its capitals.
    EXPECT_EQ(NameOfDispId(Iface(c.iface), c.dispid), c.published);
  }
  // The same two lookups through the control's dispatch class, which is given no interface name.
  // They are checked against the named constants, so these and the published table can't drift
  // apart for the members tried.
  EXPECT_EQ(VurIdavDispatch::GetIDOfName(u"hierarchypath"), dispidHierarchyPath);
  EXPECT_EQ(VurIdavDispatch::NameOfDispId(dispidMenuIndex), u"MenuIndex");
  // One letter too many must fail: a name matches as a whole, never by its beginning. The empty
  // name is unknown too, not a match for the first entry.
  EXPECT_EQ(VurIdavDispatch::GetIDOfName(u"MenuIndexx"), DISPID_UNKNOWN);
  EXPECT_EQ(VurIdavDispatch::GetIDOfName(u""), DISPID_UNKNOWN);
  // An identifier that nobody published gives an empty name, which is how callers of the reverse
  // lookup tell that it failed.
  EXPECT_TRUE(VurIdavDispatch::NameOfDispId(0x12345).empty());
}

TEST(TypeLibrary, TheControlPublishesEveryMemberOnceWithOneIdentifierPerName) {
  const std::vector<std::u16string_view> members = {u"MenuExists",
                                                    u"MenuIndex",
                                                    u"MenuKey",
                                                    u"MenuTag",
                                                    u"MenuDefault",
                                                    u"IDForIndex",
                                                    u"Count",
                                                    u"AddItem",
                                                    u"InsertItem",
                                                    u"EnsureMenuSeparators",
                                                    u"ReplaceItem",
                                                    u"RemoveItem",
                                                    u"ClearSubMenusOfItem",
                                                    u"Clear",
                                                    u"Caption",
                                                    u"Enabled",
                                                    u"Checked",
                                                    u"HelpText",
                                                    u"ItemIcon",
                                                    u"ItemData",
                                                    u"hPopupMenu",
                                                    u"PositionInMenu",
                                                    u"NextSibling",
                                                    u"SiblingCount",
                                                    u"HasChildren",
                                                    u"FirstChild",
                                                    u"Parent",
                                                    u"UltimateParent",
                                                    u"IndexForMenuHierarchyParamArray",
                                                    u"IndexForMenuHierarchy",
                                                    u"GetHierarchyForIndexPosition",
                                                    u"HierarchyPath",
                                                    u"ShowPopupMenu",
                                                    u"MenuItemsPerScreen",
                                                    u"SystemMenuCaption",
                                                    u"SystemMenuCount",
                                                    u"SystemMenuRemoveItem",
                                                    u"SystemMenuAppendItem",
                                                    u"SystemMenuRestore",
                                                    u"GetVersion",
                                                    u"SubClassMenu",
                                                    u"UnsubclassMenu",
                                                    u"CheckForNewItems",
                                                    u"ImageList",
                                                    u"BackgroundPicture",
                                                    u"ClearBackgroundPicture",
                                                    u"HighlightStyle",
                                                    u"ShadowXPHighlight",
                                                    u"ShadowXPHighlightTopMenu",
                                                    u"HighlightColor",
                                                    u"LineColor",
                                                    u"ShadowColor",
                                                    u"ForeColor",
                                                    u"HighlightForeColor",
                                                    u"BorderColor",
                                                    u"HighlightCheckedItems",
                                                    u"TickIconIndex",
                                                    u"FormHandle",
                                                    u"ColorMode",
                                                    u"AddImageList"};
  const Interface& iface = Iface(kVurIdavInterface);
  std::set<std::u16string_view> published;
  std::set<std::pair<Long, InvokeKind>> entries;
  for (const Function& f : iface.functions) {
    published.insert(f.name);
    EXPECT_TRUE(entries.insert({f.dispid, f.kind}).second) << "twice: " << U8(f.name);
    // One identifier per name, and one name per identifier.
    EXPECT_EQ(DispIdOfName(iface, f.name), f.dispid) << U8(f.name);
    EXPECT_EQ(NameOfDispId(iface, f.dispid), f.name);
    if (f.kind == InvokeKind::PropertyLet || f.kind == InvokeKind::PropertySet) {
      EXPECT_EQ(f.result.kind, TypeKind::Void) << U8(f.name);
      const Function* get = FindFunction(iface, f.dispid, InvokeKind::PropertyGet);
      if (get != nullptr) {
        EXPECT_EQ(f.params.size(), get->params.size() + 1) << U8(f.name);
      }
    }
  }
  EXPECT_EQ(published, std::set<std::u16string_view>(members.begin(), members.end()));
}

TEST(TypeLibrary, TheEventInterfaceHasNineEventsWithEveryArgumentByReference) {
  const Interface& events = Iface(kVurIdavEventsInterface);
  EXPECT_TRUE(events.dispinterface);
  // This stops the test on a wrong count, because the code below indexes entries 0 to 8 directly.
  ASSERT_EQ(events.functions.size(), 9u);
  const std::u16string_view order[] = {u"Click",
                                       u"SystemMenuClick",
                                       u"ItemHighlight",
                                       u"SystemMenuItemHighlight",
                                       u"MenuExit",
                                       u"InitPopupMenu",
                                       u"WinIniChange",
                                       u"NewMDIMenu",
                                       u"RequestNewMenuDetails"};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(events.functions[i].name, order[i]);
    // Events are numbered from 1 in table order: Click at index 0 has identifier 1, and
    // RequestNewMenuDetails at index 8 has 9. Inserting an event in the middle would renumber
    // those after it and break hosts already compiled.
    EXPECT_EQ(events.functions[i].dispid, static_cast<Long>(i + 1));
    // By-reference arguments let a handler write a value back to the control. An event without
    // arguments passes with nothing to check.
    for (const Param& p : events.functions[i].params) EXPECT_TRUE(p.byRef) << U8(p.name);
  }
  // Index 8 is RequestNewMenuDetails, the last name in the order above.
  EXPECT_EQ(events.functions[8].params.size(), 6u);
}

TEST(TypeLibrary, EnumerationsHoldTheirMembersInOrder) {
  using Members = std::vector<std::pair<std::u16string_view, Long>>;
  const std::pair<std::u16string_view, Members> expected[] = {
      {u"EMsgResponse", {{u"emrConsume", 0}, {u"emrPostProcess", 1}, {u"emrPreprocess", 2}}},
      {u"CSPHighlightStyleConstants",
       {{u"cspHighlightStandard", 0},
        {u"cspHighlightButton", 1},
        {u"cspHighlightXP", 2},
        {u"cspHighlightNative", 3}}},
      {u"CSPShowPopupMenuConstants",
       {{u"TPM_CENTERALIGN", 4},
        {u"TPM_LEFTALIGN", 0},
        {u"TPM_LEFTBUTTON", 0},
        {u"TPM_RIGHTALIGN", 8},
        {u"TPM_RIGHTBUTTON", 2},
        {u"TPM_HORIZONTAL", 0},
        {u"TPM_VERTICAL", 64},
        {u"TPM_RECURSE", 1},
        {u"TPM_HORPOSANIMATION", 1024},
        {u"TPM_HORNEGANIMATION", 2048},
        {u"TPM_VERPOSANIMATION", 4096},
        {u"TPM_VERNEGANIMATION", 8192},
        {u"TPM_NOANIMATION", 16384}}},
      {u"CSPPMENUSysCommandConstants",
       {{u"SC_RESTORE", 61728},
        {u"SC_MOVE", 61456},
        {u"SC_SIZE", 61440},
        {u"SC_MAXIMIZE", 61488},
        {u"SC_MINIMIZE", 61472},
        {u"SC_CLOSE", 61536},
        {u"SC_ARRANGE", 61712},
        {u"SC_HOTKEY", 61776},
        {u"SC_HSCROLL", 61568},
        {u"SC_KEYMENU", 61696},
        {u"SC_MANAGER_CONNECT", 1},
        {u"SC_MANAGER_CREATE_SERVICE", 2},
        {u"SC_MANAGER_ENUMERATE_SERVICE", 4},
        {u"SC_MANAGER_LOCK", 8},
        {u"SC_MANAGER_MODIFY_BOOT_CONFIG", 32},
        {u"SC_MANAGER_QUERY_LOCK_STATUS", 16},
        {u"SC_MOUSEMENU", 61584},
        {u"SC_NEXTWINDOW", 61504},
        {u"SC_PREVWINDOW", 61520},
        {u"SC_SCREENSAVE", 61760},
        {u"SC_TASKLIST", 61744},
        {u"SC_VSCROLL", 61552},
        {u"SC_ZOOM", 61488},
        {u"SC_ICON", 61472}}},
  };
  ASSERT_EQ(Library().enumerations.size(), std::size(expected));
  for (const auto& [name, members] : expected) {
    const Enumeration* e = FindEnumeration(name);
    ASSERT_NE(e, nullptr) << U8(name);
    Members actual;
    for (const auto& m : e->members) actual.emplace_back(m.name, m.value);
    EXPECT_EQ(actual, members) << U8(name);
  }
}

TEST(TypeLibrary, EveryIdentityIsAWellFormedGuidOfItsOwn) {
  const TypeLibrary& lib = Library();
  std::vector<std::u16string_view> guids = {lib.guid};
  for (const auto& e : lib.enumerations) guids.push_back(e.guid);
  for (const auto& i : lib.interfaces) guids.push_back(i.guid);
  for (const auto& c : lib.coclasses) guids.push_back(c.guid);
  // One library, four enumerations, four interfaces and three coclasses make twelve. A new type
  // must raise its term here.
  EXPECT_EQ(guids.size(), 1u + 4u + 4u + 3u);
  std::set<std::u16string> distinct;
  for (std::u16string_view g : guids) {
    SCOPED_TRACE(U8(g));
    // 32 hex digits, four hyphens and two braces make 38 characters. The test stops on any other
    // length, since the loop reads up to index 36.
    ASSERT_EQ(g.size(), 38u);
    EXPECT_EQ(g.front(), u'{');
    EXPECT_EQ(g.back(), u'}');
    for (std::size_t i = 1; i < 37; ++i) {
      const char16_t c = g[i];
      // With the brace at index 0, groups of 8, 4, 4, 4 and 12 digits put the hyphens at 9, 14, 19
      // and 24: the first group fills 1 to 8, the second 10 to 13.
      if (i == 9 || i == 14 || i == 19 || i == 24) {
        EXPECT_EQ(c, u'-');
      } else {
        // Only capital hex digits pass. The identities are compared as text below, so one GUID
        // written in two cases would otherwise count as two.
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << "at " << i;
      }
    }
    distinct.insert(std::u16string(g));
  }
  // A repeated identity is stored once in the set, so eleven distinct out of twelve would mean
  // that two types share one.
  EXPECT_EQ(distinct.size(), guids.size());
}

// Every entry the library publishes reaches the control: a host compiled against the type
// library never meets a member that this build does not serve.
TEST(TypeLibrary, EveryPublishedMemberIsBoundToTheControl) {
  std::string listing;
  // All unbound names are gathered before the check, one to a line, so a single failure shows the
  // whole list.
  for (const auto& u : UnboundMembers()) listing += "  " + U8(u) + "\n";
  EXPECT_TRUE(listing.empty()) << "not bound:\n" << listing;
}

TEST(TypeLibrary, IdlTextMatchesTheReviewedCopy) {
  ExpectTextMatchesGolden(ExportIdl(), "tests/typelib/qelvra10.idl");
}

}  // namespace
}  // namespace qelvra::test
