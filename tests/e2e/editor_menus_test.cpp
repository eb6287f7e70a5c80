// The sample editor's menus end to end: a user opens, highlights, types and chooses through
// the stand-in's menu loop, and the control loaded from saved properties measures, draws and
// raises its events.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav_test_access.h"
#include "testhost/desktop/setting_change.h"
#include "testhost/user/png.h"
#include "testhost/user/screen_shot.h"
#include "tests/e2e/e2e_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(EditorTest, OpeningAMenuHasTheControlMeasureAndDrawEveryEntry) {
  MeasureSpy spy;
  GSubclass::AttachMessage(spy, editor->Form(), WM_MEASUREITEM);
  const HMENU file = editor->Popup(u"file");
  testhost::Script().ClickEntry(editor->Bar(), 0).Escape().Escape();
  Play();
  GSubclass::DetachMessage(spy, editor->Form(), WM_MEASUREITEM);

  // Every entry of the File popup was measured, with the control's sizes: one width from the
  // popup's longest caption and shortcut, the standard height, separators thin.
  const Long itemHeight = Internals(editor->Control()).Render().m_lItemHeight;
  std::set<UINT> widths;
  int measured = 0;
  for (const auto& answer : spy.answers) {
    const Long row =
        Internals(editor->Control()).Model().FindItemById(static_cast<Long>(answer.itemID));
    ASSERT_GE(row, 1) << answer.itemID;
    const tMenuItem& item = Internals(editor->Control()).Model().m_tItems(row);
    if (item.hOwnerMenu != file) continue;
    ++measured;
    // A default entry is measured in bold and a separator is narrow; the popup is as wide as
    // its widest entry.
    if (item.sCaption != u"-" && !item.bDefault) widths.insert(answer.width);
    EXPECT_EQ(static_cast<Long>(answer.height), item.sCaption == u"-" ? 6 : itemHeight)
        << ole::ToUtf8(item.sCaption);
  }
  EXPECT_EQ(measured, GetMenuItemCount(file));
  ASSERT_EQ(widths.size(), 1u);
  EXPECT_GT(*widths.begin(), 100u);
  // And drawn: one request for each entry of the popup at least.
  EXPECT_GE(Sent(WM_DRAWITEM).size(), static_cast<std::size_t>(GetMenuItemCount(file)));
}

TEST_F(EditorTest, TheHighlightTheUserSeesIsTheOneTheSavedPropertiesChose) {
  ASSERT_EQ(editor->Control().HighlightStyle(), cspHighlightXP);
  const COLORREF inside = static_cast<COLORREF>(editor->Control().HighlightColor());
  const COLORREF frame = static_cast<COLORREF>(editor->Control().BorderColor());
  int insidePixels = -1, framePixels = -1;
  std::optional<sim::Pixels> seen;
  const auto count = [&] {
    seen = testhost::CaptureWindow(editor->Form());
    ASSERT_TRUE(seen.has_value());
    insidePixels = static_cast<int>(std::count(seen->data.begin(), seen->data.end(), inside));
    framePixels = static_cast<int>(std::count(seen->data.begin(), seen->data.end(), frame));
  };
  const std::string path =
      (std::filesystem::path(::testing::TempDir()) / "qelvra_e2e_highlight.png").string();
  std::filesystem::remove(path);
  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(editor->Popup(u"file"), editor->Position(u"file.saveas"))
      .Call(count)
      .Snapshot(path, editor->Form())
      .Escape()
      .Escape();
  Play();
  // The framed box of the highlighted entry (and of the open bar entry) is on screen: a
  // popup entry is over 100 pixels wide and the standard height.
  EXPECT_GT(insidePixels, 100 * (Internals(editor->Control()).Render().m_lItemHeight - 4));
  EXPECT_GT(framePixels, 2 * 100);
  // The script's snapshot, a moment later, shows the same, written as PNG. (Other programs
  // share the real screen, so the two pictures are compared by what they show, not pixel for
  // pixel.)
  const std::optional<sim::Pixels> written = testhost::LoadPngPixels(path);
  ASSERT_TRUE(written.has_value()) << path;
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(written->width, seen->width);
  EXPECT_EQ(written->height, seen->height);
  EXPECT_GT(std::count(written->data.begin(), written->data.end(), inside),
            100 * (Internals(editor->Control()).Render().m_lItemHeight - 4));
  std::filesystem::remove(path);
}

TEST_F(EditorTest, ChoosingAnEntryRaisesClickWithItsRow) {
  const HMENU file = editor->Popup(u"file");
  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(file, editor->Position(u"file.save"))
      .Click();
  Play();
  EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + Row(u"file.save")));

  // A disabled entry is highlighted but never chosen.
  const HMENU edit = editor->Popup(u"edit");
  testhost::Script().ClickEntry(editor->Bar(), 1).ClickEntry(edit, editor->Position(u"edit.copy"));
  Play();
  EXPECT_THAT(log.Only("Click"), IsEmpty());
  EXPECT_THAT(log.events, Contains("ItemHighlight " + Row(u"edit.copy") + " 0 0"));
}

TEST_F(EditorTest, TypingAMnemonicExecutesTheFirstMatchingRowOfThatMenu) {
  VurIdav& control = editor->Control();
  const Long file = editor->Row(u"file");
  // Two more entries answering to P: one after Print in the table and the menu, one after it
  // in the table but before it in the menu.
  control.AddItem(u"&Properties", u"file.properties", u"", 0, file);
  control.InsertItem(u"&Page Setup...", ole::Variant(u"file.print"), u"file.pagesetup");
  testhost::Script().AltChar(u'f').Char(u'p');
  Play();
  EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + Row(u"file.print")));
  // The bar's F and the popup's P both went to the control.
  EXPECT_EQ(Sent(WM_MENUCHAR).size(), 2u);

  testhost::Script().AltChar(u'F').Char(u'X');
  Play();
  EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + Row(u"file.exit")));
}

TEST_F(EditorTest, HighlightingRaisesItemHighlightAndAHandlersBEnabledStaysInTheRow) {
  const HMENU file = editor->Popup(u"file");
  const Long save = editor->Row(u"file.save");
  const UINT entryBefore =
      GetMenuState(file, editor->Control().IDForIndex(ole::Variant(save)), MF_BYCOMMAND);
  log.onHighlight = [save](Long row, bool& bEnabled) {
    if (row == save) bEnabled = false;
  };
  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(file, editor->Position(u"file.sep1"))
      .MoveToEntry(file, editor->Position(u"file.save"))
      .Escape()
      .Escape();
  Play();
  // The bar entry that opens File is highlighted first, as its own row.
  EXPECT_THAT(log.Only("ItemHighlight"),
              ElementsAre("ItemHighlight " + Row(u"file") + " 1 0",
                          "ItemHighlight " + Row(u"file.sep1") + " 1 1",
                          "ItemHighlight " + Row(u"file.save") + " 1 0"));
  EXPECT_FALSE(Internals(editor->Control()).Model().m_tItems(save).bEnabled);
  EXPECT_EQ(GetMenuState(file, editor->Control().IDForIndex(ole::Variant(save)), MF_BYCOMMAND),
            entryBefore);
}

TEST_F(EditorTest, ClosingTheMenuRaisesMenuExit) {
  testhost::Script().ClickEntry(editor->Bar(), 2).Escape().Escape();
  Play();
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.back(), "MenuExit");
  EXPECT_THAT(log.Only("Click"), IsEmpty());
}

TEST_F(EditorTest, OpeningASubmenuRaisesInitPopupMenuForItsParent) {
  const HMENU file = editor->Popup(u"file");
  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(file, editor->Position(u"file.recent"))
      .MoveToEntry(editor->Popup(u"file.recent"), 1)
      .Click();
  Play();
  EXPECT_THAT(log.Only("InitPopupMenu"),
              ElementsAre("InitPopupMenu " + Row(u"file"), "InitPopupMenu " + Row(u"file.recent")));
  EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + Row(u"file.recent.2")));
}

TEST_F(EditorTest, HighlightingAnEntryThatOpensASubmenuReportsThatEntrysRow) {
  // Recent Files stands at position 5 of File, and 5 is also the ID of Save As: the highlight
  // must name Recent Files, or the host shows another item's help text.
  const HMENU file = editor->Popup(u"file");
  ASSERT_EQ(editor->Position(u"file.recent"), 5);
  ASSERT_EQ(editor->Control().IDForIndex(ole::Variant(u"file.saveas")), 5);
  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(file, editor->Position(u"file.recent"))
      .Escape()
      .Escape()
      .Escape();
  Play();
  EXPECT_THAT(log.Only("ItemHighlight"),
              ElementsAre("ItemHighlight " + Row(u"file") + " 1 0",
                          "ItemHighlight " + Row(u"file.recent") + " 1 0"));
  // No MenuExit while the menu is open; one when it closes.
  EXPECT_THAT(log.Only("MenuExit"), ElementsAre("MenuExit"));
  EXPECT_EQ(log.events.back(), "MenuExit");
}

TEST_F(EditorTest, TheWindowMenuRaisesSystemMenuEventsOnlyForRecognisedCommands) {
  const HMENU sys = GetSystemMenu(editor->Form(), FALSE);
  // A host's own entry, appended behind the control's back: its ID is not one the control
  // handed out, so it is not recognised.
  AppendMenu(sys, MF_STRING, 8192, MenuText(u"Always on &Top"));
  const int count = GetMenuItemCount(sys);
  // Platforms differ in what else the window menu holds.
  int close = -1;
  for (int i = 0; i < count; ++i) {
    if (GetMenuItemID(sys, i) == SC_CLOSE) close = i;
  }
  ASSERT_GE(close, 0);
  testhost::Script()
      .AltChar(u' ')
      .MoveToEntry(sys, 0)          // Restore: grayed on a window that is not maximised
      .MoveToEntry(sys, count - 1)  // the host's entry
      .MoveToEntry(sys, close)      // Close
      .Key(VK_RETURN);
  Play();
  // The window menu's own place in the bar is none of the control's entries: MenuExit.
  EXPECT_THAT(
      log.events,
      ElementsAre("MenuExit", "SystemMenuItemHighlight " + std::to_string(SC_RESTORE) + " 0 0",
                  "SystemMenuItemHighlight " + std::to_string(SC_CLOSE) + " 1 0", "MenuExit",
                  "SystemMenuClick " + std::to_string(SC_CLOSE)));
}

TEST_F(EditorTest, ASettingsChangeRebuildsEveryEntryThenRaisesWinIniChangeOnce) {
  const HMENU file = editor->Popup(u"file");
  testhost::Script().ClickEntry(editor->Bar(), 0).Escape().Escape();
  Play();
  ASSERT_FALSE(Sent(WM_MEASUREITEM).empty());
  // Shown again, the entries keep their sizes; Wine asks for them at every opening (the test
  // ends as skipped there, for that expectation alone).
  const bool measuresEveryOpening = testhost::PlatformIsWine();
  testhost::Script().ClickEntry(editor->Bar(), 0).Escape().Escape();
  Play();
  if (!measuresEveryOpening) {
    EXPECT_THAT(Sent(WM_MEASUREITEM), IsEmpty());
  }

  log.events.clear();
  testhost::BroadcastSettingChange();
  EXPECT_THAT(log.events, ElementsAre("WinIniChange"));
  // Every entry was rebuilt, so the platform measures them again.
  testhost::Script().ClickEntry(editor->Bar(), 0).Escape().Escape();
  Play();
  std::size_t fileMeasured = 0;
  for (const auto& e : Sent(WM_MEASUREITEM)) fileMeasured += e.hwnd == editor->Form();
  EXPECT_GE(fileMeasured, static_cast<std::size_t>(GetMenuItemCount(file)));
  if (measuresEveryOpening) {
    GTEST_SKIP() << "Wine departs from the documented answer: it measures owner-drawn entries "
                    "at every opening, so that a menu shown again keeps its sizes is not seen";
  }
}

TEST_F(EditorTest, AfterTerminateNoWindowKeepsAPropertyOrHookAndNoObjectOfTheControlLives) {
  const HMENU file = editor->Popup(u"file");
  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(file, editor->Position(u"file.recent"))
      .MoveToEntry(editor->Popup(u"file.recent"), 0)
      .Escape()
      .Escape()
      .Escape();
  Play();
  testhost::BroadcastSettingChange();
  const LONG_PTR procBefore = GetWindowLong(editor->Form(), GWL_WNDPROC);
  ASSERT_GT(testhost::WindowPropertyCount(editor->Form()), 0);

  editor->Terminate();
  for (HWND top : testhost::TopLevelWindows()) {
    EXPECT_EQ(testhost::WindowPropertyCount(top), 0) << "window " << top;
    for (HWND child = GetWindow(top, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
      EXPECT_EQ(testhost::WindowPropertyCount(child), 0) << "window " << child;
    }
  }
  EXPECT_NE(GetWindowLong(editor->Form(), GWL_WNDPROC), procBefore) << "the hook is gone";
  // The window's own system menu, which the platform makes when it is first shown or asked
  // for, is the form's, not the control's.
  const int systemMenus = testhost::HasSystemMenuCopy(editor->Form()) ? 1 : 0;
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu),
            editor->AliveBeforeControl(testhost::ObjectKind::Menu) + systemMenus);
  for (auto kind :
       {testhost::ObjectKind::DC, testhost::ObjectKind::Bitmap, testhost::ObjectKind::Brush,
        testhost::ObjectKind::Font, testhost::ObjectKind::Pen, testhost::ObjectKind::Icon,
        testhost::ObjectKind::ImageList}) {
    EXPECT_EQ(testhost::LiveCount(kind), editor->AliveBeforeControl(kind))
        << "object kind " << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace qelvra::test
