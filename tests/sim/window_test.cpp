// Windows of the stand-in: procedures and their replacement, properties, the parent/child
// tree, process ownership, coordinates, the message trace, the queue's stand-in limits and
// destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/screen_shot.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { testhost::ResetDesktop(); }
  void TearDown() override {
    EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Window), 0) << "a test left a window alive";
    EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 0) << "a test left a menu alive";
    testhost::ResetDesktop();
  }
};

// Procedures that answer with a value of their own, so the test can tell who ran.
LRESULT AnswerOne(HWND, UINT, WPARAM, LPARAM) {
  return 1;
}
LRESULT AnswerTwo(HWND, UINT, WPARAM, LPARAM) {
  return 2;
}

LRESULT Echo(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  return static_cast<LRESULT>(msg) + static_cast<LRESULT>(wParam) + lParam;
}

TEST_F(WindowTest, ClassProcedureAnswersAndDefaultIsDefWindowProc) {
  const HWND own = testhost::CreateTestWindow({.proc = &Echo});
  const HWND plain = testhost::CreateTestWindow({});
  EXPECT_EQ(SendMessage(own, WM_USER, 2, 3), static_cast<LRESULT>(WM_USER) + 5);
  EXPECT_EQ(SendMessage(plain, WM_USER, 2, 3), 0);
  EXPECT_EQ(GetWindowLong(plain, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProc));
  testhost::DestroyWindow(own);
  testhost::DestroyWindow(plain);
}

TEST_F(WindowTest, ReplacingTheProcedureReturnsThePreviousOne) {
  const HWND hWnd = testhost::CreateTestWindow({.proc = &AnswerOne});
  const LONG_PTR first = SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AnswerTwo));
  EXPECT_EQ(first, reinterpret_cast<LONG_PTR>(&AnswerOne));
  EXPECT_EQ(SendMessage(hWnd, WM_USER, 0, 0), 2);
  EXPECT_EQ(CallWindowProc(reinterpret_cast<WNDPROC>(first), hWnd, WM_USER, 0, 0), 1);
  // Putting the old one back hands out the replacement.
  EXPECT_EQ(SetWindowLong(hWnd, GWL_WNDPROC, first), reinterpret_cast<LONG_PTR>(&AnswerTwo));
  EXPECT_EQ(SendMessage(hWnd, WM_USER, 0, 0), 1);
  // A null procedure is refused and changes nothing.
  EXPECT_EQ(SetWindowLong(hWnd, GWL_WNDPROC, 0), 0);
  EXPECT_EQ(SendMessage(hWnd, WM_USER, 0, 0), 1);
  EXPECT_EQ(CallWindowProc(nullptr, hWnd, WM_USER, 0, 0), 0);
  testhost::DestroyWindow(hWnd);
}

TEST_F(WindowTest, PropertiesHoldPointerSizedValuesUnderTheirNames) {
  const HWND hWnd = testhost::CreateTestWindow({});
  const LONG_PTR big = static_cast<LONG_PTR>(0x7FEDCBA987654321LL);
  EXPECT_EQ(GetProp(hWnd, u"1234"), 0);
  EXPECT_EQ(SetProp(hWnd, u"1234", big), TRUE);
  EXPECT_EQ(SetProp(hWnd, u"C1234", 2), TRUE);
  EXPECT_EQ(GetProp(hWnd, u"1234"), big);
  EXPECT_EQ(GetProp(hWnd, u"C1234"), 2);
  EXPECT_EQ(GetProp(hWnd, u"C12345"), 0);
  EXPECT_EQ(SetProp(hWnd, u"C1234", 3), TRUE);
  EXPECT_EQ(GetProp(hWnd, u"C1234"), 3);
  // A view into a longer string finds the property by its characters alone.
  const std::u16string longer = u"C1234#273";
  EXPECT_EQ(GetProp(hWnd, std::u16string_view(longer).substr(0, 5)), 3);
  EXPECT_EQ(RemoveProp(hWnd, u"1234"), big);
  EXPECT_EQ(GetProp(hWnd, u"1234"), 0);
  EXPECT_EQ(RemoveProp(hWnd, u"1234"), 0);
  testhost::DestroyWindow(hWnd);
}

// Property names are atoms: one name in any case is one property, which keeps the spelling it
// was first set with; names that only look alike stay apart.
TEST_F(WindowTest, PropertyNamesCompareWithoutRegardToCase) {
  const struct {
    std::u16string_view set;
    std::u16string_view read;
    bool same;
  } cases[] = {
      {u"c1234", u"C1234", true},
      {u"Ab", u"aB", true},
      {u"x", u"X", true},
      {u"65536#273c", u"65536#273C", true},
      {u"MenuOwnerWindowProcedure", u"menuownerwindowprocedurE", true},
      {u"Größe", u"GRÖßE", true},
      {u"Ѐлемент", u"ѐЛЕМЕНТ", true},
      {u"ΣΊΓΜΑ", u"σίγμα", true},
      {u"@abc", u"`abc", false},
      {u"65536#273C", u"65536#274C", false},
      {u"1234", u"12345", false},
  };
  for (const auto& c : cases) {
    const HWND hWnd = testhost::CreateTestWindow({});
    const std::string what(c.set.begin(), c.set.end());
    ASSERT_EQ(SetProp(hWnd, c.set, 7), TRUE);
    // Twice: the second read may be answered from the recent reads.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(GetProp(hWnd, c.read), c.same ? 7 : 0) << what;
    EXPECT_EQ(SetProp(hWnd, c.read, 8), TRUE);
    EXPECT_EQ(GetProp(hWnd, c.set), c.same ? 8 : 7) << what;
    EXPECT_EQ(testhost::WindowPropertyCount(hWnd), c.same ? 1 : 2) << what;
    EXPECT_EQ(RemoveProp(hWnd, c.read), 8) << what;
    EXPECT_EQ(GetProp(hWnd, c.set), c.same ? 0 : 7) << what;
    testhost::DestroyWindow(hWnd);
  }
}

// Reads repeated across every kind of change answer as the window's list does now: values set
// in place, lists that grow and reorder, a name buffer rewritten under the same address,
// windows destroyed and made again, many more names than GetProp keeps shortcuts for, one name
// in several cases.
TEST_F(WindowTest, RepeatedPropertyReadsFollowEveryChange) {
  std::mt19937 random(15);
  std::vector<HWND> windows = {testhost::CreateTestWindow({}), testhost::CreateTestWindow({})};
  std::map<std::pair<HWND, std::u16string>, LONG_PTR> expected;
  const std::vector<std::u16string> names = {
      u"65536", u"C65536",      u"65536#273C", u"65536#273#1", u"65536#273#2", u"65536#274C", u"P",
      u"ab",    u"abcdefghijk", u"c65536",     u"AB",          u"abcdEFGhijk", u"p"};
  // The property a name stands for: the same whatever its case.
  const auto atom = [](std::u16string name) {
    for (char16_t& c : name) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
    }
    return name;
  };
  char16_t buffer[16] = {};
  for (int step = 0; step < 4000; ++step) {
    const std::size_t w = random() % windows.size();
    const HWND hWnd = windows[w];
    const std::u16string& name = names[random() % names.size()];
    // The same buffer for every name, as the hook's own name cache does.
    std::copy(name.begin(), name.end(), buffer);
    const std::u16string_view view(buffer, name.size());
    const auto key = std::make_pair(hWnd, atom(name));
    switch (random() % 8) {
      case 0:
      case 1: {
        const LONG_PTR value = static_cast<LONG_PTR>(random() % 5) + 1;
        ASSERT_EQ(SetProp(hWnd, view, value), TRUE);
        expected[key] = value;
        break;
      }
      case 2: {
        const auto it = expected.find(key);
        ASSERT_EQ(RemoveProp(hWnd, view), it != expected.end() ? it->second : 0) << step;
        if (it != expected.end()) expected.erase(it);
        break;
      }
      case 3:
        if (random() % 40 == 0) {
          testhost::DestroyWindow(hWnd);
          std::erase_if(expected, [&](const auto& entry) { return entry.first.first == hWnd; });
          // A gone window reads nothing, then a new one takes its place.
          ASSERT_EQ(GetProp(hWnd, view), 0);
          windows[w] = testhost::CreateTestWindow({});
        }
        break;
      default: {
        const auto it = expected.find(key);
        ASSERT_EQ(GetProp(hWnd, view), it != expected.end() ? it->second : 0) << step;
      }
    }
  }
  for (const HWND hWnd : windows) testhost::DestroyWindow(hWnd);
}

TEST_F(WindowTest, APropertyReadAfterAResetFindsNothing) {
  const HWND hWnd = testhost::CreateTestWindow({});
  SetProp(hWnd, u"65536#273C", 4);
  EXPECT_EQ(GetProp(hWnd, u"65536#273C"), 4);
  testhost::ResetDesktop();
  EXPECT_EQ(GetProp(hWnd, u"65536#273C"), 0);
}

// A window's properties are still there while its procedure handles WM_DESTROY and gone
// with the window afterwards.
LONG_PTR g_propertySeenAtDestroy = 0;
LRESULT ReadPropertyOnDestroy(HWND hWnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_DESTROY) g_propertySeenAtDestroy = GetProp(hWnd, u"P");
  return 0;
}

TEST_F(WindowTest, DestroyWindowSendsWmDestroyThenDropsEverything) {
  g_propertySeenAtDestroy = 0;
  const HWND hWnd = testhost::CreateTestWindow({.proc = &ReadPropertyOnDestroy, .menuBar = true});
  SetProp(hWnd, u"P", 42);
  const HMENU bar = GetMenu(hWnd);
  const HMENU system = GetSystemMenu(hWnd, FALSE);
  ASSERT_NE(bar, 0);
  ASSERT_NE(system, 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 2);
  testhost::ClearMessageTrace();
  EXPECT_EQ(testhost::DestroyWindow(hWnd), TRUE);
  EXPECT_EQ(g_propertySeenAtDestroy, 42);
  ASSERT_EQ(testhost::MessageTrace().size(), 2u);
  EXPECT_EQ(testhost::MessageTrace()[0].msg, WM_DESTROY);
  EXPECT_EQ(testhost::MessageTrace()[1].msg, WM_NCDESTROY);
  EXPECT_EQ(IsWindow(hWnd), FALSE);
  EXPECT_EQ(IsMenu(bar), FALSE);
  EXPECT_EQ(IsMenu(system), FALSE);
  EXPECT_EQ(GetProp(hWnd, u"P"), 0);
  EXPECT_EQ(testhost::DestroyWindow(hWnd), FALSE);
}

TEST_F(WindowTest, ChildrenAreWalkedInCreationOrderAndGoWithTheirParent) {
  const HWND parent = testhost::CreateTestWindow({.rect = {100, 50, 740, 530}});
  const HWND first = testhost::CreateTestWindow({.parent = parent, .rect = {10, 20, 110, 220}});
  const HWND second = testhost::CreateTestWindow({.parent = parent});
  const HWND grandchild = testhost::CreateTestWindow({.parent = first, .rect = {1, 2, 11, 12}});
  EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), 0);
  EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
  EXPECT_EQ(GetWindow(first, GW_CHILD), grandchild);
  EXPECT_EQ(GetWindow(second, GW_CHILD), 0);
  EXPECT_EQ(GetParent(grandchild), first);
  EXPECT_EQ(GetParent(parent), 0);

  // Parent first, then its children, as the platform sends WM_DESTROY.
  testhost::ClearMessageTrace();
  EXPECT_EQ(testhost::DestroyWindow(parent), TRUE);
  // All WM_DESTROY first, parents before children; then WM_NCDESTROY, children before parents.
  std::vector<std::pair<UINT, HWND>> destroyed;
  for (const testhost::TraceEntry& e : testhost::MessageTrace()) {
    if (e.msg == WM_DESTROY || e.msg == WM_NCDESTROY) destroyed.emplace_back(e.msg, e.hwnd);
  }
  EXPECT_EQ(destroyed, (std::vector<std::pair<UINT, HWND>>{{WM_DESTROY, parent},
                                                           {WM_DESTROY, first},
                                                           {WM_DESTROY, grandchild},
                                                           {WM_DESTROY, second},
                                                           {WM_NCDESTROY, grandchild},
                                                           {WM_NCDESTROY, first},
                                                           {WM_NCDESTROY, second},
                                                           {WM_NCDESTROY, parent}}));
  for (HWND h : {parent, first, second, grandchild}) EXPECT_EQ(IsWindow(h), FALSE);
}

// A top-level window shows a frame, a caption and its menu bar round its client area; client
// coordinates start where the picture leaves that area, and children are placed in them.
TEST_F(WindowTest, ClientCoordinatesAreThoseOfTheAreaThePictureLeavesInsideTheFrame) {
  for (const bool menuBar : {true, false}) {
    SCOPED_TRACE(menuBar ? "with a menu bar" : "without a menu bar");
    const HWND form = testhost::CreateTestWindow(
        {.title = u"Form", .rect = {100, 50, 500, 350}, .menuBar = menuBar});
    if (menuBar) AppendMenu(GetMenu(form), MF_STRING, 1, MenuText(u"&File"));
    const std::optional<sim::Pixels> screen = testhost::CaptureScreen();
    ASSERT_TRUE(screen.has_value());
    RECT client;
    ASSERT_EQ(GetClientRect(form, &client), TRUE);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    POINT first{0, 0};
    POINT last{client.right - 1, client.bottom - 1};
    ASSERT_EQ(ClientToScreen(form, &first), TRUE);
    ASSERT_EQ(ClientToScreen(form, &last), TRUE);
    // The client area is the window's own colour; just outside it lie the frame, the line
    // under the caption or the menu bar.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(screen->At(first.x, first.y), window);
    EXPECT_EQ(screen->At(last.x, last.y), window);
    EXPECT_NE(screen->At(first.x - 1, first.y), window);
    EXPECT_NE(screen->At(first.x, first.y - 1), window);
    EXPECT_NE(screen->At(last.x + 1, last.y), window);
    EXPECT_NE(screen->At(last.x, last.y + 1), window);

    // A child's rectangle is kept in its parent's client coordinates; a child has no frame.
    const HWND child = testhost::CreateTestWindow({.parent = form, .rect = {10, 20, 110, 220}});
    const HWND grandchild = testhost::CreateTestWindow({.parent = child, .rect = {1, 2, 11, 12}});
    RECT r;
    EXPECT_EQ(GetWindowRect(child, &r), TRUE);
    EXPECT_EQ(r.left, first.x + 10);
    EXPECT_EQ(r.bottom, first.y + 220);
    EXPECT_EQ(GetClientRect(child, &r), TRUE);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 200);
    POINT p{5, 6};
    EXPECT_EQ(ClientToScreen(grandchild, &p), TRUE);
    EXPECT_EQ(p.x, first.x + 10 + 1 + 5);
    EXPECT_EQ(p.y, first.y + 20 + 2 + 6);
    testhost::DestroyWindow(form);
  }
}

TEST_F(WindowTest, DestroyingAChildUnlinksItFromItsSiblings) {
  const HWND parent = testhost::CreateTestWindow({});
  const HWND a = testhost::CreateTestWindow({.parent = parent});
  const HWND b = testhost::CreateTestWindow({.parent = parent});
  const HWND c = testhost::CreateTestWindow({.parent = parent});
  testhost::DestroyWindow(b);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  testhost::DestroyWindow(a);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
  testhost::DestroyWindow(parent);
}

TEST_F(WindowTest, WindowsBelongToThisProcessUnlessTheyAreMadeForAnother) {
  const HWND mine = testhost::CreateTestWindow({});
  const DWORD other = GetCurrentProcessId() + 7;
  const HWND theirs = testhost::CreateTestWindow({.processId = other});
  DWORD pid = 0;
  EXPECT_EQ(GetWindowThreadProcessId(mine, &pid), GetCurrentThreadId());
  EXPECT_EQ(pid, GetCurrentProcessId());
  EXPECT_NE(GetWindowThreadProcessId(theirs, &pid), GetCurrentThreadId());
  EXPECT_EQ(pid, other);
  EXPECT_NE(GetWindowThreadProcessId(theirs, nullptr), 0u);
  testhost::DestroyWindow(mine);
  testhost::DestroyWindow(theirs);
}

// A procedure that sends a message on to another window while it handles one, so the trace
// shows nested deliveries in the order they began.
HWND g_forwardTo = 0;
LRESULT Forward(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return SendMessage(g_forwardTo, WM_USER + 1, wParam + 1, lParam);
  return 0;
}

TEST_F(WindowTest, TheTraceRecordsEveryDeliveredMessageInOrder) {
  const HWND inner = testhost::CreateTestWindow({.proc = &Echo});
  g_forwardTo = inner;
  const HWND outer = testhost::CreateTestWindow({.proc = &Forward});
  testhost::ClearMessageTrace();
  EXPECT_EQ(SendMessage(outer, WM_USER, 10, 20), static_cast<LRESULT>(WM_USER) + 1 + 11 + 20);
  EXPECT_EQ(SendMessage(0x7FFF0000, WM_USER, 0, 0), 0);  // no window: not delivered
  ASSERT_EQ(testhost::MessageTrace().size(), 2u);
  const testhost::TraceEntry& first = testhost::MessageTrace()[0];
  const testhost::TraceEntry& second = testhost::MessageTrace()[1];
  EXPECT_EQ(first.hwnd, outer);
  EXPECT_EQ(first.msg, WM_USER);
  EXPECT_EQ(first.wParam, 10u);
  EXPECT_EQ(first.lParam, 20);
  EXPECT_EQ(second.hwnd, inner);
  EXPECT_EQ(second.msg, WM_USER + 1);
  EXPECT_EQ(second.wParam, 11u);

  testhost::SetMessageTraceEnabled(false);
  SendMessage(inner, WM_USER, 0, 0);
  EXPECT_EQ(testhost::MessageTrace().size(), 2u);
  testhost::SetMessageTraceEnabled(true);
  testhost::DestroyWindow(outer);
  testhost::DestroyWindow(inner);
}

// A long run keeps the most recent deliveries, dispatched ones among them, not all it ever had.
TEST_F(WindowTest, TheTraceIsBoundedAndKeepsTheLatestDeliveries) {
  const HWND window = testhost::CreateTestWindow({.proc = &AnswerOne});
  testhost::ClearMessageTrace();
  const std::size_t limit = testhost::MessageTraceLimit();
  for (std::size_t i = 0; i < 2 * limit + 3; ++i) SendMessage(window, WM_USER, i, 0);
  PostMessage(window, WM_USER + 1, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessage(&msg), 1);
  const std::vector<testhost::TraceEntry>& trace = testhost::MessageTrace();
  EXPECT_LE(trace.size(), limit);
  EXPECT_GE(trace.size(), limit / 2);
  EXPECT_EQ(trace.back().msg, WM_USER + 1);
  EXPECT_EQ(trace[trace.size() - 2].wParam, 2 * limit + 2);
  testhost::DestroyWindow(window);
}

// Nothing on the stand-in can post while the thread would wait, so GetMessage on an empty
// queue fails instead of waiting for ever.
TEST_F(WindowTest, GetMessageOnAnEmptyQueueFails) {
  MSG msg;
  EXPECT_EQ(GetMessage(&msg, 0, 0, 0), -1);
  EXPECT_EQ(GetMessage(nullptr, 0, 0, 0), -1);
}

TEST_F(WindowTest, ResetLeavesEveryOldHandleStale) {
  const HWND before = testhost::CreateTestWindow({.menuBar = true});
  SetProp(before, u"P", 1);
  testhost::SetAsyncKeyState(VK_LBUTTON, true);
  testhost::ResetDesktop();
  EXPECT_EQ(IsWindow(before), FALSE);
  EXPECT_EQ(GetProp(before, u"P"), 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Window), 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  const HWND after = testhost::CreateTestWindow({});
  EXPECT_GT(after, before);  // never reused
  testhost::DestroyWindow(after);
}

TEST_F(WindowTest, HeldKeysReadDownWithTheHighBit) {
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  testhost::SetAsyncKeyState(VK_LBUTTON, true);
  EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
  testhost::SetAsyncKeyState(VK_LBUTTON, false);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(100000), 0);
}

// Every window service given a value that names no live window fails with its failure value.
TEST_F(WindowTest, NoWindowGivesFailureValues) {
  const HWND menu = CreatePopupMenu();  // a live handle of another kind
  const HWND gone = testhost::CreateTestWindow({});
  testhost::DestroyWindow(gone);
  for (HWND bad : {HWND{0}, HWND{-1}, HWND{1234}, menu, gone}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(IsWindow(bad), FALSE);
    DWORD pid = 99;
    EXPECT_EQ(GetWindowThreadProcessId(bad, &pid), 0u);
    EXPECT_EQ(pid, 0u);
    EXPECT_EQ(SetWindowLong(bad, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Echo)), 0);
    EXPECT_EQ(GetWindowLong(bad, GWL_WNDPROC), 0);
    EXPECT_EQ(SetProp(bad, u"P", 1), FALSE);
    EXPECT_EQ(GetProp(bad, u"P"), 0);
    EXPECT_EQ(RemoveProp(bad, u"P"), 0);
    EXPECT_EQ(GetWindow(bad, GW_CHILD), 0);
    EXPECT_EQ(GetParent(bad), 0);
    POINT p{1, 2};
    EXPECT_EQ(ClientToScreen(bad, &p), FALSE);
    EXPECT_EQ(p.x, 1);
    RECT r;
    EXPECT_EQ(GetWindowRect(bad, &r), FALSE);
    EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
    EXPECT_EQ(testhost::DestroyWindow(bad), FALSE);
    EXPECT_EQ(GetMenu(bad), 0);
    EXPECT_EQ(SetMenu(bad, 0), FALSE);
    EXPECT_EQ(DrawMenuBar(bad), FALSE);
    EXPECT_EQ(testhost::DrawMenuBarCount(bad), 0);
    EXPECT_EQ(GetSystemMenu(bad, FALSE), 0);
  }
  EXPECT_EQ(testhost::CreateTestWindow({.parent = gone}), 0);
  DestroyMenu(menu);
}

}  // namespace
