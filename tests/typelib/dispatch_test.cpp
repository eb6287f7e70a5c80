// The control driven only through late-bound calls, by name and by dispatch identifier, with
// the host's argument conversions, defaults, missing arguments and errors; and its events
// delivered late-bound to a host object, with what the handler leaves written back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/typelib/event_dispatch.h"
#include "qelvra10/typelib/vur_idav_dispatch.h"
#include "testhost/app/control_site.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
using namespace qelvra::typelib;  // the names under test, as their own code uses them
namespace {

using ole::CallType;
using ole::Variant;

// Fixture that gives each test its own control, a late-bound wrapper around it and a real window
// with a menu bar. Tests act through the wrapper and then check results either through it again or
// by reading the control and the platform menu directly, so a mistake in the wrapper cannot hide
// itself.
class DispatchTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    form_ = testhost::CreateTestWindow({.menuBar = true});
  }
  // The control goes first, while the window it may be attached to still exists. The wrapper was
  // built on the control but does not own it, so nothing may be called through dispatch_ after the
  // reset.
  void TearDown() override {
    control_.reset();
    testhost::DestroyWindow(form_);
    DesktopTest::TearDown();
  }

  // The arguments are taken by value, so anything the member writes back lands in this copy and is
  // lost. Tests that check write-back call Invoke with a vector of their own.
  Variant Call(std::u16string_view name, std::vector<Variant> args = {}) {
    return dispatch_->Invoke(name, CallType::Method, args);
  }
  Variant Get(std::u16string_view name, std::vector<Variant> args = {}) {
    return dispatch_->Invoke(name, CallType::Get, args);
  }
  // The last element is the value to assign; elements before it are the property's own arguments,
  // such as the key of a row.
  void Let(std::u16string_view name, std::vector<Variant> argsThenValue) {
    dispatch_->Invoke(name, CallType::Let, argsThenValue);
  }
  // The error number the call raised, 0 when it raised none.
  static Long ErrorOf(const std::function<void()>& call) {
    // Only automation errors become a number. Any other exception passes through and fails the
    // test.
    try {
      call();
    } catch (const ole::AutomationError& e) {
      return e.Number();
    }
    return 0;
  }
  // Reads the stored row past the dispatch layer. Rows count from 1, matching the indexes AddItem
  // returns.
  const tMenuItem& Row(Long index) const { return Internals(*control_).Model().m_tItems(index); }

  HWND form_ = 0;
  // Declared before dispatch_, whose initializer dereferences it.
  std::unique_ptr<VurIdav> control_ = std::make_unique<VurIdav>();
  std::shared_ptr<VurIdavDispatch> dispatch_ = std::make_shared<VurIdavDispatch>(*control_);
};

TEST_F(DispatchTest, AFullRoadThroughLateBoundCallsOnly) {
  Let(u"FormHandle", {Variant(Long{form_})});
  EXPECT_EQ(Get(u"formhandle"), Variant(Long{form_}));

  // Optional arguments left out take their defaults; given ones are converted.
  EXPECT_EQ(Call(u"AddItem", {u"&File", u"file"}), Variant(Long{1}));
  // The positions are caption, key, help text, item data, parent, icon index, checked and enabled.
  // Here the parent is the text "1", which has to convert to row 1.
  EXPECT_EQ(Call(u"additem", {u"&Open", u"open", u"Opens a file", Integer{7}, u"1"}),
            Variant(Long{2}));
  // Missing keeps a place in the list, so the values after it still reach the parent, icon,
  // checked and enabled parameters.
  EXPECT_EQ(Call(u"ADDITEM", {u"&Save", Variant::Missing(), Variant::Missing(), Variant::Missing(),
                              Long{1}, 2.5, u"True", false}),
            Variant(Long{3}));
  // Row 1 was given only a caption and a key, so its icon index and enabled state are the
  // defaults.
  EXPECT_EQ(Row(1).lIconIndex, -1);
  EXPECT_TRUE(Row(1).bEnabled);
  EXPECT_EQ(Row(2).sHelpText, u"Opens a file");
  EXPECT_EQ(Row(2).lItemData, 7);
  EXPECT_EQ(Row(3).lIconIndex, 2) << "2.5 rounds to even";
  EXPECT_TRUE(Row(3).bChecked);
  EXPECT_FALSE(Row(3).bEnabled);
  // Three rows but one item on the menu bar: rows 2 and 3 have row 1 as parent and so sit in its
  // submenu.
  EXPECT_EQ(GetMenuItemCount(GetMenu(form_)), 1);

  // The same members by dispatch identifier.
  std::vector<Variant> none;
  EXPECT_EQ(dispatch_->InvokeById(dispidCount, CallType::Get, none), Variant(Integer{3}));
  std::vector<Variant> key = {u"open"};
  EXPECT_EQ(dispatch_->InvokeById(dispidMenuIndex, CallType::Get, key), Variant(Long{2}));
  EXPECT_EQ(Get(u"MenuExists", {u"nothing"}), Variant(false));
  // Numeric text serves as an index, so "2" finds row 2 although no row has that key.
  EXPECT_EQ(Get(u"IDForIndex", {u"2"}), Variant(Row(2).lMenuId));

  // Properties with arguments: the new value comes last.
  Let(u"MenuTag", {u"open", u"tagged"});
  // Written by key and read by index, which shows both ways of naming a row reach the same one.
  EXPECT_EQ(Get(u"MenuTag", {Long{2}}), Variant(u"tagged"));
  // Row 3 was added without a key. This gives it one, and the MenuDefault and RemoveItem calls
  // below depend on it.
  Let(u"MenuKey", {u"3", u"save"});
  EXPECT_EQ(Get(u"MenuKey", {Long{3}}), Variant(u"save"));
  Let(u"MenuDefault", {u"save", Long{1}});
  EXPECT_EQ(Get(u"MenuDefault", {u"save"}), Variant(true));

  // ReplaceItem tells a left-out argument from a given one: only the given fields change.
  EXPECT_EQ(Call(u"ReplaceItem", {u"open", u"Op&en again"}), Variant(Long{0}));
  EXPECT_EQ(Row(2).sCaption, u"Op&en again");
  EXPECT_EQ(Row(2).sHelpText, u"Opens a file");
  EXPECT_EQ(Row(2).lItemData, 7);
  // Caption and help text are marked missing to reach the fourth position, item data, where "9"
  // becomes 9.
  Call(u"ReplaceItem", {Long{2}, Variant::Missing(), Variant::Missing(), u"9"});
  EXPECT_EQ(Row(2).sCaption, u"Op&en again");
  EXPECT_EQ(Row(2).lItemData, 9);

  // Appearance properties, with the host's conversions on the way in.
  Let(u"HighlightStyle", {Integer{2}});
  EXPECT_EQ(Get(u"HighlightStyle"), Variant(Long{2}));
  Let(u"HighlightColor", {u"255"});
  EXPECT_EQ(Get(u"HighlightColor"), Variant(Long{255}));
  Let(u"HighlightColor", {u"&HFFFF"});  // a colour, not the Integer -1 of its four digits
  EXPECT_EQ(Get(u"HighlightColor"), Variant(Long{65535}));
  Let(u"ShadowXPHighlight", {Long{0}});
  EXPECT_EQ(Get(u"ShadowXPHighlight"), Variant(false));
  Let(u"TickIconIndex", {3.0});
  EXPECT_EQ(Get(u"TickIconIndex"), Variant(Long{3}));
  Let(u"HighlightStyle", {Long{3}});
  EXPECT_EQ(Get(u"HighlightStyle"), Variant(Long{3}));
  EXPECT_EQ(Get(u"ColorMode"), Variant(Long{0})) << "follows the system by default";
  Let(u"ColorMode", {u"2"});
  EXPECT_EQ(Get(u"ColorMode"), Variant(Long{2}));
  // Zero beforehand, so the value read after the assignment can only have come from it.
  EXPECT_EQ(control_->HighlightForeColor(), 0);
  Let(u"HighlightForeColor", {Long{0x00FF00}});
  EXPECT_EQ(control_->HighlightForeColor(), 0x00FF00);

  Call(u"RemoveItem", {u"save"});
  EXPECT_EQ(Get(u"Count"), Variant(Integer{2}));
  Call(u"Clear");
  EXPECT_EQ(Get(u"Count"), Variant(Integer{0}));
  EXPECT_EQ(GetMenuItemCount(GetMenu(form_)), 1) << "Clear leaves the platform menus alone";
}

TEST_F(DispatchTest, ErrorsReachTheCallerWithTheHostsNumbers) {
  // One row exists, so index 5 is past the end of a table that is not empty, and the final count
  // has something to be compared with.
  Call(u"AddItem", {u"Only"});
  struct Case {
    const char* what;
    // The call is stored rather than made here, so that it runs inside ErrorOf, where its error is
    // caught.
    std::function<void()> call;
    Long error;
  };
  // Too few arguments give 449 and too many give 450. In the MenuTag case the single argument
  // counts as the new value, which leaves the key missing. In the last two AddItem cases the bad
  // value sits in the item data position: "abc" is no number, and 3e10 exceeds the largest Long,
  // 2147483647.
  const Case cases[] = {
      {"a key that matches no row", [&] { Get(u"MenuIndex", {u"nope"}); }, 9},
      {"an index past the table", [&] { Get(u"MenuKey", {Long{5}}); }, 9},
      {"a name the control lacks", [&] { Call(u"NoSuchMember"); }, 438},
      {"an identifier no member has",
       [&] {
         std::vector<Variant> none;
         dispatch_->InvokeById(0x12345, CallType::Method, none);
       },
       438},
      {"assigning a read-only property", [&] { Let(u"Count", {Long{1}}); }, 438},
      {"reading a property that has no get", [&] { Get(u"ImageList"); }, 438},
      {"no arguments for a required one", [&] { Call(u"AddItem"); }, 449},
      {"a required argument left out", [&] { Call(u"AddItem", {Variant::Missing()}); }, 449},
      {"a property's own argument left out", [&] { Let(u"MenuTag", {u"x"}); }, 449},
      {"more arguments than the member takes", [&] { Call(u"Clear", {Long{1}}); }, 450},
      {"text where a number goes",
       [&] {
         Call(u"AddItem", {u"x", u"", u"", u"abc"});
       },
       13},
      {"a number too large for a Long",
       [&] {
         Call(u"AddItem", {u"x", u"", u"", 3e10});
       },
       6},
      {"a number where an object goes", [&] { Let(u"BackgroundPicture", {Long{1}}); }, 13},
      {"a number where a position path goes", [&] { Get(u"IndexForMenuHierarchy", {Long{1}}); },
       13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
  }
  // Several failing calls are AddItem with a usable caption, so arguments have to be converted
  // before the row is added.
  EXPECT_EQ(control_->Count(), 1) << "no failed call added a row";
}

// Colours are unsigned on the platform: every value from the lowest Long up to 0xFFFFFFFF is
// taken and kept as its 32 bits, also when it comes as a Double; beyond that is an overflow.
TEST_F(DispatchTest, ColourPropertiesTakeEveryThirtyTwoBitValue) {
  struct Case {
    Variant value;
    Long stored;
  };
  // For example, 2147483653 is 2^31 + 5, or 0x80000005, which as a Long is negative; 4294967295
  // has all 32 bits set and so reads back as -1. The last case rounds to 2147483648, which is
  // 0x80000000. It must stay last, because the check after the loops expects its value.
  const std::vector<Case> cases = {
      {Variant(2147483653.0), static_cast<Long>(0x80000005u)},  // a system colour as a Double
      {Variant(4294967295.0), -1},
      {Variant(static_cast<Long>(0x80000012u)), static_cast<Long>(0x80000012u)},
      {Variant(-2147483648.0), static_cast<Long>(0x80000000u)},
      {Variant(u"4294967294"), -2},
      {Variant(2147483647.5), static_cast<Long>(0x80000000u)},  // halves to even, then bits
  };
  for (const std::u16string_view name : {u"HighlightColor", u"LineColor", u"ShadowColor",
                                         u"ForeColor", u"HighlightForeColor", u"BorderColor"}) {
    for (const Case& c : cases) {
      Let(name, {c.value});
      EXPECT_EQ(Get(name), Variant(c.stored)) << ole::ToUtf8(name) << " " << c.stored;
    }
    // 2^32 is the first whole number above the accepted range, and the next line tries the first
    // one below it, -2^31 - 1.
    EXPECT_EQ(ErrorOf([&] { Let(name, {4294967296.0}); }), 6) << ole::ToUtf8(name);
    EXPECT_EQ(ErrorOf([&] { Let(name, {-2147483649.0}); }), 6) << ole::ToUtf8(name);
  }
  EXPECT_EQ(control_->HighlightColor(), static_cast<Long>(0x80000000u))
      << "the refused values changed nothing";
}

// The item queries, the hierarchy and the system menu, late-bound: property lets with the key
// first and the value last, a position path written back into the caller's array, a ParamArray.
TEST_F(DispatchTest, QueriesHierarchyAndSystemMenuReachTheControlLateBound) {
  // The form is attached before the rows are added, so the items are built into its real menu,
  // which the popup handle below needs.
  Let(u"FormHandle", {Variant(Long{form_})});
  Call(u"AddItem", {u"&File", u"file"});
  Call(u"AddItem", {u"&Open", u"open", u"", Long{0}, Long{1}});
  Call(u"AddItem", {u"&Save", u"save", u"", Long{0}, Long{1}});

  Let(u"Caption", {u"save", u"Save &As..."});
  EXPECT_EQ(Get(u"caption", {Long{3}}), Variant(u"Save &As..."));
  Let(u"Enabled", {u"open", false});
  EXPECT_EQ(Get(u"Enabled", {u"open"}), Variant(false));
  // This row has children, so it must own a popup menu with a nonzero handle.
  EXPECT_NE(Get(u"hPopupMenu", {u"file"}), Variant(Long{0}));
  EXPECT_EQ(Get(u"Parent", {u"save"}), Variant(Long{1}));
  EXPECT_EQ(Get(u"NextSibling", {u"open"}), Variant(Long{3}));

  // The array starts empty and is filled by the call. The test keeps the vector itself because the
  // path comes back in its second element.
  std::vector<Variant> path = {u"save", Variant(ole::LongArray{1, {}})};
  dispatch_->Invoke(u"GetHierarchyForIndexPosition", CallType::Method, path);
  ASSERT_NE(path[1].AsLongArray(), nullptr);
  // "save" is the second item under the first top-level item, hence 1, 2. The next two calls go
  // the other way, from the path to row 3, once as an array and once as loose arguments.
  EXPECT_EQ(path[1].AsLongArray()->items, (std::vector<Long>{1, 2}));
  EXPECT_EQ(Get(u"IndexForMenuHierarchy", {path[1]}), Variant(Long{3}));
  EXPECT_EQ(Get(u"IndexForMenuHierarchyParamArray", {Long{1}, u"2"}), Variant(Long{3}));
  EXPECT_EQ(Get(u"HierarchyPath", {u"save", Long{1}, u" > "}), Variant(u"&File > Save &As..."));

  // The starting length is the platform's business, so later counts are compared with this one and
  // not with a fixed number.
  const Variant count = Get(u"SystemMenuCount");
  EXPECT_EQ(Call(u"SystemMenuAppendItem", {u"-"}), Variant(Long{8192}));
  EXPECT_EQ(Get(u"SystemMenuCount"), Variant(ole::CLng(count) + 1));
  Call(u"SystemMenuRestore");
  EXPECT_EQ(Get(u"SystemMenuCount"), count);
  // An item without a submenu shows nothing, whatever the target.
  EXPECT_EQ(Call(u"ShowPopupMenu",
                 {Variant(std::shared_ptr<ole::IDispatchObject>{}), u"open", 1500.0f, 750.0f}),
            Variant(Long{0}));
}

TEST_F(DispatchTest, GetVersionWritesItsThreeLongsBackIntoTheCallersVariants) {
  // The version numbers come from the site, so one must be set before the call.
  control_->SetSite(std::make_shared<testhost::ControlSite>());
  // An Integer, a text and an empty value all have to pass as Longs on the way in; each is then
  // replaced by a Long.
  std::vector<Variant> args = {Integer{7}, u"8", Variant()};
  EXPECT_EQ(dispatch_->Invoke(u"getversion", CallType::Method, args), Variant());
  EXPECT_EQ(args, (std::vector<Variant>{Long{1}, Long{0}, Long{49}}));
}

// Needs no control or window: it checks only how arguments are matched to a member's description.
TEST(DispatchArguments, ByReferenceArgumentsAreWrittenBackAndParamArraysGathered) {
  // A member with by-reference Longs and one with a ParamArray, as the library lists them.
  const Interface& iface = *FindInterface(kVurIdavInterface);
  const Function& version = *FindFunction(iface, dispidGetVersion, InvokeKind::Method);
  std::vector<int> from;
  const std::vector<Variant> given = {Integer{1}, u"2", Variant::Missing()};
  // The lambda is called on the spot and yields the error number, or 0 if nothing was raised. A
  // placeholder does not satisfy a required argument, even when the count is right.
  EXPECT_EQ(ole::kErrArgumentNotOptional, [&] {
    try {
      PrepareArguments(version, given, from);
    } catch (const ole::AutomationError& e) {
      return e.Number();
    }
    return Long{0};
  }());
  const std::vector<Variant> three = {Integer{1}, u"2", 3.0};
  const std::vector<Variant> converted = PrepareArguments(version, three, from);
  EXPECT_EQ(converted, (std::vector<Variant>{Long{1}, Long{2}, Long{3}}));
  // Holds the caller's position for each prepared argument, which is what a write-back needs to
  // find its target.
  EXPECT_EQ(from, (std::vector<int>{0, 1, 2}));

  const Function& path =
      *FindFunction(iface, dispidIndexForMenuHierarchyParamArray, InvokeKind::PropertyGet);
  // In a ParamArray a missing element is legal and the elements are not converted: the three
  // values arrive unchanged, "2" still as text, inside one array argument.
  const std::vector<Variant> positions = {Long{1}, u"2", Variant::Missing()};
  const std::vector<Variant> gathered = PrepareArguments(path, positions, from);
  ASSERT_EQ(gathered.size(), 1u);
  ASSERT_NE(gathered[0].AsVariantArray(), nullptr);
  EXPECT_EQ(gathered[0].AsVariantArray()->items, positions);
}

// A host object with handlers for some of the control's events.
class HostHandlers : public ole::DispatchObject {
 public:
  // The handlers capture this, so the object must stay where it was built; the tests hold it
  // through a shared_ptr.
  HostHandlers() : DispatchObject(u"Form") {
    DefineMethod(u"click", [this](std::span<Variant> a) {
      clicks.push_back(ole::CLng(a[0]));
      // RaiseClick takes a plain number, so this value has no variable to return to; the handler
      // may still write it.
      a[0] = Long{99};
      return Variant();
    });
    DefineMethod(u"ItemHighlight", [](std::span<Variant> a) {
      a[1] = Long{0};  // the host disables the highlighted item
      return Variant();
    });
    // The replies deliberately mix types: "4" and an Integer 12 go to Long variables, so they must
    // be converted when written back.
    DefineMethod(u"RequestNewMenuDetails", [](std::span<Variant> a) {
      a[0] = std::u16string(ole::CStr(a[0]) + u" (new)");
      a[1] = u"picked";
      a[2] = u"4";
      a[3] = Integer{12};
      a[4] = u"help";
      a[5] = u"tag";
      return Variant();
    });
    DefineMethod(u"WinIniChange", [](std::span<Variant>) -> Variant { ole::Raise(5); });
  }
  std::vector<Long> clicks;
};

TEST(DispatchEvents, HandlersRunByNameAndWhatTheyLeaveIsWrittenBack) {
  auto host = std::make_shared<HostHandlers>();
  DispatchEventSink sink(host);
  ControlEvents events;
  // The sink is passed as a bare pointer, so it has to outlive its use by events; being declared
  // first, it is destroyed later.
  events.SetSink(&sink);

  events.RaiseClick(3);
  EXPECT_EQ(host->clicks, std::vector<Long>{3});

  bool enabled = true;
  events.RaiseItemHighlight(2, enabled, false);
  EXPECT_FALSE(enabled) << "ItemHighlight's bEnabled is the row's own field";

  std::u16string caption = u"Extra", key, help = u"previous help", tag;
  Long icon = -1, data = 0;
  events.RaiseRequestNewMenuDetails(caption, key, icon, data, help, tag);
  EXPECT_EQ(caption, u"Extra (new)");
  EXPECT_EQ(key, u"picked");
  EXPECT_EQ(icon, 4);
  EXPECT_EQ(data, 12);
  EXPECT_EQ(help, u"help");
  EXPECT_EQ(tag, u"tag");

  // Events the host has no handler for are skipped; a handler's own error reaches the raiser.
  EXPECT_NO_THROW(events.RaiseMenuExit());
  EXPECT_NO_THROW(events.RaiseInitPopupMenu(1));
  EXPECT_THROW(events.RaiseWinIniChange(), ole::AutomationError);
}

// Follows one command the whole way: window message, owner message hook, control, sink, host
// handler.
TEST_F(DispatchTest, AMenuCommandReachesTheHostsHandlerLateBound) {
  auto host = std::make_shared<HostHandlers>();
  DispatchEventSink sink(host);
  control_->SetEventSink(&sink);
  Let(u"FormHandle", {Variant(Long{form_})});
  Internals(*control_).Messages().AttachOwnerMessages(form_);
  Call(u"AddItem", {u"&File"});
  Call(u"AddItem", {u"E&xit", u"exit", u"", Long{0}, Long{1}});

  // The message carries the platform's menu identifier, while the handler receives the row index,
  // 2. SendMessage returns only after the message is handled, so the click can be checked at once.
  SendMessage(form_, WM_COMMAND, static_cast<WPARAM>(ole::CLng(Get(u"IDForIndex", {u"exit"}))), 0);
  EXPECT_EQ(host->clicks, std::vector<Long>{2});

  // The control lives until TearDown, but sink and host are locals, so the hook and the sink
  // pointer are removed before they go.
  Internals(*control_).Messages().DetachOwnerMessages();
  control_->SetEventSink(nullptr);
}

}  // namespace
}  // namespace qelvra::test
