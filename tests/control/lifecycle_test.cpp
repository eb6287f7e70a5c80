// The control in its container: loading at run time and at design time, the fixed size and
// design look, FormHandle after the attach, and termination in every state leaving nothing
// of the control behind.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/resources/bitmaps.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/app/property_bag.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/png.h"
#include "tests/support/desktop_test.h"
#include "tests/support/loaded_colours.h"

namespace qelvra::test {
namespace {

std::u16string Dec(long long v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

class Clicks : public VurIdavEvents {
 public:
  void Click(Long& ItemNumber) override { clicks.push_back(ItemNumber); }
  std::vector<Long> clicks;
};

// A host form with an (empty) menu bar, the control's site on it and a saved property bag;
// the control is made by each test, so the live counts before it can be compared after it.
class LifecycleTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    testhost::FormDesign design;
    // A form with a menu, all of it hidden, has a menu bar for the control's own items.
    design.menus = {{.name = u"mnuHidden", .caption = u"Hidden", .visible = false}};
    form = testhost::HostForm::Create(design);
    site = std::make_shared<testhost::ControlSite>();
    site->SetParent(form);
    site->CreateSurface(60, 60);
    bag.Store(u"HighlightStyle", ole::Variant(Long{2}));
    before = testhost::LiveCounts();
  }
  void TearDown() override {
    control.reset();
    ExpectNothingOfTheControlAlive();
    site.reset();
    form.reset();
    DesktopTest::TearDown();
  }

  VurIdav& Make() {
    control = std::make_unique<VurIdav>();
    control->SetSite(site);
    return *control;
  }
  VurIdav& LoadAtRunTime() {
    Make().UserControl_ReadProperties(bag);
    return *control;
  }

  HWND hwnd() const { return form->hwnd(); }
  bool Hooked(HWND h) const { return GetProp(h, u"C" + Dec(h)) != 0; }
  void ExpectNothingOfTheControlAlive() {
    // Without the form (a test let it go first) its window and menu bar are gone as well.
    const int first = form ? 0 : static_cast<int>(testhost::ObjectKind::Menu) + 1;
    const testhost::LiveObjects now = testhost::LiveCounts();
    for (int kind = first; kind < testhost::kObjectKinds; ++kind) {
      EXPECT_EQ(now[kind], before[kind])
          << "live " << testhost::ObjectKindName(static_cast<testhost::ObjectKind>(kind))
          << " objects";
    }
    if (!form) return;
    EXPECT_FALSE(Hooked(hwnd()));
    EXPECT_EQ(GetProp(hwnd(), Dec(hwnd())), 0);
  }

  std::shared_ptr<testhost::HostForm> form;
  std::shared_ptr<testhost::ControlSite> site;
  testhost::PropertyBag bag;
  testhost::LiveObjects before{};
  std::unique_ptr<VurIdav> control;
};

TEST_F(LifecycleTest, InitializeSetsTheStartingValues) {
  VurIdav& c = Make();
  EXPECT_EQ(Internals(c).State().m_lNextSysMenuId, 8192);
  EXPECT_EQ(Internals(c).Render().m_lItemHeight, 22);
  EXPECT_EQ(Internals(c).Render().m_lIconHeight, 16);
  EXPECT_EQ(c.FormHandle(), 0);
}

TEST_F(LifecycleTest, RunTimeLoadTakesTheParentsWindowPreparesTheSurfaceAndAttaches) {
  VurIdav& c = LoadAtRunTime();
  EXPECT_EQ(c.HighlightStyle(), cspHighlightXP);
  EXPECT_EQ(Internals(c).State().m_hWndOwner, hwnd());
  EXPECT_EQ(c.FormHandle(), hwnd());
  EXPECT_NE(Internals(c).Render().m_hMemDC, 0);
  EXPECT_NE(Internals(c).Render().m_hOldFont, 0) << "the menu font is selected into the surface";
  EXPECT_GT(Internals(c).Render().m_lItemHeight, 0);
  ASSERT_NE(Internals(c).Render().m_hCheckedPattern, 0);
  // The pattern was loaded with the 3-D colours mapped: its grey is the user's face colour.
  const auto pattern = testhost::ReadPixels(Internals(c).Render().m_hCheckedPattern);
  ASSERT_TRUE(pattern.has_value());
  EXPECT_EQ(pattern->At(0, 0), GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(pattern->At(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetProp(hwnd(), u"C" + Dec(hwnd())), 8);
  EXPECT_EQ(Internals(c).Messages().AttachedWindow(), hwnd());

  c.UserControl_Terminate();
  ExpectNothingOfTheControlAlive();
  EXPECT_EQ(Internals(c).State().m_hWndOwner, 0);
  EXPECT_EQ(Internals(c).Render().m_hMemDC, 0);
}

TEST_F(LifecycleTest, AParentWithoutHwndFailsTheLoadBeforeAnythingIsPrepared) {
  class NoHwnd : public ole::DispatchObject {
   public:
    NoHwnd() : DispatchObject(u"Form") {}
  };
  site->SetParent(std::make_shared<NoHwnd>());
  VurIdav& c = Make();
  try {
    c.UserControl_ReadProperties(bag);
    ADD_FAILURE() << "no error";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), ole::kErrNoSuchMember);
  }
  EXPECT_EQ(c.HighlightStyle(), cspHighlightXP) << "the appearance was read first";
  EXPECT_EQ(Internals(c).State().m_hWndOwner, 0);
  EXPECT_EQ(Internals(c).Render().m_hMemDC, 0);
  EXPECT_EQ(Internals(c).Render().m_hCheckedPattern, 0);
  EXPECT_TRUE(Internals(c).Messages().Attachments().empty());
}

TEST_F(LifecycleTest, DesignTimeShowsARaisedFrameWithTheDesignPictureAndAttachesNothing) {
  site->SetUserMode(false);
  VurIdav& c = LoadAtRunTime();
  EXPECT_EQ(Internals(c).State().m_hWndOwner, 0);
  EXPECT_FALSE(Hooked(hwnd()));
  EXPECT_NE(Internals(c).Life().m_hDesignBitmap, 0);

  const HDC surface = site->hDC();
  RECT all{0, 0, 60, 60};
  FillRect(surface, &all, GetSysColorBrush(COLOR_WINDOW));
  c.UserControl_Paint();
  // The raised edge: light on the top and left, dark on the bottom and right.
  EXPECT_EQ(GetPixel(surface, 0, 20), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(surface, 39, 20), GetSysColor(COLOR_3DDKSHADOW));
  // The picture sits at (4, 4), 32 x 32, with its 3-D colours mapped as loaded.
  const auto stored = ResourceBitmap(kDesignBitmapId);
  ASSERT_TRUE(stored.has_value());
  int same = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      same += GetPixel(surface, 4 + x, 4 + y) == LoadedWith3DColours(stored->At(x, y));
  EXPECT_EQ(same, 32 * 32);
  EXPECT_EQ(GetPixel(surface, 45, 45), GetSysColor(COLOR_WINDOW)) << "nothing outside 40 x 40";

  c.UserControl_Terminate();
  ExpectNothingOfTheControlAlive();
}

TEST_F(LifecycleTest, ANewInstanceHasNoSurfaceAndItsPaintCopiesNothing) {
  VurIdav& c = Make();
  c.UserControl_InitProperties();
  EXPECT_FALSE(c.HighlightCheckedItems());
  EXPECT_EQ(c.TickIconIndex(), 0);
  EXPECT_EQ(Internals(c).Render().m_hMemDC, 0);
  EXPECT_FALSE(Hooked(hwnd()));
  const HDC surface = site->hDC();
  RECT all{0, 0, 60, 60};
  FillRect(surface, &all, GetSysColorBrush(COLOR_WINDOW));
  c.UserControl_Paint();
  EXPECT_EQ(GetPixel(surface, 20, 20), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(GetPixel(surface, 0, 20), GetSysColor(COLOR_WINDOW)) << "the frame is drawn";
}

// A container that creates the control new at run time starts it as a loaded one; starting
// twice, at design time or without a form does nothing more.
TEST_F(LifecycleTest, ANewInstanceStartedAtRunTimeServesItsForm) {
  Clicks sink;
  VurIdav& c = Make();
  c.SetEventSink(&sink);
  c.UserControl_InitProperties();
  c.StartAtRunTime();
  EXPECT_TRUE(Hooked(hwnd()));
  EXPECT_EQ(c.FormHandle(), hwnd());
  EXPECT_NE(Internals(c).Render().m_hMemDC, 0);
  const HDC memDC = Internals(c).Render().m_hMemDC;
  c.StartAtRunTime();
  EXPECT_EQ(Internals(c).Render().m_hMemDC, memDC) << "a second start changes nothing";
  const Long file = c.AddItem(u"&File");
  SendMessage(hwnd(), WM_COMMAND, c.IDForIndex(ole::Variant(file)), 0);
  EXPECT_EQ(sink.clicks, std::vector<Long>{file});
  c.UserControl_Terminate();
  EXPECT_FALSE(Hooked(hwnd()));

  for (const bool designer : {true, false}) {
    SCOPED_TRACE(designer ? "design time" : "no form");
    site->SetUserMode(!designer);
    if (!designer) site->SetParent(nullptr);
    VurIdav& other = Make();
    other.UserControl_InitProperties();
    other.StartAtRunTime();
    EXPECT_FALSE(Hooked(hwnd()));
    EXPECT_EQ(Internals(other).Render().m_hMemDC, 0);
    other.UserControl_Terminate();
  }
}

TEST_F(LifecycleTest, ResizeAlwaysEndsAtFortyByFortyPixels) {
  VurIdav& c = Make();
  struct Case {
    float twipsX, twipsY, width, height;
  };
  for (const Case& k : {Case{15, 15, 1200, 1200}, Case{15, 15, 1, 99999}, Case{12, 20, 600, 0}}) {
    site->SetTwipsPerPixel(k.twipsX, k.twipsY);
    site->SetWidth(k.width);
    site->SetHeight(k.height);
    c.UserControl_Resize();
    EXPECT_EQ(site->Width() / k.twipsX, 40.0f);
    EXPECT_EQ(site->Height() / k.twipsY, 40.0f);
  }
}

TEST_F(LifecycleTest, MessagesKeepComingFromTheLoadWindowAfterFormHandleMovedTheOwner) {
  const HWND other = testhost::CreateTestWindow({.menuBar = true});
  Clicks sink;
  VurIdav& c = LoadAtRunTime();
  c.SetEventSink(&sink);
  const Long first = c.AddItem(u"&First");
  c.SetFormHandle(other);
  EXPECT_EQ(c.FormHandle(), other);
  // Items now go to the other window's bar, and its menu bar is the one metrics redraw.
  c.AddItem(u"&Second");
  EXPECT_EQ(GetMenuItemCount(GetMenu(other)), 1);
  const int redraws = testhost::DrawMenuBarCount(other);
  Internals(c).Metrics().RefreshMenuMetrics();
  EXPECT_EQ(testhost::DrawMenuBarCount(other), redraws + 1);
  // The commands still arrive through the window attached at load.
  SendMessage(hwnd(), WM_COMMAND, c.IDForIndex(ole::Variant(first)), 0);
  EXPECT_EQ(sink.clicks, std::vector<Long>{first});
  EXPECT_FALSE(Hooked(other));

  c.UserControl_Terminate();
  EXPECT_FALSE(Hooked(hwnd())) << "detached from the window it attached to";
  EXPECT_FALSE(Hooked(other));
  testhost::DestroyWindow(other);
}

// Termination releases only what the state holds, so it is safe from every state, and again.
TEST_F(LifecycleTest, TerminationInEveryStateLeavesNothingBehind) {
  const std::vector<std::pair<const char*, std::function<void(VurIdav&)>>> states = {
      {"created", [](VurIdav&) {}},
      {"new", [](VurIdav& c) { c.UserControl_InitProperties(); }},
      {"design-loaded",
       [this](VurIdav& c) {
         site->SetUserMode(false);
         c.UserControl_ReadProperties(bag);
         site->SetUserMode(true);
       }},
      {"running",
       [this](VurIdav& c) {
         c.UserControl_ReadProperties(bag);
         const Long file = c.AddItem(u"&File");
         c.AddItem(u"&Open", u"", u"", 0, file);
         c.AddItem(u"&Recent", u"", u"", 0, file);
         c.AddItem(u"one.txt", u"", u"", 0, 3);
       }},
      {"running, owner moved",
       [this](VurIdav& c) {
         c.UserControl_ReadProperties(bag);
         c.SetFormHandle(0);
       }},
  };
  for (const auto& [name, reach] : states) {
    SCOPED_TRACE(name);
    VurIdav& c = Make();
    reach(c);
    c.UserControl_Terminate();
    EXPECT_EQ(c.Count(), 0);
    ExpectNothingOfTheControlAlive();
    c.UserControl_Terminate();
    ExpectNothingOfTheControlAlive();
    control.reset();
  }
}

TEST_F(LifecycleTest, AControlDroppedWithoutTerminateStillLeavesNothingBehind) {
  VurIdav& c = LoadAtRunTime();
  c.AddItem(u"&File");
  c.AddItem(u"&Open", u"", u"", 0, 1);
  control.reset();
  ExpectNothingOfTheControlAlive();
}

TEST_F(LifecycleTest, WithoutTheLibrarysBitmapsBothLoadsGoOnAndTerminateCleanly) {
  // A site that names another module: LoadImage finds neither bitmap there.
  class ForeignModuleSite : public testhost::ControlSite {
   public:
    HINSTANCE LibraryInstance() const override { return 0; }
  };
  for (bool userMode : {true, false}) {
    SCOPED_TRACE(userMode ? "run time" : "design time");
    auto foreign = std::make_shared<ForeignModuleSite>();
    foreign->SetParent(form);
    foreign->SetUserMode(userMode);
    control = std::make_unique<VurIdav>();
    control->SetSite(foreign);
    control->UserControl_ReadProperties(bag);
    EXPECT_EQ(Internals(*control).Render().m_hCheckedPattern, 0);
    EXPECT_EQ(Internals(*control).Life().m_hDesignBitmap, 0);
    EXPECT_NE(Internals(*control).Render().m_hMemDC, 0);
    EXPECT_EQ(Hooked(hwnd()), userMode);
    control->UserControl_Terminate();
    ExpectNothingOfTheControlAlive();
    control.reset();
  }
}

TEST_F(LifecycleTest, TerminationAfterTheFormsWindowIsGoneReleasesEverythingElse) {
  VurIdav& c = LoadAtRunTime();
  const Long file = c.AddItem(u"&File");
  c.AddItem(u"&Open", u"", u"", 0, file);
  site->SetParent(nullptr);
  form.reset();
  c.UserControl_Terminate();
  EXPECT_TRUE(Internals(c).Messages().Attachments().empty());
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Window), 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 0);
  ExpectNothingOfTheControlAlive();
}

// File > Exit: the host drops the control from inside the Click the menu command raised.
TEST_F(LifecycleTest, AHostMayDropTheControlFromInsideItsClickEvent) {
  class DropOnClick : public VurIdavEvents {
   public:
    explicit DropOnClick(std::unique_ptr<VurIdav>& owner) : owner_(owner) {}
    void Click(Long& /*ItemNumber*/) override {
      owner_->UserControl_Terminate();
      owner_.reset();
    }

   private:
    std::unique_ptr<VurIdav>& owner_;
  };
  DropOnClick sink(control);
  VurIdav& c = LoadAtRunTime();
  c.SetEventSink(&sink);
  const Long exit = c.AddItem(u"E&xit");
  const Long id = c.IDForIndex(ole::Variant(exit));
  SendMessage(hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
  EXPECT_EQ(control, nullptr);
  ExpectNothingOfTheControlAlive();
}

// A host that closes its form from inside any of the control's events: the control goes there
// and then, its termination left to its destructor, and the message in progress returns safely.
TEST_F(LifecycleTest, AHostMayDropTheControlFromInsideAnyOfItsEvents) {
  class DropOnAnyEvent : public VurIdavEvents {
   public:
    explicit DropOnAnyEvent(std::unique_ptr<VurIdav>& owner) : owner_(owner) {}
    void Click(Long&) override { Drop("Click"); }
    void SystemMenuClick(Long&) override { Drop("SystemMenuClick"); }
    void ItemHighlight(Long&, bool&, bool&) override { Drop("ItemHighlight"); }
    void SystemMenuItemHighlight(Long&, bool&, bool&) override { Drop("SystemMenuItemHighlight"); }
    void MenuExit() override { Drop("MenuExit"); }
    void InitPopupMenu(Long&) override { Drop("InitPopupMenu"); }
    void WinIniChange() override { Drop("WinIniChange"); }
    std::string raised;

   private:
    void Drop(const char* event) {
      raised = event;
      owner_.reset();
    }
    std::unique_ptr<VurIdav>& owner_;
  };
  struct Case {
    const char* event;
    UINT msg;
    // The message's parameters, from the open item's command ID and the popup it sits in.
    std::function<std::pair<WPARAM, LPARAM>(Long id, HMENU popup)> params;
  };
  const std::vector<Case> cases = {
      {"Click", WM_COMMAND, [](Long id, HMENU) { return std::pair<WPARAM, LPARAM>(id, 0); }},
      // A command the form outlives: the platform carries out SC_CLOSE by destroying it.
      {"SystemMenuClick", WM_SYSCOMMAND,
       [](Long, HMENU) { return std::pair<WPARAM, LPARAM>(SC_RESTORE, 0); }},
      {"ItemHighlight", WM_MENUSELECT,
       [](Long id, HMENU popup) {
         return std::pair<WPARAM, LPARAM>(MAKELONG(static_cast<WORD>(id), 0), popup);
       }},
      {"SystemMenuItemHighlight", WM_MENUSELECT,
       [this](Long, HMENU) {
         return std::pair<WPARAM, LPARAM>(MAKELONG(SC_CLOSE, MF_SYSMENU),
                                          GetSystemMenu(hwnd(), FALSE));
       }},
      {"MenuExit", WM_MENUSELECT,
       [](Long, HMENU) { return std::pair<WPARAM, LPARAM>(MAKELONG(0xFFFF, 0xFFFF), 0); }},
      {"InitPopupMenu", WM_INITMENUPOPUP,
       [](Long, HMENU popup) { return std::pair<WPARAM, LPARAM>(popup, 0); }},
      {"WinIniChange", WM_SETTINGCHANGE,
       [](Long, HMENU) { return std::pair<WPARAM, LPARAM>(0, 0); }},
  };
  // The form's window menu is the form's own, made once it is asked for; count it in before.
  GetSystemMenu(hwnd(), FALSE);
  before = testhost::LiveCounts();
  ClearLastDispatchError();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.event);
    DropOnAnyEvent sink(control);
    VurIdav& c = LoadAtRunTime();
    c.SetEventSink(&sink);
    const Long file = c.AddItem(u"&File");
    const Long open = c.AddItem(u"&Open", u"", u"", 0, file);
    const auto [wParam, lParam] =
        k.params(c.IDForIndex(ole::Variant(open)), Internals(c).Model().m_tItems(open).hOwnerMenu);
    SendMessage(hwnd(), k.msg, wParam, lParam);
    EXPECT_EQ(sink.raised, k.event);
    EXPECT_EQ(control, nullptr);
    ExpectNothingOfTheControlAlive();
    EXPECT_EQ(LastDispatchError(), nullptr);
  }
}

TEST_F(LifecycleTest, SavingWritesTheAppearance) {
  VurIdav& c = LoadAtRunTime();
  testhost::PropertyBag saved;
  c.UserControl_WriteProperties(saved);
  ASSERT_NE(saved.Find(u"HighlightStyle"), nullptr);
  EXPECT_EQ(ole::CLng(*saved.Find(u"HighlightStyle")), 2);
}

TEST(LifecycleRegistration, MiscStatusAndThePropertyPage) {
  EXPECT_EQ(kVurIdavMiscStatus, 0x20591);
  const PropertyPageDesign& page = AboutBoxPage();
  EXPECT_EQ(page.name, u"AboutBox");
  EXPECT_EQ(page.caption, u"About Control");
  EXPECT_EQ(page.labels[0].name, u"Label1");
  EXPECT_NE(page.labels[0].caption.find(u"Qelvra10"), std::u16string_view::npos);
  EXPECT_EQ(page.labels[1].caption, u"CAUTION");
  EXPECT_TRUE(page.labels[1].underline);
  EXPECT_EQ(page.labels[2].caption, u"");
  EXPECT_TRUE(page.labels[2].bold);
}

}  // namespace
}  // namespace qelvra::test
