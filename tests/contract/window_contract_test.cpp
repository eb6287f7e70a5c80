// Windows as the library relies on them: a procedure replaced over another, the properties the
// subclassing service keeps its records in, the parent and child links, destruction, the menu
// bar and the window's copy of the system menu. Each case builds its own windows and gives
// the one answer the platform documents.
#include <functional>
#include <string>
#include <vector>

#include "testhost/desktop/atoms.h"
#include "tests/contract/contract_fixture.h"

namespace qelvra::test {
namespace {

// AnswerOne and AnswerTwo give a fixed answer to every message and hand nothing on, so the result
// of a call tells which of the two procedures ran.
LRESULT AnswerOne(HWND, UINT, WPARAM, LPARAM) {
  return 1;
}
LRESULT AnswerTwo(HWND, UINT, WPARAM, LPARAM) {
  return 2;
}

// What a procedure read of the window's property "P" while WM_DESTROY was handled.
LONG_PTR g_propertyAtDestroy = 0;
// The property is read before the message goes on to the default handling, so the value is the one
// present while WM_DESTROY is in progress. The cases read it from the global once the window is
// gone.
LRESULT ReadPropertyAtDestroy(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) g_propertyAtDestroy = GetProp(hWnd, u"P");
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

// The last messages of windows, one pair of digits a message: 1 WM_DESTROY or 2 WM_NCDESTROY,
// then the window's depth (1 for a top-level window).
long long g_endings = 0;
// The depth is found by climbing GetParent until it gives 0, so the parent links must still hold
// while these messages are handled. Each message shifts the log by two digits and adds its own
// pair: WM_NCDESTROY at a child of a top-level window adds 20 + 2, so 22. Three nested windows
// fill twelve digits, which is why the log is a long long.
LRESULT LogEnding(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY || msg == WM_NCDESTROY) {
    int depth = 1;
    for (HWND up = GetParent(hWnd); up != 0; up = GetParent(up)) ++depth;
    g_endings = g_endings * 100 + (msg == WM_DESTROY ? 10 : 20) + depth;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

// How often WM_CLOSE reached a procedure that hands it on, and one that keeps it to itself.
int g_closes = 0;
LRESULT CountClose(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) ++g_closes;
  return DefWindowProc(hWnd, msg, wParam, lParam);
}
// Returning 0 without calling DefWindowProc is what keeps the window, since the default handling
// of WM_CLOSE destroys it. All other messages still get their default.
LRESULT KeepClose(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) {
    ++g_closes;
    return 0;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

// SetWindowLong and GetWindowLong carry a procedure as an integer of pointer size, so procedures
// are converted here before they are passed or compared.
LONG_PTR Proc(WNDPROC proc) {
  return reinterpret_cast<LONG_PTR>(proc);
}

// A run packs several checks into the decimal digits of one number, so a wrong answer shows which
// check failed: 101 where 111 is expected means that the middle one did.
struct Case {
  const char* name;
  std::function<long long()> run;
  long long expected;
};

// EXPECT_EQ does not stop the test, so one wrong answer still lets the later cases run. The trace
// puts the case's name beside the failure.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), c.expected);
  }
}

using WindowContract = ContractTest;

TEST_F(WindowContract, ProceduresAndProperties) {
  // Wider than 32 bits where the platform's pointers are.
  const LONG_PTR wide = sizeof(LONG_PTR) > 4 ? static_cast<LONG_PTR>(0x7FEDCBA987654321LL)
                                             : static_cast<LONG_PTR>(0x7EDCBA98);
  RunCases({
      {"SetWindowLong answers the procedure it replaces, which CallWindowProc still reaches",
       [] {
         const HWND w = testhost::CreateTestWindow({.proc = &AnswerOne});
         const LONG_PTR previous = SetWindowLong(w, GWL_WNDPROC, Proc(&AnswerTwo));
         // 100 says the replaced procedure was handed back, SendMessage reaches AnswerTwo for 2 *
         // 10, and CallWindowProc reaches AnswerOne for 1: together 121.
         const long long answer =
             (previous == Proc(&AnswerOne) ? 100 : 0) + SendMessage(w, WM_USER, 0, 0) * 10 +
             CallWindowProc(reinterpret_cast<WNDPROC>(previous), w, WM_USER, 0, 0);
         testhost::DestroyWindow(w);
         return answer;
       },
       121},
      {"GetWindowLong reads the procedure in place",
       [] {
         const HWND w = testhost::CreateTestWindow({.proc = &AnswerOne});
         SetWindowLong(w, GWL_WNDPROC, Proc(&AnswerTwo));
         const long long answer = GetWindowLong(w, GWL_WNDPROC) == Proc(&AnswerTwo) ? 1 : 0;
         testhost::DestroyWindow(w);
         return answer;
       },
       1},
      {"putting the previous procedure back answers the replacement and restores the first",
       [] {
         const HWND w = testhost::CreateTestWindow({.proc = &AnswerOne});
         const LONG_PTR previous = SetWindowLong(w, GWL_WNDPROC, Proc(&AnswerTwo));
         const long long answer =
             (SetWindowLong(w, GWL_WNDPROC, previous) == Proc(&AnswerTwo) ? 10 : 0) +
             SendMessage(w, WM_USER, 0, 0);
         testhost::DestroyWindow(w);
         return answer;
       },
       11},
      {"a property holds a pointer-sized value until removed; RemoveProp answers it",
       [wide] {
         const HWND w = testhost::CreateTestWindow({});
         // Where pointers have 64 bits the value has bits set above the lower 32, so a property
         // cut to 32 bits would fail both comparisons below.
         const BOOL set = SetProp(w, u"65536#273C", wide);
         const bool read = GetProp(w, u"65536#273C") == wide;
         const bool removed = RemoveProp(w, u"65536#273C") == wide;
         // The last digit asks again after the removal: a property that has been removed must read
         // as 0. All four checks holding gives 1111.
         const long long answer =
             set * 1000 + read * 100 + removed * 10 + (GetProp(w, u"65536#273C") == 0 ? 1 : 0);
         testhost::DestroyWindow(w);
         return answer;
       },
       1111},
      {"setting a property again replaces its value",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         SetProp(w, u"C65536", 2);
         SetProp(w, u"C65536", 3);
         // RemoveProp answers the value it removes, so 33 shows that the second SetProp took the
         // place of the first value and did not add a second entry under the same name.
         const long long answer = GetProp(w, u"C65536") * 10 + RemoveProp(w, u"C65536");
         testhost::DestroyWindow(w);
         return answer;
       },
       33},
      {"a missing property reads and removes as 0",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         SetProp(w, u"65536", 5);
         // Neither name was set, but both are close to the one that was: the first differs in its
         // last character, the second is its beginning. A lookup that matched only part of a name
         // would find the 5.
         const long long answer = GetProp(w, u"65537") * 10 + RemoveProp(w, u"6553");
         RemoveProp(w, u"65536");
         testhost::DestroyWindow(w);
         return answer;
       },
       0},
      {"properties are there while WM_DESTROY is handled and gone with the window",
       [] {
         // The global outlives a run, so it is cleared first. Otherwise an old value could hide
         // that WM_DESTROY never reached the procedure.
         g_propertyAtDestroy = 0;
         const HWND w = testhost::CreateTestWindow({.proc = &ReadPropertyAtDestroy});
         SetProp(w, u"P", 42);
         testhost::DestroyWindow(w);
         // 42 was still readable during WM_DESTROY, and asking the destroyed window afterwards
         // gives 0: 42 * 10 + 0 is 420.
         return g_propertyAtDestroy * 10 + GetProp(w, u"P");
       },
       420},
  });
}

TEST_F(WindowContract, LinksAndDestruction) {
  RunCases({
      {"GW_CHILD is the first child made, GW_HWNDNEXT the one made after it",
       [] {
         const HWND parent = testhost::CreateTestWindow({});
         const HWND first = testhost::CreateTestWindow({.parent = parent, .rect = {0, 0, 50, 50}});
         const HWND second =
             testhost::CreateTestWindow({.parent = parent, .rect = {60, 0, 110, 50}});
         // The chain is followed to its end: the parent leads to the first child, the first to the
         // second, and the second to nothing.
         const long long answer = (GetWindow(parent, GW_CHILD) == first ? 100 : 0) +
                                  (GetWindow(first, GW_HWNDNEXT) == second ? 10 : 0) +
                                  (GetWindow(second, GW_HWNDNEXT) == 0 ? 1 : 0);
         // Only the parent is destroyed here, because its children go with it.
         testhost::DestroyWindow(parent);
         return answer;
       },
       111},
      {"GetParent names the parent; a top-level window has none",
       [] {
         const HWND parent = testhost::CreateTestWindow({});
         const HWND child = testhost::CreateTestWindow({.parent = parent});
         const long long answer =
             (GetParent(child) == parent ? 10 : 0) + (GetParent(parent) == 0 ? 1 : 0);
         testhost::DestroyWindow(parent);
         return answer;
       },
       11},
      {"children go with their parent",
       [] {
         const HWND parent = testhost::CreateTestWindow({});
         const HWND child = testhost::CreateTestWindow({.parent = parent});
         const HWND grandchild = testhost::CreateTestWindow({.parent = child});
         testhost::DestroyWindow(parent);
         // Each level has its own digit, so a survivor can be told from the answer: 10 would mean
         // that only the child was still a window.
         return IsWindow(parent) * 100 + IsWindow(child) * 10 + IsWindow(grandchild);
       },
       0},
      {"WM_DESTROY goes down from parent to child, then WM_NCDESTROY up from child to parent",
       [] {
         g_endings = 0;
         const HWND parent = testhost::CreateTestWindow({.proc = &LogEnding});
         const HWND child = testhost::CreateTestWindow({.proc = &LogEnding, .parent = parent});
         // The grandchild's handle is not kept, as destroying the top window ends it too. Three
         // levels are needed to tell a walk down and back up from any other order.
         testhost::CreateTestWindow({.proc = &LogEnding, .parent = child});
         // The messages are handled before this returns, so the log is complete: 11, 12, 13 on the
         // way down, then 23, 22, 21 on the way up.
         testhost::DestroyWindow(parent);
         // One digit a message: 1 WM_DESTROY, 2 WM_NCDESTROY; then the depth, 1 the parent.
         return g_endings;
       },
       111213232221},
      {"a property's name is a global atom while a window holds it",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         const std::u16string name = u"QelvraContractAtom";
         const bool before = testhost::GlobalAtomExists(name);
         SetProp(w, name, 1);
         const bool held = testhost::GlobalAtomExists(name);
         // Comparing with a list of exactly one name also shows that a newly made window carries
         // no other property.
         const bool listed = testhost::WindowPropertyNames(w) == std::vector<std::u16string>{name};
         RemoveProp(w, name);
         const bool after = testhost::GlobalAtomExists(name);
         testhost::DestroyWindow(w);
         // The atom must be missing before and after and present in between, hence 0, 1, 1, 0. The
         // name has to be one that nothing else registers, or the first and last digits would be
         // 1.
         return before * 1000 + held * 100 + listed * 10 + after;
       },
       110},
      {"a destroyed window is no window and is not destroyed again",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         const BOOL first = testhost::DestroyWindow(w);
         // The first call succeeds for 100. The handle is then no window, and the second call
         // fails, so both add 0.
         return first * 100 + IsWindow(w) * 10 + testhost::DestroyWindow(w);
       },
       100},
      {"SC_CLOSE's default sends WM_CLOSE, whose default destroys the window",
       [] {
         g_closes = 0;
         const HWND w = testhost::CreateTestWindow({.proc = &CountClose});
         // SendMessage returns only when the default handling has finished, including the WM_CLOSE
         // it sends, so the count and the window's state can be read straight away.
         const LRESULT answer = SendMessage(w, WM_SYSCOMMAND, static_cast<WPARAM>(SC_CLOSE), 0);
         // No cleanup follows, since the window is expected to be gone already. One WM_CLOSE, no
         // window and the answer 0 make 100; a window that survived would make it 110.
         return g_closes * 100 + IsWindow(w) * 10 + answer;
       },
       100},
      {"a procedure that keeps WM_CLOSE to itself keeps its window",
       [] {
         g_closes = 0;
         const HWND w = testhost::CreateTestWindow({.proc = &KeepClose});
         SendMessage(w, WM_SYSCOMMAND, static_cast<WPARAM>(SC_CLOSE), 0);
         // The answer is taken before the cleanup: one WM_CLOSE seen and the window still there
         // make 11. The window must then be destroyed by the case itself, because closing it did
         // not.
         const long long answer = g_closes * 10 + IsWindow(w);
         testhost::DestroyWindow(w);
         return answer;
       },
       11},
      {"a window of this program belongs to this thread and this process",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         // Starting from 0 means the process digit can be earned only if the call really filled
         // the variable in.
         DWORD process = 0;
         const DWORD thread = GetWindowThreadProcessId(w, &process);
         testhost::DestroyWindow(w);
         return (thread == GetCurrentThreadId() ? 10 : 0) +
                (process == GetCurrentProcessId() ? 1 : 0);
       },
       11},
  });
}

TEST_F(WindowContract, MenuBarAndSystemMenu) {
  RunCases({
      {"SetMenu puts a new bar in place and leaves the old one to its owner",
       [] {
         const HWND w = testhost::CreateTestWindow({.menuBar = true});
         const HMENU first = GetMenu(w);
         const HMENU second = CreateMenu();
         const long long answer =
             SetMenu(w, second) * 100 + (GetMenu(w) == second ? 10 : 0) + IsMenu(first);
         // Once replaced, the first bar belongs to no window and would not be freed with one, so
         // the case destroys it. The second is attached and goes with the window.
         DestroyMenu(first);
         testhost::DestroyWindow(w);
         return answer;
       },
       111},
      {"the bar goes with its window",
       [] {
         const HWND w = testhost::CreateTestWindow({.menuBar = true});
         const HMENU bar = GetMenu(w);
         testhost::DestroyWindow(w);
         return IsMenu(bar);
       },
       0},
      {"a child window takes no menu bar",
       [] {
         const HWND parent = testhost::CreateTestWindow({});
         const HWND child = testhost::CreateTestWindow({.parent = parent});
         const HMENU bar = CreateMenu();
         // SetMenu is expected to refuse with FALSE. The bar then stays unattached, so the case
         // has to destroy it itself.
         const long long answer = SetMenu(child, bar);
         DestroyMenu(bar);
         testhost::DestroyWindow(parent);
         return answer;
       },
       0},
      {"the system menu's copy holds the default commands and stays the same until reverted",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         // With FALSE the first call makes the window's own copy of the system menu, and later
         // calls give the same handle. The copy belongs to the window, so the case does not
         // destroy it.
         const HMENU copy = GetSystemMenu(w, FALSE);
         // GetMenuState answers 0xFFFFFFFF when no entry has the ID. Any other value counts as
         // present, so a grayed command passes too.
         const long long answer =
             (copy != 0 && GetSystemMenu(w, FALSE) == copy ? 100 : 0) +
             (GetMenuState(copy, SC_CLOSE, MF_BYCOMMAND) != 0xFFFFFFFFu ? 10 : 0) +
             (GetMenuState(copy, SC_MOVE, MF_BYCOMMAND) != 0xFFFFFFFFu ? 1 : 0);
         testhost::DestroyWindow(w);
         return answer;
       },
       111},
      {"reverting answers 0, destroys the copy, and the next copy is the default again",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         const HMENU copy = GetSystemMenu(w, FALSE);
         // An entry of its own marks this copy, so that a fresh default menu can be told from the
         // changed one by looking for ID 8192.
         AppendMenu(copy, MF_STRING, 8192, MenuText(u"Mine"));
         const HMENU reverted = GetSystemMenu(w, TRUE);
         // This is asked before the next copy is made, as a new menu might be given the handle
         // value of the destroyed one.
         const BOOL copyAlive = IsMenu(copy);
         const HMENU fresh = GetSystemMenu(w, FALSE);
         // 100 for the 0 that reverting answers, 0 for the destroyed copy and 1 for a new copy
         // without entry 8192 make 101.
         const long long answer =
             (reverted == 0 ? 100 : 0) + copyAlive * 10 +
             (fresh != 0 && GetMenuState(fresh, 8192, MF_BYCOMMAND) == 0xFFFFFFFFu ? 1 : 0);
         testhost::DestroyWindow(w);
         return answer;
       },
       101},
      {"the copy goes with its window",
       [] {
         const HWND w = testhost::CreateTestWindow({});
         const HMENU copy = GetSystemMenu(w, FALSE);
         testhost::DestroyWindow(w);
         // The test for 0 matters: IsMenu is false for a null handle as well, so without it a copy
         // that was never made would pass as one that was destroyed.
         return copy != 0 && !IsMenu(copy) ? 1 : 0;
       },
       1},
  });
}

}  // namespace
}  // namespace qelvra::test
