// What a screen reader reads of the sample editor's menus. Owner-drawn entries have no text of
// their own; a screen reader's menu proxy reads the MSAAMENUINFO their item data points to.
// The platform's proxy cannot run here, so the tests read the record as it would.
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/model/entry_records.h"
#include "testhost/desktop/setting_change.h"
#include "testhost/desktop/settings.h"
#include "testhost/user/png.h"
#include "testhost/user/screen_shot.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/accessible_name.h"
#include "tests/support/golden.h"

namespace qelvra::test {
namespace {

using qelvra::test::AccessibleText;
using qelvra::test::EntryData;

std::u16string Utf16(const std::string& s) {
  return std::u16string(s.begin(), s.end());
}

// What a host keeps behind item data of its own; the control must neither read it as a record
// nor write it.
struct HostData {
  DWORD tag = 0x54534F48;
  DWORD uses = 7;
};

class AccessibleNamesTest : public EditorTest {
 protected:
  VurIdav& C() { return editor->Control(); }
  HMENU SystemMenu() const { return GetSystemMenu(editor->Form(), FALSE); }

  // The text the row's entry is drawn with: its caption and, after a TAB, its shortcut.
  static std::u16string Drawn(const tMenuItem& row) {
    return row.sShortcut.empty() ? row.sCaption : row.sCaption + u"\t" + row.sShortcut;
  }

  // The host's entries with item data of their own, by menu and ID, and what they hold.
  struct HostEntry {
    HMENU menu;
    Long id;
    HostData* data;
  };

  // Everything wrong with the names now, in words: a row whose entry names something else; an
  // owner-drawn entry (reachable from the bar) or a window-menu addition without a record; a
  // host entry whose item data is not its own while the control has not taken it over.
  std::vector<std::string> Faults(const std::map<Long, std::u16string>& additions,
                                  const std::vector<HostEntry>& hosts) {
    std::vector<std::string> faults;
    const ItemTable& table = Internals(C()).Model().m_tItems;
    for (Long i = 1; i <= table.Count(); ++i) {
      const tMenuItem& row = table(i);
      if (row.hOwnerMenu == 0 || !IsMenu(row.hOwnerMenu)) continue;
      const Long position = Internals(C()).Model().ItemPositionInMenu(row.hOwnerMenu, i);
      if (position < 1) continue;
      const auto text = AccessibleText(row.hOwnerMenu, position - 1);
      if (text != Drawn(row)) {
        faults.push_back("row " + std::to_string(i) + " is named " +
                         (text ? ole::ToUtf8(*text) : "nothing") + ", not " +
                         ole::ToUtf8(Drawn(row)));
      }
    }
    WalkOwnerDrawn(editor->Bar(), 0, hosts, faults);
    const HMENU sys = SystemMenu();
    for (int p = 0; p < GetMenuItemCount(sys); ++p) {
      const auto it = additions.find(GetMenuItemID(sys, p));
      if (it == additions.end()) continue;
      if (AccessibleText(sys, p) != it->second) {
        faults.push_back("window menu addition " + ole::ToUtf8(it->second) + " misnamed");
      }
    }
    for (const HostEntry& host : hosts) {
      if (host.menu != sys) continue;
      if (EntryDataById(host.menu, host.id) != reinterpret_cast<ULONG_PTR>(host.data)) {
        faults.push_back("the host's window-menu entry lost its item data");
      }
    }
    return faults;
  }

  static ULONG_PTR EntryDataById(HMENU menu, Long id) {
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfo(menu, id, FALSE, &info)) return 0;
    return info.dwItemData;
  }

  static void WalkOwnerDrawn(HMENU menu, int depth, const std::vector<HostEntry>& hosts,
                             std::vector<std::string>& faults) {
    for (int p = 0; p < GetMenuItemCount(menu); ++p) {
      MENUITEMINFO info{};
      info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
      info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
      if (!GetMenuItemInfo(menu, p, TRUE, &info)) continue;
      bool host = false;
      for (const HostEntry& h : hosts) {
        host = host || info.dwItemData == reinterpret_cast<ULONG_PTR>(h.data);
      }
      if (!host && (info.fType & MFT_OWNERDRAW) != 0 && !AccessibleText(info.dwItemData)) {
        faults.push_back("owner-drawn entry " + std::to_string(p) + " at depth " +
                         std::to_string(depth) + " has no name");
      }
      if (info.hSubMenu != 0 && depth < 8) WalkOwnerDrawn(info.hSubMenu, depth + 1, hosts, faults);
    }
  }
};

TEST_F(AccessibleNamesTest, EveryEntryOfTheEditorNamesItsCaptionWithMnemonicAndShortcut) {
  const struct {
    const char16_t* key;
    const char16_t* text;
  } cases[] = {
      {u"file", u"&File"},
      {u"file.open", u"&Open...\tCtrl+O"},
      {u"file.recent", u"Recent &Files"},
      {u"file.recent.3", u"&3 會議記錄.txt"},
      {u"file.sep1", u"-"},
      {u"edit.cut", u"Cu&t\tCtrl+X"},          // disabled entries are named too
      {u"view.light", u"&Light Theme"},        // the column marker is no part of the name
      {u"view.zoom.in", u"Zoom &In\tCtrl++"},  // a submenu of a submenu
  };
  for (const auto& c : cases) {
    const tMenuItem& row = Internals(C()).Model().m_tItems(editor->Row(c.key));
    EXPECT_EQ(AccessibleText(row.hOwnerMenu, editor->Position(c.key)), c.text)
        << ole::ToUtf8(c.key);
  }
  // The platform reports no text of its own for an owner-drawn entry: the record is all a
  // screen reader has.
  EXPECT_EQ(GetMenuString(editor->Bar(), 0, nullptr, 0, MF_BYPOSITION), 0);

  // A screen reader running changes nothing the control draws or names; the records are there
  // whether or not one runs.
  EXPECT_TRUE(Faults({}, {}).empty());

  // The window menu's additions carry a record as well (the platform names a text entry
  // itself; the record says the same).
  const Long onTop = C().SystemMenuAppendItem(u"Always on &Top");
  ASSERT_NE(onTop, 0);
  const HMENU sys = SystemMenu();
  EXPECT_EQ(AccessibleText(sys, GetMenuItemCount(sys) - 1), u"Always on &Top");
}

TEST_F(AccessibleNamesTest, NamesFollowEveryChangeOfASeededCallSequenceAndGoWithTheControl) {
  HostData hostBar;
  HostData hostSys;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (seed > 1) {
      editor.reset();
      editor =
          std::make_unique<sample::SampleEditor>(/*highlightStyle=*/static_cast<Long>(seed % 3));
    }
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto anyRow = [&]() -> Long {
      const Long count = Internals(C()).Model().m_tItems.Count();
      return count == 0 ? 0 : 1 + pick(count);
    };
    std::map<Long, std::u16string> additions;
    std::vector<HostEntry> hosts;
    // The host's own entries: one on the window menu and one in a popup of its own on the bar,
    // each with item data pointing at memory of its own.
    const HMENU sys = SystemMenu();
    ASSERT_NE(sys, 0);
    const auto giveData = [](HMENU menu, Long id, HostData* data) {
      MENUITEMINFO info{};
      info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
      info.fMask = MIIM_DATA;
      info.dwItemData = reinterpret_cast<ULONG_PTR>(data);
      return SetMenuItemInfo(menu, id, FALSE, &info) != 0;
    };
    ASSERT_TRUE(AppendMenu(sys, MF_STRING, 30001, MenuText(u"Host &window entry")));
    ASSERT_TRUE(giveData(sys, 30001, &hostSys));
    hosts.push_back({sys, 30001, &hostSys});
    const HMENU hostPopup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(editor->Bar(), MF_POPUP | MF_STRING, hostPopup, MenuText(u"Host")));
    ASSERT_TRUE(AppendMenu(hostPopup, MF_STRING, 30002, MenuText(u"Host &entry")));
    ASSERT_TRUE(giveData(hostPopup, 30002, &hostBar));

    for (int call = 0; call < 150; ++call) {
      const int op = pick(14);
      const std::u16string n = Utf16(std::to_string(call));
      const std::u16string caption = pick(2) == 0 ? u"&Item " + n : u"It&em " + n + u"\tCtrl+" + n;
      try {
        switch (op) {
          case 0:
            C().AddItem(caption, u"", u"", 0, pick(3) == 0 ? 0 : anyRow());
            break;
          case 1:
            if (const Long row = anyRow(); row != 0) C().InsertItem(caption, ole::Variant(row));
            break;
          case 2:
            if (const Long row = anyRow(); row != 0) {
              C().ReplaceItem(ole::Variant(row), ole::Variant(caption));
            }
            break;
          case 3:
            if (const Long row = anyRow(); row != 0) C().SetCaption(ole::Variant(row), caption);
            break;
          case 4:
            if (const Long row = anyRow(); row != 0) C().RemoveItem(ole::Variant(row));
            break;
          case 5:
            if (const Long row = anyRow(); row != 0) {
              C().SetEnabled(ole::Variant(row), pick(2) == 0);
              C().SetChecked(ole::Variant(row), pick(2) == 0);
            }
            break;
          case 6:
            if (const Long row = anyRow(); row != 0) C().ClearSubMenusOfItem(ole::Variant(row));
            break;
          case 7:
            if (pick(3) == 0) C().SubClassMenu(editor->FormObject());
            break;
          case 8:
            C().CheckForNewItems();
            break;
          case 9:
            if (const Long id = C().SystemMenuAppendItem(caption); id != 0) additions[id] = caption;
            break;
          case 10: {
            const Long count = C().SystemMenuCount();
            if (count == 0) break;
            const Long position = 1 + pick(count);
            const Long id = GetMenuItemID(sys, position - 1);
            if (id == 30001) break;  // the host keeps its own entry
            additions.erase(id);
            C().SystemMenuRemoveItem(position);
            break;
          }
          case 11:
            if (pick(4) == 0) {
              C().SystemMenuRestore();
              additions.clear();
              hosts.clear();  // the host's window-menu entry went with the copy
            }
            break;
          case 12:
            // A settings change rebuilds every entry.
            if (pick(3) == 0) testhost::BroadcastSettingChange();
            break;
          default:
            // The host adds an entry of its own for the next rescan to pick up.
            AppendMenu(hostPopup, MF_STRING, 31000 + call, MenuText(u"&Later"));
            break;
        }
      } catch (const ole::AutomationError&) {
        // A call that a random row made invalid (a locked table, a broken link) changes
        // nothing; what the menus show must still hold.
      }
      const auto faults = Faults(additions, hosts);
      ASSERT_TRUE(faults.empty()) << "call " << call << " (op " << op << "): " << faults.front();
    }

    // Termination leaves no entry pointing at a record, and the host's entries their own data;
    // nothing of the host's was written.
    const HMENU bar = editor->Bar();
    editor->Terminate();
    EXPECT_EQ(Internals(C()).State().m_tEntryRecords.Count(), 0);
    for (const HMENU menu : {bar, SystemMenu(), IsMenu(hostPopup) ? hostPopup : HMENU{0}}) {
      for (int p = 0; p < GetMenuItemCount(menu); ++p) {
        const ULONG_PTR data = EntryData(menu, p);
        EXPECT_TRUE(data == 0 || data == reinterpret_cast<ULONG_PTR>(&hostBar) ||
                    data == reinterpret_cast<ULONG_PTR>(&hostSys))
            << "entry " << p << " still carries " << data;
      }
    }
    // (A removal of the row the capture made for it may have taken the host's popup away.)
    if (IsMenu(hostPopup) && GetMenuState(hostPopup, 30002, MF_BYCOMMAND) != 0xFFFFFFFF) {
      EXPECT_EQ(EntryDataById(hostPopup, 30002), reinterpret_cast<ULONG_PTR>(&hostBar));
    }
    EXPECT_EQ(hostBar.tag, HostData{}.tag);
    EXPECT_EQ(hostBar.uses, HostData{}.uses);
    EXPECT_EQ(hostSys.tag, HostData{}.tag);
    EXPECT_EQ(hostSys.uses, HostData{}.uses);
  }
  // The fixture's check sees that every record went with the controls.
}

TEST_F(AccessibleNamesTest, AHostEntryWithItemDataOfItsOwnIsNeitherMeasuredNorDrawn) {
  // The host puts an owner-drawn entry of its own in the File menu, with an ID one of the
  // control's rows has too and item data of its own.
  HostData mine;
  const HMENU file = editor->Popup(u"file");
  const Long shared = Internals(C()).Model().m_tItems(editor->Row(u"file.new")).lMenuId;
  ASSERT_TRUE(AppendMenu(file, MF_OWNERDRAW, shared, reinterpret_cast<LONG_PTR>(&mine)));

  MEASUREITEMSTRUCT mis{ODT_MENU, 0, static_cast<UINT>(shared),
                        3,        4, reinterpret_cast<ULONG_PTR>(&mine)};
  EXPECT_EQ(SendMessage(editor->Form(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)), 0);
  EXPECT_EQ(mis.itemWidth, 3u);
  EXPECT_EQ(mis.itemHeight, 4u);
  // The control's own entry with that ID is measured as before.
  // (New is the menu's first entry; a search by ID finds the host's, the last with it.)
  mis.itemData = EntryData(file, 0);
  EXPECT_EQ(SendMessage(editor->Form(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)), 1);
  EXPECT_NE(mis.itemHeight, 4u);
  EXPECT_EQ(mine.tag, HostData{}.tag);
  RemoveMenu(file, GetMenuItemCount(file) - 1, MF_BYPOSITION);
}

// Attached after the control, it sees each draw request of the File menu's entries.
class DrawSpy : public ISubclass {
 public:
  LRESULT WindowProc(HWND /*hwnd*/, Long /*iMsg*/, WPARAM /*wParam*/, LPARAM lParam) override {
    const auto& dis = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (dis.hwndItem == menu) states.push_back(dis.itemState);
    return 0;
  }
  HMENU menu = 0;
  std::vector<UINT> states;
  ~DrawSpy() override = default;
};

TEST_F(EditorTest, WithTheCuesOffTheMenuTheMouseOpensHasNoUnderlinesTheKeyboardsHas) {
  testhost::SetKeyboardCues(false);
  DrawSpy spy;
  spy.menu = editor->Popup(u"file");
  GSubclass::AttachMessage(spy, editor->Form(), WM_DRAWITEM);
  const auto dir = std::filesystem::path(::testing::TempDir());
  const std::string byMouse = (dir / "qelvra_cues_mouse.png").string();
  const std::string byKeyboard = (dir / "qelvra_cues_keyboard.png").string();
  const int open = editor->Position(u"file.open");

  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(spy.menu, open)
      .Snapshot(byMouse, editor->Form())
      .Escape()
      .Escape();
  Play();
  const std::vector<UINT> mouseStates = spy.states;
  spy.states.clear();
  testhost::Script()
      .AltChar(u'f')
      .Key(VK_DOWN)
      .Snapshot(byKeyboard, editor->Form())
      .Escape()
      .Escape();
  Play();
  GSubclass::DetachMessage(spy, editor->Form(), WM_DRAWITEM);

  ASSERT_FALSE(mouseStates.empty());
  ASSERT_FALSE(spy.states.empty());
  const auto noAccel = [](const std::vector<UINT>& states) {
    int n = 0;
    for (const UINT state : states) n += (state & ODS_NOACCEL) != 0;
    return n;
  };
#ifdef _WIN32
  if (noAccel(mouseStates) == 0) {
    GTEST_SKIP() << "Wine departs from the documented answer: its menu loop never sets "
                    "ODS_NOACCEL, not even on a menu the mouse opened with the keyboard cues off";
  }
#endif
  EXPECT_EQ(noAccel(mouseStates), static_cast<int>(mouseStates.size()));
  EXPECT_EQ(noAccel(spy.states), 0);
  // The two pictures differ by the underlines (and the highlight, on another entry).
  const std::optional<sim::Pixels> mouse = testhost::LoadPngPixels(byMouse);
  const std::optional<sim::Pixels> keyboard = testhost::LoadPngPixels(byKeyboard);
  ASSERT_TRUE(mouse && keyboard);
  EXPECT_NE(mouse->data, keyboard->data);

  // A context menu follows the mouse too: no underlines until a key is pressed in it.
  spy.menu = editor->Popup(u"edit");
  spy.states.clear();
  GSubclass::AttachMessage(spy, editor->Form(), WM_DRAWITEM);
  std::size_t beforeKey = 0;
  testhost::Script()
      .MoveToEntry(spy.menu, 0)
      .Call([&] { beforeKey = spy.states.size(); })
      .Key(VK_DOWN)
      .Escape();
  editor->Control().ShowPopupMenu(editor->FormObject(), ole::Variant(u"edit"), 300, 300);
  GSubclass::DetachMessage(spy, editor->Form(), WM_DRAWITEM);
  ASSERT_GT(beforeKey, 0u);
  ASSERT_GT(spy.states.size(), beforeKey);
  const std::vector<UINT> opened(spy.states.begin(), spy.states.begin() + beforeKey);
  const std::vector<UINT> keyed(spy.states.begin() + beforeKey, spy.states.end());
  EXPECT_EQ(noAccel(opened), static_cast<int>(opened.size()));
  EXPECT_EQ(noAccel(keyed), 0);
#ifndef _WIN32
  // On the stand-in's screen nothing else shows: the reviewed pictures.
  qelvra::test::ExpectMatchesGolden(*mouse, "cues_off_mouse");
  qelvra::test::ExpectMatchesGolden(*keyboard, "cues_off_keyboard");
#endif
  std::filesystem::remove(byMouse);
  std::filesystem::remove(byKeyboard);
}

}  // namespace
}  // namespace qelvra::test
