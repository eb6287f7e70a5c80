// The registry among other parties: a procedure someone else put on top of the hook, windows
// that end while hooked (also inside a dispatch), and calls from another thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/gsubclass.h"
#include "testhost/desktop/atoms.h"
#include "testhost/desktop/foreign_procedure.h"
#include "tests/hook/subclass_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Who puts the procedure back first once both the registry and the other party are done.
enum class FirstOut { OtherParty, Registry };

class ForeignOnTopTest : public SubclassTest, public ::testing::WithParamInterface<FirstOut> {};

TEST_P(ForeignOnTopTest, NeitherPartyCutsTheOtherOut) {
  Recorder a("a", 5);
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  ASSERT_TRUE(testhost::InstallForeignProcedure(hwnd_));
  EXPECT_EQ(Send(WM_USER), 5);
  EXPECT_EQ(testhost::ForeignProcedureMessages(hwnd_), 1);

  if (GetParam() == FirstOut::OtherParty) {
    ASSERT_TRUE(testhost::RestoreForeignProcedure(hwnd_));
    EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), HookAddress());
    GSubclass::DetachMessage(a, hwnd_, WM_USER);
    EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  } else {
    GSubclass::DetachMessage(a, hwnd_, WM_USER);
    // The other party stays on top and still reaches the window's own procedure, through the
    // hook that stayed in as a pass-through with the procedure it forwards to.
    EXPECT_TRUE(testhost::ForeignProcedureOnTop(hwnd_));
    EXPECT_THAT(testhost::WindowPropertyNames(hwnd_), ElementsAre(PrevProcProp(hwnd_)));
    Log().clear();
    EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
    EXPECT_EQ(Send(WM_COMMAND), kPrevAnswer + WM_COMMAND);
    EXPECT_THAT(Log(), ElementsAre("prev", "prev"));
    EXPECT_EQ(testhost::ForeignProcedureMessages(hwnd_), 3);
    // It puts back what it found, the hook, which steps out at the next message.
    ASSERT_TRUE(testhost::RestoreForeignProcedure(hwnd_));
    EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
    EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  }
  EXPECT_THAT(testhost::WindowPropertyNames(hwnd_), IsEmpty());
  EXPECT_TRUE(a.Attachments().empty());
  Log().clear();
  EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
  EXPECT_THAT(Log(), ElementsAre("prev"));
  EXPECT_EQ(testhost::ForeignProcedureMessages(hwnd_), GetParam() == FirstOut::Registry ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ForeignOnTopTest,
                         ::testing::Values(FirstOut::OtherParty, FirstOut::Registry),
                         [](const auto& info) {
                           return info.param == FirstOut::OtherParty ? "OtherPartyFirst"
                                                                     : "RegistryFirst";
                         });

TEST_F(SubclassTest, AttachUnderAnotherPartyReusesTheHookThatStayedIn) {
  Recorder a("a", 5), b("b", 6);
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  ASSERT_TRUE(testhost::InstallForeignProcedure(hwnd_));
  GSubclass::DetachMessage(a, hwnd_, WM_USER);
  GSubclass::AttachMessage(b, hwnd_, WM_USER);
  // Not installed a second time: the other party is still on top, and every message passes the
  // hook once.
  EXPECT_TRUE(testhost::ForeignProcedureOnTop(hwnd_));
  Log().clear();
  EXPECT_EQ(Send(WM_USER), 6);
  EXPECT_EQ(Send(WM_COMMAND), kPrevAnswer + WM_COMMAND);
  EXPECT_THAT(Log(), ElementsAre("b", "prev"));

  ASSERT_TRUE(testhost::RestoreForeignProcedure(hwnd_));
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), HookAddress());
  GSubclass::DetachMessage(b, hwnd_, WM_USER);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  EXPECT_THAT(testhost::WindowPropertyNames(hwnd_), IsEmpty());
}

TEST_F(SubclassTest, RefusedRestoreKeepsTheHookWithItsPreviousProcedure) {
  Recorder a("a", 5);
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  testhost::SetProcedureChangeRefusal(true);
  GSubclass::DetachMessage(a, hwnd_, WM_USER);
  // The hook could not step out: it forwards every message rather than answer 0.
  EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
  testhost::SetProcedureChangeRefusal(false);
  EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  EXPECT_THAT(testhost::WindowPropertyNames(hwnd_), IsEmpty());
}

// ---- windows that end while hooked ----

TEST_F(SubclassTest, WindowThatEndsLeavesNoPairsPropertiesOrAtoms) {
  const HWND parent = MakeWindow(&OtherOriginalProc);
  testhost::WindowOptions childOptions;
  childOptions.parent = parent;
  const HWND child = testhost::CreateTestWindow(childOptions);
  const int atomsBefore = testhost::GlobalAtomsInUse();
  Recorder a("a"), b("b");
  for (const HWND h : {parent, child}) {
    GSubclass::AttachMessage(a, h, WM_USER);
    GSubclass::AttachMessage(b, h, WM_USER);
    GSubclass::AttachMessage(a, h, WM_COMMAND);
  }
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  const std::vector<std::u16string> names = testhost::WindowPropertyNames(parent);
  EXPECT_EQ(names.size(), 2u + 3u + 2u);  // H, CH; WM_USER count and two slots; WM_COMMAND's
  EXPECT_EQ(testhost::GlobalAtomsInUse(), atomsBefore + 2 * 7 + 4);

  testhost::DestroyWindow(parent);
  // Only the other window's pair is left, in order.
  ASSERT_EQ(a.Attachments().size(), 1u);
  EXPECT_EQ(a.Attachments()[0].hwnd, hwnd_);
  EXPECT_TRUE(b.Attachments().empty());
  for (const auto& name : names) EXPECT_FALSE(testhost::GlobalAtomExists(name)) << "atom left";
  EXPECT_EQ(testhost::GlobalAtomsInUse(), atomsBefore + 4);
  Log().clear();
  EXPECT_EQ(Send(WM_USER), 0);
  EXPECT_THAT(Log(), ElementsAre("a"));
}

// What a client does inside its call, and what the window and the records show afterwards.
struct InsideCase {
  const char* name;
  void (*during)(Recorder& self, HWND hwnd);
  LRESULT answer;                 // of the message in which it happened
  bool windowEnds;                // the window is gone afterwards
  bool hooked;                    // the hook is still the window's procedure afterwards
  std::vector<std::string> next;  // what the next WM_USER runs
};

class InsideDispatchTest : public SubclassTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(InsideDispatchTest, TheRoundEndsSoundlyAndTheRecordsTellTheTruth) {
  const InsideCase& c = GetParam();
  Recorder a("a", 7), z("z", 8);
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  GSubclass::AttachMessage(a, hwnd_, WM_NCDESTROY);
  GSubclass::AttachMessage(z, hwnd_, WM_USER);
  bool once = false;
  a.during = [&] {
    if (!std::exchange(once, true)) c.during(a, hwnd_);
  };
  const LRESULT answer = Send(WM_USER);
  if (c.answer >= 0) {
    EXPECT_EQ(answer, c.answer);
  }
  EXPECT_EQ(IsWindow(hwnd_) == FALSE, c.windowEnds);
  if (c.windowEnds) {
    EXPECT_TRUE(a.Attachments().empty());
    EXPECT_TRUE(z.Attachments().empty());
    return;
  }
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC) == HookAddress(), c.hooked);
  Log().clear();
  Send(WM_USER);
  EXPECT_EQ(Log(), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, InsideDispatchTest,
    ::testing::Values(InsideCase{"DestroysItsWindow",
                                 [](Recorder&, HWND h) { testhost::DestroyWindow(h); },
                                 -1,
                                 true,
                                 false,
                                 {}},
                      InsideCase{"DetachesEverything",
                                 [](Recorder& self, HWND h) {
                                   GSubclass::DetachMessage(self, h, WM_USER);
                                   GSubclass::DetachMessage(self, h, WM_NCDESTROY);
                                 },
                                 kPrevAnswer + WM_USER,
                                 false,
                                 true,
                                 {"z"}},
                      InsideCase{"DetachesAndReattaches",
                                 [](Recorder& self, HWND h) {
                                   GSubclass::DetachMessage(self, h, WM_USER);
                                   GSubclass::AttachMessage(self, h, WM_USER);
                                 },
                                 7,
                                 false,
                                 true,
                                 {"z", "a"}},
                      InsideCase{"SendsTheSameMessageAgain",
                                 [](Recorder&, HWND h) { SendMessage(h, WM_USER, 0, 0); },
                                 8,
                                 false,
                                 true,
                                 {"a", "z"}},
                      InsideCase{"PutsAnotherPartyOnTop",
                                 [](Recorder&, HWND h) { testhost::InstallForeignProcedure(h); },
                                 8,
                                 false,
                                 false,
                                 {"a", "z"}},
                      InsideCase{"IsRefusedAnotherWindow",
                                 [](Recorder& self, HWND) {
                                   EXPECT_THROW(GSubclass::AttachMessage(self, 0, WM_USER),
                                                ole::AutomationError);
                                 },
                                 8,
                                 false,
                                 true,
                                 {"a", "z"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubclassTest, ClientOfTheLastMessageGetsItBeforeItsRecordsGo) {
  Recorder a("a", 0, emrPreprocess);
  std::vector<Long> seen;
  std::vector<std::size_t> pairsSeen;
  std::vector<std::string> before;
  a.during = [&] {
    seen.push_back(a.seenMessage);
    pairsSeen.push_back(a.Attachments().size());
    before.push_back(Log()[Log().size() - 2]);
  };
  GSubclass::AttachMessage(a, hwnd_, WM_NCDESTROY);
  GSubclass::AttachMessage(a, hwnd_, WM_DESTROY);
  testhost::DestroyWindow(hwnd_);
  EXPECT_THAT(seen, ElementsAre(static_cast<Long>(WM_DESTROY), static_cast<Long>(WM_NCDESTROY)));
  EXPECT_THAT(pairsSeen, ElementsAre(2u, 2u));
  EXPECT_THAT(before, ElementsAre("prev", "prev"));  // pre-processed, as asked
  EXPECT_TRUE(a.Attachments().empty());
}

// A window's own procedure that closes the window on WM_USER, as DefWindowProc does on
// SC_CLOSE.
LRESULT ClosingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    Log().push_back("closes");
    testhost::DestroyWindow(hwnd);
    return 1;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(SubclassTest, ClientAfterAProcedureThatEndedTheWindowIsStillCalledForThatMessage) {
  const HWND closing = MakeWindow(&ClosingProc);
  Recorder a("a", 5, emrPreprocess);
  std::size_t pairsSeen = 0;
  a.during = [&] { pairsSeen = a.Attachments().size(); };
  GSubclass::AttachMessage(a, closing, WM_USER);
  GSubclass::AttachMessage(a, closing, WM_COMMAND);
  EXPECT_EQ(Send(WM_USER, closing), 5);
  EXPECT_THAT(Log(), ElementsAre("closes", "a"));
  EXPECT_EQ(pairsSeen, 2u);  // the message in progress still finds the client attached
  EXPECT_FALSE(IsWindow(closing));
  EXPECT_TRUE(a.Attachments().empty());
}

// ---- another thread ----

TEST_F(SubclassTest, WindowOfAnotherThreadIsRefusedAndLeftAlone) {
  Recorder a("a");
  Long number = 0;
  std::thread([&] {
    try {
      GSubclass::AttachMessage(a, hwnd_, WM_USER);
    } catch (const ole::AutomationError& e) {
      number = e.Number();
    }
  }).join();
  EXPECT_EQ(number, SubclassErrorNumber(kErrCantModifyExternalWindow));
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  EXPECT_THAT(testhost::WindowPropertyNames(hwnd_), IsEmpty());
  EXPECT_TRUE(a.Attachments().empty());
  // On its own thread the same attach is served.
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  EXPECT_EQ(Send(WM_USER), 0);
  EXPECT_THAT(Log(), ElementsAre("a"));
}

}  // namespace
}  // namespace qelvra::test
