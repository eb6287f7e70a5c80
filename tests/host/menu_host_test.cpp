// The host kit on a window the test made itself: what it gives the control of its container,
// the menu bar it gives a window without one, events as callbacks with writable arguments, and
// text and keys given as UTF-8.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/host/menu_host.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/scale_mode.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/app/mdi.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/popup_driver.h"
#include "testhost/user/input_script.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;

// Narrow text is text: never a Boolean, at compile time.
static_assert(!std::is_constructible_v<Key, bool>);
static_assert(!std::is_constructible_v<Text, bool>);
static_assert(std::is_constructible_v<Key, const char*>);
static_assert(!std::is_constructible_v<ole::Variant, const wchar_t*>);
static_assert(!std::is_constructible_v<ole::Variant, const int*>);

class MenuHostTest : public qelvra::test::DesktopTest {
 protected:
  void TearDown() override {
    if (window != 0) testhost::DestroyWindow(window);
    testhost::Script();  // an unplayed script goes
    DesktopTest::TearDown();
  }
  HWND MakeWindow(bool menuBar) {
    window = testhost::CreateTestWindow(
        {.title = u"Host", .rect = RECT{40, 30, 440, 330}, .menuBar = menuBar});
    return window;
  }
  HWND window = 0;
};

TEST_F(MenuHostTest, ItemsGoOnTheWindowsBarAndAClickReachesTheCallback) {
  MakeWindow(true);
  const HMENU bar = GetMenu(window);
  std::vector<std::int32_t> clicks;
  {
    MenuHost host(window);
    EXPECT_FALSE(host.MadeMenuBar());
    const auto file = host.AddItem("&File", "file");
    host.AddItem("&Open...\tCtrl+O", "file.open", "Open a document", 0, file);
    const auto exit = host.AddItem("E&xit", "file.exit", "", 0, "file");  // parent by key
    host.OnClick([&](std::int32_t& row) { clicks.push_back(row); });
    host.DrawMenuBar();
    EXPECT_EQ(GetMenu(window), bar);
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    const HMENU popup = Internals(host.Control()).Model().m_tItems(exit).hOwnerMenu;
    EXPECT_NE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
    EXPECT_EQ(host.Control().Parent(ole::Variant(exit)), file);

    testhost::Script().ClickEntry(bar, 0).MoveToEntry(host.IDForIndex("file"), 1).Click();
    testhost::PlayScript(window);
    EXPECT_TRUE(testhost::ScriptProblems().empty());
    EXPECT_THAT(clicks, ElementsAre(exit));
  }
  // The control's entries went with the host; the window keeps its own bar.
  EXPECT_EQ(GetMenu(window), bar);
  EXPECT_EQ(GetMenuItemCount(bar), 0);
}

TEST_F(MenuHostTest, AWindowWithoutABarGetsAnEmptyOneForTheHostsLifetime) {
  MakeWindow(false);
  ASSERT_EQ(GetMenu(window), 0);
  {
    MenuHost host(window);
    EXPECT_TRUE(host.MadeMenuBar());
    const HMENU bar = GetMenu(window);
    ASSERT_NE(bar, 0);
    host.AddItem("&File", "file");
    EXPECT_EQ(GetMenuItemCount(bar), 1);
  }
  EXPECT_EQ(GetMenu(window), 0);  // and the fixture sees no menu left alive
}

TEST_F(MenuHostTest, TheControlGetsEveryContainerService) {
  MakeWindow(true);
  std::vector<std::u16string> changed;
  MenuHost host(window);
  host.OnPropertyChanged([&](std::u16string_view name) { changed.emplace_back(name); });
  VurIdav& control = host.Control();
  ASSERT_NE(control.Site(), nullptr);
  const ole::IControlSite& site = *control.Site();
  EXPECT_TRUE(site.UserMode());
  EXPECT_FALSE(site.ParentIsMDIForm());
  EXPECT_EQ(Internals(control).State().m_hWndOwner, window);
  ole::IDispatchObject& form = *site.Parent();
  EXPECT_EQ(ole::CLng(ole::GetProperty(form, u"hwnd")), window);
  EXPECT_EQ(ole::CLng(ole::GetProperty(form, u"ScaleMode")), ole::vbPixels);
  EXPECT_EQ(ole::CLng(ole::GetProperty(*site.ParentControls(), u"Count")), 0);
  // ScaleX/ScaleY in the window's own pixels: 1440 twips are 96 pixels, and the default
  // source unit is himetric as a form has it.
  ole::Variant twips[] = {ole::Variant(1440.0), ole::Variant(Long{ole::vbTwips})};
  EXPECT_FLOAT_EQ(ole::CSng(ole::CallMethod(form, u"ScaleX", twips)), 96.0f);
  ole::Variant himetric[] = {ole::Variant(2540.0)};
  EXPECT_FLOAT_EQ(ole::CSng(ole::CallMethod(form, u"ScaleY", himetric)), 96.0f);
  EXPECT_EQ(site.LibraryInstance(), ThisModuleInstance());
  host.SetHighlightStyle(cspHighlightXP);
  EXPECT_THAT(changed, ElementsAre(u"HighlightStyle"));
}

TEST_F(MenuHostTest, PropertiesFilledFromCodeLoadTheNewInstanceAndSaveBack) {
  MakeWindow(true);
  MenuHost host(window, {{u"HighlightStyle", 2},
                         {"HForeColor", 0x00FFFFFFu},
                         {"TickIconIndex", testhost::kIconTick},
                         {"ShadowXPHighlight", false}});
  EXPECT_EQ(host.Control().HighlightStyle(), cspHighlightXP);
  EXPECT_EQ(host.Control().HighlightForeColor(), 0x00FFFFFF);
  EXPECT_EQ(host.Control().TickIconIndex(), testhost::kIconTick);
  host.SetForeColor(0x00800000u);
  const std::vector<Property> saved = host.SavedProperties();
  auto find = [&](std::u16string_view name) -> const PropertyValue* {
    for (const Property& p : saved) {
      if (p.name == name) return &p.value;
    }
    return nullptr;
  };
  ASSERT_NE(find(u"HighlightStyle"), nullptr);
  EXPECT_EQ(*find(u"HighlightStyle"), PropertyValue(2));
  ASSERT_NE(find(u"ForeColor"), nullptr);
  EXPECT_EQ(*find(u"ForeColor"), PropertyValue(0x00800000));
  EXPECT_EQ(find(u"LineColor"), nullptr);  // at its default: not saved
}

TEST_F(MenuHostTest, NarrowTextIsUtf8ForKeysCaptionsAndHelpTexts) {
  MakeWindow(true);
  MenuHost host(window);
  const auto file = host.AddItem("&Fichier", "fichier");
  const auto row = host.AddItem("Ouvrir\xE2\x80\xA6", std::string("ouvrir"),
                                "Ouvre un document \xC3\xA9", 0, file);
  EXPECT_EQ(host.MenuIndex("ouvrir"), row);
  EXPECT_EQ(host.MenuIndex(std::string_view("ouvrir")), row);
  EXPECT_EQ(host.MenuIndex(u"ouvrir"), row);
  EXPECT_EQ(host.MenuIndex(row), row);
  EXPECT_EQ(host.Caption("ouvrir"), u"Ouvrir\u2026");
  EXPECT_EQ(host.HelpText(row), u"Ouvre un document \u00e9");
  host.SetCaption("ouvrir", u8"Ouvrir le fichier\u2026");
  EXPECT_EQ(host.Caption(row), u"Ouvrir le fichier\u2026");
  // The control's own members take a narrow key as text too.
  EXPECT_EQ(host.Control().MenuIndex("ouvrir"), row);
  EXPECT_TRUE(ole::Variant("ouvrir").IsString());
  try {
    host.SetCaption("no.such.key", "?");
    ADD_FAILURE() << "no error for a key of no row";
  } catch (const std::exception& error) {
    EXPECT_EQ(ErrorNumber(error), 9);
  }
}

TEST_F(MenuHostTest, HandlersWriteThroughTheirByReferenceArguments) {
  MakeWindow(true);
  MenuHost host(window);
  const auto file = host.AddItem("&File", "file");
  const auto open = host.AddItem("&Open", "open", "", 0, file);
  host.DrawMenuBar();
  host.OnItemHighlight([&](std::int32_t& row, bool& enabled, bool&) {
    if (row == open) enabled = false;
  });
  const HMENU popup = Internals(host.Control()).Model().m_tItems(open).hOwnerMenu;
  SendMessage(window, WM_MENUSELECT,
              MAKELONG(static_cast<WORD>(host.IDForIndex(open)), MF_OWNERDRAW), popup);
  EXPECT_FALSE(Internals(host.Control()).Model().m_tItems(open).bEnabled);

  // An entry of the program's own, found later, becomes the row the handler describes.
  AppendMenu(popup, MF_STRING, 4321, MenuText(u"&Save"));
  host.OnRequestNewMenuDetails([](std::u16string& caption, std::u16string& key, std::int32_t&,
                                  std::int32_t& itemData, std::u16string&, std::u16string& tag) {
    EXPECT_EQ(caption, u"&Save");
    key = u"save";
    itemData = 7;
    tag = u"mine";
  });
  host.CheckForNewItems();
  ASSERT_TRUE(host.MenuExists("save"));
  EXPECT_EQ(host.ItemData("save"), 7);
  EXPECT_EQ(host.MenuTag("save"), u"mine");
}

TEST_F(MenuHostTest, APopupShowsAtTheClientPointInPixels) {
  MakeWindow(true);
  MenuHost host(window);
  const auto edit = host.AddItem("&Edit", "edit");
  const auto paste = host.AddItem("&Paste", "paste", "", 0, edit);
  POINT asked{};
  const testhost::PopupMenuDriver previous =
      testhost::SetPopupMenuDriver([&](HMENU, UINT, int x, int y, HWND, const RECT*) -> BOOL {
        asked = {x, y};
        return host.IDForIndex(paste);
      });
  std::int32_t clicked = 0;
  host.OnClick([&](std::int32_t& row) { clicked = row; });
  const auto chosen = host.ShowPopupMenu("edit", 120, 45);
  testhost::SetPopupMenuDriver(previous);
  POINT expected{120, 45};
  ClientToScreen(window, &expected);
  EXPECT_EQ(asked.x, expected.x);
  EXPECT_EQ(asked.y, expected.y);
  EXPECT_EQ(chosen, paste);
  EXPECT_EQ(clicked, paste);
}

TEST_F(MenuHostTest, TheProgramsImageListGivesTheEntriesTheirIcons) {
  MakeWindow(true);
  const HIMAGELIST icons = testhost::MakeDemoImageList();
  {
    MenuHost host(window);
    host.SetImageList(icons);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(icons, &cx, &cy));
    EXPECT_EQ(Internals(host.Control()).Render().m_hImageList, icons);
    EXPECT_EQ(Internals(host.Control()).Render().m_lIconHeight, cy);
  }
  ImageList_Destroy(icons);
}

TEST_F(MenuHostTest, AnMDIFrameIsTheParentAndItsClientIsFollowed) {
  window = testhost::CreateMDIFrame({.title = u"Frame", .menuBar = true});
  const HWND client = testhost::CreateMDIClient(window);
  MenuHost host(window, MenuHostOptions{.mdiFrame = true});
  EXPECT_TRUE(host.Control().Site()->ParentIsMDIForm());
  EXPECT_EQ(ole::GetProperty(*host.Control().Site()->Parent(), u"hwnd"),
            ole::Variant(static_cast<Long>(window)));
  int newMenus = 0;
  host.OnNewMDIMenu([&] { ++newMenus; });
  host.SubClassMenu();
  EXPECT_EQ(Internals(host.Control()).State().m_hWndMDIClient, client);
  // A child's menu put on the frame, as the program does when a child becomes active.
  const HMENU childBar = CreateMenu();
  const HMENU frameBar = GetMenu(window);
  SendMessage(client, WM_MDISETMENU, static_cast<WPARAM>(childBar), 0);
  EXPECT_EQ(newMenus, 1);
  SendMessage(client, WM_MDISETMENU, static_cast<WPARAM>(frameBar), 0);
  DestroyMenu(childBar);
}

TEST_F(MenuHostTest, NoWindowIsRefusedWithError5) {
  try {
    MenuHost host(NativeHandle(0x7FFF0000));
    ADD_FAILURE() << "a host on no window";
  } catch (const std::exception& error) {
    EXPECT_EQ(ErrorNumber(error), 5);
  }
}

TEST_F(MenuHostTest, AtDesignTimeTheWindowIsLeftAlone) {
  MakeWindow(false);
  MenuHost host(window, MenuHostOptions{.userMode = false});
  EXPECT_FALSE(host.MadeMenuBar());
  EXPECT_EQ(GetMenu(window), 0);
  EXPECT_EQ(Internals(host.Control()).State().m_hWndOwner, 0);
}

}  // namespace
}  // namespace qelvra::test
