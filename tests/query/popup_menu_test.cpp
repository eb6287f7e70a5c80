// ShowPopupMenu and MenuItemsPerScreen: where the popup opens for targets with and without a
// scale mode or a window, what the tracking call is given, which row the choice reports, and
// real popups of the sample editor in the platform's menu loop, chosen by a scripted user.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_gdi.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/popup_driver.h"
#include "testhost/desktop/settings.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A host object with only the members a test gives it.
class Target : public ole::DispatchObject {
 public:
  Target() : DispatchObject(u"PictureBox") {}
  Target& ScaleMode(Long mode) {
    DefineProperty(u"ScaleMode", [mode](auto) { return ole::Variant(mode); });
    return *this;
  }
  // ScaleX and ScaleY multiply by a factor, or raise 5 for a factor of 0.
  Target& Scale(float xFactor, float yFactor) {
    const auto define = [this](const char16_t* name, float factor) {
      DefineMethod(name, [factor](std::span<ole::Variant> args) {
        if (factor == 0) ole::Raise(ole::kErrInvalidProcedureCall);
        return ole::Variant(ole::CSng(args[0]) * factor);
      });
    };
    define(u"ScaleX", xFactor);
    define(u"ScaleY", yFactor);
    return *this;
  }
  Target& Hwnd(HWND hwnd) {
    DefineProperty(u"hwnd", [hwnd](auto) { return ole::Variant(hwnd); });
    return *this;
  }
};

// What TrackPopupMenu was given.
struct TrackCall {
  HMENU menu;
  UINT flags;
  POINT at;
  HWND owner;
};

// A control on a form with a context menu "ctx" (Open, Print, Delete), and TrackPopupMenu
// answered by a stand-in user who chooses the ID `answer` without a menu loop.
class ShowPopupMenuTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // A hidden menu control gives the form a menu bar for the control's items.
    form = testhost::HostForm::Create(
        {.rect = RECT{100, 50, 500, 350},
         .menus = {{.name = u"mnuHidden", .caption = u"Hidden", .visible = false}}});
    site->SetParent(form);
    control.SetSite(site);
    control.SetFormHandle(form->hwnd());
    control.SetEventSink(&log);
    ctx = control.AddItem(u"Context", u"ctx");
    control.AddItem(u"&Open", u"open", u"", 0, ctx);
    control.AddItem(u"&Print", u"print", u"", 0, ctx);
    control.AddItem(u"&Delete", u"delete", u"", 0, ctx);
    previous =
        testhost::SetPopupMenuDriver([this](HMENU m, UINT f, int x, int y, HWND w, const RECT*) {
          calls.push_back({m, f, POINT{x, y}, w});
          return answer;
        });
  }
  void TearDown() override {
    testhost::SetPopupMenuDriver(previous);
    control.SetEventSink(nullptr);
    control.UserControl_Terminate();
    site->SetParent(nullptr);
    form.reset();
    DesktopTest::TearDown();
  }
  POINT ClientOrigin(HWND hwnd) const {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return origin;
  }
  Long Id(const char16_t* key) { return control.IDForIndex(ole::Variant(key)); }

  std::shared_ptr<testhost::HostForm> form;
  std::shared_ptr<testhost::ControlSite> site = std::make_shared<testhost::ControlSite>();
  VurIdav control;
  EventLog log;
  Long ctx = 0;
  Long answer = 0;
  std::vector<TrackCall> calls;
  testhost::PopupMenuDriver previous;
};

TEST_F(ShowPopupMenuTest, TracksTheItemsSubmenuOnTheOwnerWindowWithReturnCmdAdded) {
  auto other = testhost::HostForm::Create({.name = u"Other", .rect = RECT{300, 200, 600, 400}});
  control.ShowPopupMenu(other, ole::Variant(u"ctx"), 0, 0,
                        static_cast<Long>(CSPShowPopupMenuConstants::TPM_RIGHTALIGN));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].menu, control.hPopupMenu(ole::Variant(u"ctx")));
  EXPECT_EQ(calls[0].flags, 0x0108u);
  // The owner window serves the popup, not the target whose coordinates were given.
  EXPECT_EQ(calls[0].owner, form->hwnd());
  EXPECT_EQ(calls[0].at.x, ClientOrigin(other->hwnd()).x);
}

// Where the popup opens for (x, y) given to each kind of target, at 15 twips per pixel unless
// the case says otherwise. Rounding is half to even, \ truncates toward zero.
TEST_F(ShowPopupMenuTest, ConvertsThePointFromTheTargetsScaleAndClientArea) {
  const HWND win = form->hwnd();
  const POINT o = ClientOrigin(win);
  struct Case {
    const char* name;
    std::function<std::shared_ptr<ole::IDispatchObject>()> target;
    float x, y;
    POINT expected;
    std::optional<std::pair<float, float>> twipsPerPixel = std::nullopt;
  };
  const std::vector<Case> cases = {
      {"form in twips", [&] { return form; }, 1500, 750, {o.x + 100, o.y + 50}},
      {"form's own ScaleX rounds half to even",
       [&] {
         form->SetScaleMode(3);
         return form;
       },
       100.5f,
       101.5f,
       {o.x + 100, o.y + 102}},
      {"no ScaleMode: twips, rounded then truncated",
       [&] { return std::make_shared<Target>(std::move(Target().Hwnd(win))); },
       1507.5f,
       -20,
       {o.x + 100, o.y - 1}},
      {"no ScaleMode, twips per pixel rounded half to even",
       [&] { return std::make_shared<Target>(std::move(Target().Hwnd(win))); },
       1500,
       1500,
       {o.x + 125, o.y + 93},
       std::pair{12.5f, 15.5f}},
      {"a failing conversion leaves its coordinate 0",
       [&] {
         return std::make_shared<Target>(std::move(Target().ScaleMode(3).Scale(0, 2).Hwnd(win)));
       },
       40,
       30,
       {o.x + 0, o.y + 60}},
      {"no hwnd: the point is a screen point",
       [&] { return std::make_shared<Target>(std::move(Target().ScaleMode(3).Scale(1, 1))); },
       40,
       30,
       {40, 30}},
      {"an hwnd of no window: the point is a screen point",
       [&] {
         return std::make_shared<Target>(
             std::move(Target().ScaleMode(3).Scale(1, 1).Hwnd(0x7FFF0000)));
       },
       40,
       30,
       {40, 30}},
      {"no target at all: twips on the screen", [] { return nullptr; }, 1500, 750, {100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    form->SetScaleMode(1);
    const auto [tx, ty] = c.twipsPerPixel.value_or(std::pair{15.0f, 15.0f});
    site->SetTwipsPerPixel(tx, ty);
    EXPECT_EQ(control.ShowPopupMenu(c.target(), ole::Variant(u"ctx"), c.x, c.y), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at.x, c.expected.x);
    EXPECT_EQ(calls[0].at.y, c.expected.y);
  }
}

// The row reported for the ID the tracking call returns, found once the menu has closed.
TEST_F(ShowPopupMenuTest, ReportsTheFirstRowCarryingTheChosenIdOrNothing) {
  const Long open = control.MenuIndex(ole::Variant(u"open"));
  const Long print = control.MenuIndex(ole::Variant(u"print"));
  struct Case {
    const char* name;
    Long answer;
    Long result;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"chosen", Id(u"print"), print, {"Click " + std::to_string(print)}},
      {"dismissed", 0, 0, {}},
      {"an ID no row carries", 999, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.events.clear();
    answer = c.answer;
    EXPECT_EQ(control.ShowPopupMenu(form, ole::Variant(u"ctx"), 0, 0), c.result);
    EXPECT_EQ(log.events, c.events);
  }
  // Two rows carrying the chosen ID: one Click, for the lower index.
  Internals(control).Model().m_tItems(print).lMenuId = Id(u"open");
  log.events.clear();
  answer = Id(u"open");
  EXPECT_EQ(control.ShowPopupMenu(form, ole::Variant(u"ctx"), 0, 0), open);
  EXPECT_THAT(log.events, ElementsAre("Click " + std::to_string(open)));
}

TEST_F(ShowPopupMenuTest, AnItemWithoutSubmenuShowsNothingAndAnUnknownKeyRaises) {
  answer = Id(u"open");
  EXPECT_EQ(control.ShowPopupMenu(form, ole::Variant(u"open"), 0, 0), 0);
  try {
    control.ShowPopupMenu(form, ole::Variant(u"nope"), 0, 0);
    ADD_FAILURE() << "no error raised";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), ole::kErrSubscriptOutOfRange);
  }
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_THAT(log.events, IsEmpty());
}

TEST_F(ShowPopupMenuTest, AnErrorOfTheClickHandlerDoesNotReachTheCaller) {
  struct Raising : EventLog {
    void Click(Long&) override { ole::Raise(ole::kErrInvalidProcedureCall); }
  } raising;
  control.SetEventSink(&raising);
  answer = Id(u"delete");
  EXPECT_EQ(control.ShowPopupMenu(form, ole::Variant(u"ctx"), 0, 0),
            control.MenuIndex(ole::Variant(u"delete")));
}

TEST_F(ShowPopupMenuTest, MenuItemsPerScreenDividesTheWorkAreaOrTheScreenHeight) {
  struct Case {
    const char* name;
    std::optional<RECT> workArea;  // nullopt: the query fails
    float screenTwips = 0, twipsPerPixelY = 15;
    Long expected;
  };
  const std::vector<Case> cases = {
      {"work area 0 to 738", RECT{0, 0, 1024, 738}, 0, 15, 33},
      {"work area 30 to 768", RECT{0, 30, 1024, 768}, 0, 15, 33},
      {"no work area: the screen, 11520 twips at 15", std::nullopt, 11520, 15, 34},
      {"no work area: 12.5 twips per pixel round to 12", std::nullopt, 11520, 12.5f, 43},
  };
  Internals(control).Render().m_lItemHeight = 22;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.workArea) testhost::SetWorkArea(*c.workArea);
    testhost::SetSystemParametersFailure(SPI_GETWORKAREA, !c.workArea);
    site->SetScreenHeight(c.screenTwips);
    site->SetTwipsPerPixel(15, c.twipsPerPixelY);
    EXPECT_EQ(control.MenuItemsPerScreen(), c.expected);
  }
}

TEST(ShowPopupMenuPublished, EnumerationIsListedInThePublishedOrder) {
  ASSERT_EQ(kCSPShowPopupMenuMembers.size(), 13u);
  EXPECT_EQ(kCSPShowPopupMenuMembers.front().name, u"TPM_CENTERALIGN");
  EXPECT_EQ(kCSPShowPopupMenuMembers.front().value, 4);
  EXPECT_EQ(kCSPShowPopupMenuMembers[4].name, u"TPM_RIGHTBUTTON");
  EXPECT_EQ(kCSPShowPopupMenuMembers.back().name, u"TPM_NOANIMATION");
  EXPECT_EQ(kCSPShowPopupMenuMembers.back().value, 16384);
}

// ---- a real popup of the sample editor, opened by ShowPopupMenu and used by a user ----------

// Records the point every TrackPopupMenu is shown at, and passes the call on to the menu loop
// (the stand-in's, or the platform's own on Windows).
class TrackedPoints {
 public:
  TrackedPoints() {
    previous_ =
        testhost::SetPopupMenuDriver([this](HMENU m, UINT f, int x, int y, HWND w, const RECT* r) {
          points.push_back(POINT{x, y});
          return previous_(m, f, x, y, w, r);
        });
  }
  ~TrackedPoints() { testhost::SetPopupMenuDriver(previous_); }
  TrackedPoints(const TrackedPoints&) = delete;
  TrackedPoints& operator=(const TrackedPoints&) = delete;
  std::vector<POINT> points;

 private:
  testhost::PopupMenuDriver previous_;
};

// Attached after the control: the IDs of the entries the platform asked to have drawn.
class DrawSpy : public ISubclass {
 public:
  LRESULT WindowProc(HWND /*hwnd*/, Long /*iMsg*/, WPARAM /*wParam*/, LPARAM lParam) override {
    ids.push_back(static_cast<Long>(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemID));
    return 1;
  }
  std::vector<Long> ids;
};

class PopupMenuEditorTest : public EditorTest {
 protected:
  // The screen point of (1500, 750) twips in the form's client area: (100, 50) pixels in.
  POINT ScreenPoint() const {
    POINT at{100, 50};
    ClientToScreen(editor->Form(), &at);
    return at;
  }
  // Shows the Edit menu as the form's context menu at (1500, 750) twips, with the script the
  // test wrote (the menu loop installs its driver when the script is first written).
  Long ShowEditMenu(TrackedPoints& tracked) {
    log.events.clear();
    testhost::ClearMessageTrace();
    const Long result =
        editor->Control().ShowPopupMenu(editor->FormObject(), ole::Variant(u"edit"), 1500, 750);
    EXPECT_THAT(tracked.points,
                ElementsAre(::testing::FieldsAre(ScreenPoint().x, ScreenPoint().y)));
    return result;
  }
};

TEST_F(PopupMenuEditorTest, TheUserChoosesFromThePopupAtThePointAndTheControlServesIt) {
  const HMENU edit = editor->Popup(u"edit");
  MeasureSpy spy;
  DrawSpy drawn;
  GSubclass::AttachMessage(spy, editor->Form(), WM_MEASUREITEM);
  GSubclass::AttachMessage(drawn, editor->Form(), WM_DRAWITEM);
  // A click just inside the popup's top left corner lands on its first entry only if the popup
  // opened at the point.
  const POINT at = ScreenPoint();
  testhost::Script().MoveTo(at.x + 8, at.y + 6).Click();
  TrackedPoints tracked;
  const Long result = ShowEditMenu(tracked);
  GSubclass::DetachMessage(spy, editor->Form(), WM_MEASUREITEM);
  GSubclass::DetachMessage(drawn, editor->Form(), WM_DRAWITEM);
  // What a host's message loop would receive after the call: no command (see below).
  testhost::DispatchPostedMessages();

  EXPECT_EQ(result, editor->Row(u"edit.undo"));
  EXPECT_THAT(log.events, ElementsAre("InitPopupMenu " + Row(u"edit"),
                                      "ItemHighlight " + Row(u"edit.undo") + " 1 0", "MenuExit",
                                      "Click " + Row(u"edit.undo")));
  // The popup went through the control's hook on the owner window: every entry was measured
  // with the control's heights and drawn.
  ASSERT_EQ(spy.answers.size(), static_cast<std::size_t>(GetMenuItemCount(edit)));
  const Long itemHeight = Internals(editor->Control()).Render().m_lItemHeight;
  for (const auto& answer : spy.answers) {
    const Long row =
        Internals(editor->Control()).Model().FindItemById(static_cast<Long>(answer.itemID));
    const bool separator = Internals(editor->Control()).Model().m_tItems(row).sCaption == u"-";
    EXPECT_EQ(static_cast<Long>(answer.height), separator ? 6 : itemHeight) << row;
    EXPECT_GT(answer.width, 0u);
  }
  // Every entry of the popup was drawn, and only its entries.
  for (int position = 0; position < GetMenuItemCount(edit); ++position) {
    EXPECT_THAT(drawn.ids, Contains(GetMenuItemID(edit, position))) << position;
  }
  for (const Long id : drawn.ids) {
    EXPECT_EQ(Internals(editor->Control())
                  .Model()
                  .m_tItems(Internals(editor->Control()).Model().FindItemById(id))
                  .hOwnerMenu,
              edit)
        << id;
  }
  // The choice came back from the tracking call, not as a command to the form: the one Click
  // above is all there is once the posted messages are dispatched.
}

// A popup of the control's that the host tracks itself, on the platform's menu loop: the hook
// on the owner window measures its entries (the platform may keep the sizes for the next
// showing) and draws them, and the choice comes back as the tracking call's result with
// TPM_RETURNCMD, else as a command to the owner, which the control reports as a Click once the
// host's message loop dispatches it.
TEST_F(PopupMenuEditorTest, APopupTheHostTracksReturnsTheChoiceOrPostsItAsACommand) {
  const HMENU edit = editor->Popup(u"edit");
  const Long paste = editor->Row(u"edit.paste");
  const Long pasteId = editor->Control().IDForIndex(ole::Variant(u"edit.paste"));
  MeasureSpy measured;
  GSubclass::AttachMessage(measured, editor->Form(), WM_MEASUREITEM);
  struct Case {
    const char* name;
    UINT flags;
    bool returnsId;
  };
  for (const Case& c : {Case{"TPM_RETURNCMD", TPM_RETURNCMD, true}, Case{"no flags", 0, false}}) {
    SCOPED_TRACE(c.name);
    DrawSpy drawn;
    GSubclass::AttachMessage(drawn, editor->Form(), WM_DRAWITEM);
    const POINT at = ScreenPoint();
    testhost::Script().MoveToEntry(edit, editor->Position(u"edit.paste")).Click();
    log.events.clear();
    const BOOL result = TrackPopupMenu(edit, c.flags, at.x, at.y, 0, editor->Form(), nullptr);
    const std::vector<std::string> clicksBeforeDispatch = log.Only("Click");
    testhost::DispatchPostedMessages();
    GSubclass::DetachMessage(drawn, editor->Form(), WM_DRAWITEM);

    if (c.returnsId) {
      EXPECT_EQ(result, pasteId);
      EXPECT_THAT(log.Only("Click"), IsEmpty()) << "the host has the choice, nothing is posted";
    } else {
      EXPECT_EQ(result, TRUE);
      EXPECT_THAT(clicksBeforeDispatch, IsEmpty());
      EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + std::to_string(paste)));
    }
    EXPECT_THAT(drawn.ids, Contains(pasteId));
  }
  GSubclass::DetachMessage(measured, editor->Form(), WM_MEASUREITEM);
  for (int position = 0; position < GetMenuItemCount(edit); ++position) {
    EXPECT_THAT(measured.answers, Contains(::testing::Field(&MeasureSpy::Answer::itemID,
                                                            GetMenuItemID(edit, position))))
        << position;
  }
}

TEST_F(PopupMenuEditorTest, DismissingThePopupRaisesNoClick) {
  testhost::Script().Escape();
  TrackedPoints tracked;
  EXPECT_EQ(ShowEditMenu(tracked), 0);
  EXPECT_THAT(log.Only("Click"), IsEmpty());
}

// A host handler that changes the table while the popup is open: the choice is looked up in
// the table as the handlers left it, once the menu has closed.
TEST_F(PopupMenuEditorTest, TheChoiceIsFoundInTheTableAsTheHandlersLeftIt) {
  struct Changing : EventLog {
    void InitPopupMenu(Long& row) override {
      EventLog::InitPopupMenu(row);
      if (onInit) onInit();
    }
    void MenuExit() override {
      EventLog::MenuExit();
      if (onExit) onExit();
    }
    std::function<void()> onInit, onExit;
  };
  const Long pasteBefore = editor->Row(u"edit.paste");
  const int pastePosition = editor->Position(u"edit.paste");
  struct Case {
    const char* name;
    bool removeEarlierRowOnOpen;  // else: remove the chosen row when the menu closes
    Long expected;
  };
  for (const Case& c : {Case{"an earlier row goes while the popup opens", true, pasteBefore - 1},
                        Case{"the chosen row goes as the menu closes", false, 0}}) {
    SCOPED_TRACE(c.name);
    Changing sink;
    VurIdav& control = editor->Control();
    const Long removedRow = c.removeEarlierRowOnOpen ? editor->Row(u"file.new") : 0;
    const auto remove = [&control](const char16_t* key) {
      if (control.MenuExists(ole::Variant(key))) control.RemoveItem(ole::Variant(key));
    };
    if (c.removeEarlierRowOnOpen) {
      sink.onInit = [&] { remove(u"file.new"); };
    } else {
      sink.onExit = [&] { remove(u"edit.paste"); };
    }
    control.SetEventSink(&sink);
    testhost::Script().MoveToEntry(editor->Popup(u"edit"), pastePosition).Click();
    TrackedPoints tracked;
    EXPECT_EQ(ShowEditMenu(tracked), c.expected);
    control.SetEventSink(&log);
    if (c.expected != 0) {
      EXPECT_THAT(sink.Only("Click"), ElementsAre("Click " + std::to_string(c.expected)));
      EXPECT_GT(removedRow, 0);
      EXPECT_EQ(editor->Row(u"edit.paste"), c.expected);
    } else {
      EXPECT_THAT(sink.Only("Click"), IsEmpty());
      EXPECT_FALSE(control.MenuExists(ole::Variant(u"edit.paste")));
    }
  }
}

// Host handlers that call the control back while its popup is open.
class PopupReentryTest : public PopupMenuEditorTest {
 protected:
  struct Reentering : EventLog {
    void InitPopupMenu(Long& row) override {
      EventLog::InitPopupMenu(row);
      if (onInit) std::exchange(onInit, nullptr)();
    }
    std::function<void()> onInit;
  };
};

// One menu at a time: a second popup asked for while the first is open is not shown, and the
// first goes on to report its own choice once.
TEST_F(PopupReentryTest, APopupAskedForWhileOneIsOpenShowsNothing) {
  if (testhost::PlatformIsWine()) {
    GTEST_SKIP() << "Wine opens the second popup in a menu loop of its own instead of refusing "
                    "it (ERROR_POPUP_ALREADY_ACTIVE)";
  }
  Reentering sink;
  VurIdav& control = editor->Control();
  std::optional<Long> inner;
  sink.onInit = [&] {
    inner = control.ShowPopupMenu(editor->FormObject(), ole::Variant(u"file"), 0, 0);
  };
  control.SetEventSink(&sink);
  testhost::Script().MoveToEntry(editor->Popup(u"edit"), editor->Position(u"edit.paste")).Click();
  TrackedPoints tracked;
  const Long result = control.ShowPopupMenu(editor->FormObject(), ole::Variant(u"edit"), 1500, 750);
  control.SetEventSink(&log);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(tracked.points.size(), 2u);  // the inner request reached the platform and was refused
  EXPECT_EQ(result, editor->Row(u"edit.paste"));
  EXPECT_THAT(sink.Only("Click"), ElementsAre("Click " + Row(u"edit.paste")));
}

// The item whose submenu is open is removed by a handler: the menu closes without a choice
// the table still holds, nothing is raised for it, and nothing is left alive.
TEST_F(PopupReentryTest, TheShownItemRemovedWhileItsPopupIsOpen) {
  Reentering sink;
  VurIdav& control = editor->Control();
  const HMENU shown = editor->Popup(u"edit");
  sink.onInit = [&] { control.RemoveItem(ole::Variant(u"edit")); };
  control.SetEventSink(&sink);
  const POINT at = ScreenPoint();
  testhost::Script().MoveTo(at.x + 8, at.y + 6).Click();
  TrackedPoints tracked;
  const Long result = control.ShowPopupMenu(editor->FormObject(), ole::Variant(u"edit"), 1500, 750);
  control.SetEventSink(&log);
  EXPECT_EQ(result, 0);
  EXPECT_THAT(sink.Only("Click"), IsEmpty());
  EXPECT_FALSE(control.MenuExists(ole::Variant(u"edit")));
  EXPECT_FALSE(IsMenu(shown));  // the popup being shown went with its item
}

// A host that drops the control from inside one of its events (a context menu's Exit): while
// the popup is open, or from the Click that reports the choice. The call returns without
// touching the control again.
using ShowPopupMenuDropped = DesktopTest;

TEST_F(ShowPopupMenuDropped, TheControlDroppedByAHandlerIsNotTouchedAgain) {
  for (const bool duringLoop : {true, false}) {
    SCOPED_TRACE(duringLoop ? "while the popup is open" : "from Click");
    const LiveObjects before = CountLiveObjects();
    auto form = testhost::HostForm::Create(
        {.menus = {{.name = u"mnuHidden", .caption = u"Hidden", .visible = false}}});
    auto site = std::make_shared<testhost::ControlSite>();
    site->SetParent(form);
    auto control = std::make_unique<VurIdav>();
    control->SetSite(site);
    control->SetFormHandle(form->hwnd());
    const auto drop = [&] {
      control->SetEventSink(nullptr);
      control->UserControl_Terminate();
      control.reset();
    };
    struct Dropping : EventLog {
      void Click(Long& row) override {
        EventLog::Click(row);
        if (onClick) onClick();
      }
      std::function<void()> onClick;
    } sink;
    if (!duringLoop) sink.onClick = drop;
    control->SetEventSink(&sink);
    const Long ctx = control->AddItem(u"Context", u"ctx");
    const Long exit = control->AddItem(u"E&xit", u"exit", u"", 0, ctx);
    const Long exitId = control->IDForIndex(exit);
    const auto previous =
        testhost::SetPopupMenuDriver([&](HMENU, UINT, int, int, HWND, const RECT*) {
          if (duringLoop) drop();
          return exitId;
        });
    const Long result = control->ShowPopupMenu(form, ole::Variant(u"ctx"), 0, 0);
    testhost::SetPopupMenuDriver(previous);
    EXPECT_EQ(control, nullptr);
    // Dropped before the choice was looked up: there is no table to find it in.
    EXPECT_EQ(result, duringLoop ? 0 : exit);
    EXPECT_EQ(sink.events, duringLoop ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Click " + std::to_string(exit)});
    site->SetParent(nullptr);
    form.reset();
    ExpectLiveObjectsAsBefore(before);
  }
}

}  // namespace
}  // namespace qelvra::test
