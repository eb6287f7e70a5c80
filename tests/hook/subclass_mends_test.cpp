// What the registry does about clients that go away, nested dispatches and clients that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/gsubclass.h"
#include "tests/hook/subclass_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;

// A counted client that reports its own destruction.
class Tracked : public Recorder {
 public:
  // Keeps a reference to the caller's flag, so the flag has to be declared before the client and
  // outlive it.
  Tracked(std::string name, bool& destroyed, LRESULT answer = 0)
      : Recorder(std::move(name), answer), destroyed_(destroyed) {}
  // A derived destructor runs before its bases, so a true flag says that destruction has begun.
  ~Tracked() override { destroyed_ = true; }
  int touched = 0;

 private:
  bool& destroyed_;
};

// "gone" holds three attachments: slot 1 of WM_USER and the sole slot of WM_COMMAND on the first
// window, and one on the second. Releasing it without a detach must leave the bookkeeping as three
// detaches would: the first window's count drops from 3 to 1.
TEST_F(SubclassTest, ClientThatGoesAwayDetachesEverythingItHeld) {
  const HWND other = MakeWindow(&OtherOriginalProc);
  bool destroyed = false;
  auto gone = MakeSubclass<Tracked>("gone", destroyed);
  Recorder stays("stays", 4);
  GSubclass::AttachMessage(*gone, hwnd_, WM_USER);
  GSubclass::AttachMessage(stays, hwnd_, WM_USER);
  GSubclass::AttachMessage(*gone, hwnd_, WM_COMMAND);
  GSubclass::AttachMessage(*gone, other, WM_USER);

  gone.reset();
  ASSERT_TRUE(destroyed);
  // As if it had detached: the other client moved up, the other window is unhooked.
  EXPECT_EQ(Prop(hwnd_, WindowCountProp(hwnd_)), 1);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_USER)), 1);
  // "stays" attached second and so held slot 2 until "gone" left.
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_USER, 1)), AddressOf(stays));
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_COMMAND)), 0);
  EXPECT_EQ(GetWindowLong(other, GWL_WNDPROC), ProcAddress(&OtherOriginalProc));
  EXPECT_EQ(Prop(other, WindowCountProp(other)), 0);

  // The next messages reach no freed client.
  EXPECT_EQ(Send(WM_USER), 4);
  // The hook is still in place for "stays", but no client is left on WM_COMMAND, so the window's
  // own answer comes back.
  EXPECT_EQ(Send(WM_COMMAND), kPrevAnswer + WM_COMMAND);
  EXPECT_EQ(Send(WM_USER, other), kOtherPrevAnswer + WM_USER);
  EXPECT_THAT(Log(), ElementsAre("stays", "prev", "prev2"));
}

// No counted owner here: the client lives on the stack, and the end of the block is its one chance
// to detach before the checks.
TEST_F(SubclassTest, PlainMemberClientDetachesWhenItsScopeEnds) {
  {
    Recorder scoped("scoped");
    GSubclass::AttachMessage(scoped, hwnd_, WM_USER);
  }
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  EXPECT_EQ(Prop(hwnd_, WindowCountProp(hwnd_)), 0);
  EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
}

TEST_F(SubclassTest, ClientOutlivingItsWindowGoesQuietly) {
  const HWND doomed = MakeWindow(&OtherOriginalProc);
  bool destroyed = false;
  auto client = MakeSubclass<Tracked>("late", destroyed);
  GSubclass::AttachMessage(*client, doomed, WM_USER);
  testhost::DestroyWindow(doomed);
  client.reset();
  EXPECT_TRUE(destroyed);
}

// The client drops its own last reference while its WindowProc is running. The dispatch must keep
// it alive until the call is over, so the answer 6 still arrives, and only then let it be
// destroyed and detached.
TEST_F(SubclassTest, ClientReleasedInsideItsCallLivesUntilTheCallReturns) {
  bool destroyed = false;
  auto owner = MakeSubclass<Tracked>("self", destroyed, 6);
  // A plain pointer, because the owner is empty after the reset while the lambda still needs the
  // client.
  Tracked* client = owner.get();
  // Starts as true, so the check below also fails if the lambda never ran.
  bool destroyedDuringCall = true;
  client->during = [&] {
    // The running lambda is itself a member of the client, so destroying the client here would
    // destroy the code's own captures as well.
    owner.reset();  // the last reference the host held
    destroyedDuringCall = destroyed;
    ++client->touched;  // still the client's own memory
  };
  GSubclass::AttachMessage(*client, hwnd_, WM_USER);
  EXPECT_EQ(Send(WM_USER), 6);
  EXPECT_FALSE(destroyedDuringCall);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_USER, 1)), 0);
}

// The outer client sends to a second hooked window from inside its call. Both dispatches use the
// same current message and old procedure, so the inner one must restore what it found before it
// returns.
TEST_F(SubclassTest, NestedDispatchGivesTheOuterCallItsMessageAndProcedureBack) {
  const HWND inner = MakeWindow(&OtherOriginalProc);
  Recorder outerClient("outer"), innerClient("inner");
  GSubclass::AttachMessage(outerClient, hwnd_, WM_USER);
  GSubclass::AttachMessage(innerClient, inner, WM_USER + 1);
  Long seenInInner = 0;
  innerClient.during = [&] { seenInInner = GSubclass::CurrentMessage(); };
  Long afterNested = 0;
  LRESULT oldAfterNested = 0;
  outerClient.during = [&] {
    SendMessage(inner, WM_USER + 1, 0, 0);
    afterNested = GSubclass::CurrentMessage();
    // Expected is 1000 + 1024 = 2024. With the inner window's procedure still in force the answer
    // would be 2000 + 1024 = 3024.
    oldAfterNested = GSubclass::CallOldWindowProc(hwnd_, WM_USER, 0, 0);
  };
  Send(WM_USER);
  EXPECT_EQ(seenInInner, static_cast<Long>(WM_USER + 1));
  EXPECT_EQ(afterNested, static_cast<Long>(WM_USER));
  // The outer window's own procedure, not the inner window's.
  EXPECT_EQ(oldAfterNested, kPrevAnswer + WM_USER);
  // Both clients consume, so the single "prev" comes from the explicit CallOldWindowProc and
  // "prev2" does not appear.
  EXPECT_THAT(Log(), ElementsAre("outer", "inner", "prev"));
  EXPECT_EQ(GSubclass::CurrentMessage(), static_cast<Long>(WM_USER));
}

// Where a failing client raises its error.
enum class FailAt { ResponseBefore, WindowProc, ResponseAfter };

// Raises at one chosen point of a dispatch. The two response cases throw an AutomationError and
// the WindowProc case a std::runtime_error, so the dispatch has to cope with more than one
// exception type.
class Failing : public Recorder {
 public:
  Failing(FailAt at, EMsgResponse response) : Recorder("failing", 8, response), at_(at) {}
  EMsgResponse MsgResponse() override {
    // The first read counts as the one before the call, later reads as the one after. The counter
    // is not set back, so an instance can tell them apart for one message only.
    const bool before = reads_++ == 0;
    if ((at_ == FailAt::ResponseBefore && before) || (at_ == FailAt::ResponseAfter && !before)) {
      throw ole::AutomationError(5, u"Host.Client", u"response failed");
    }
    return Recorder::MsgResponse();
  }
  LRESULT WindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam) override {
    // Logs the name before throwing, so the expected order shows that the client was entered.
    Recorder::WindowProc(hwnd, iMsg, wParam, lParam);
    if (at_ == FailAt::WindowProc) throw std::runtime_error("window proc failed");
    return 8;
  }

 private:
  FailAt at_;
  int reads_ = 0;
};

struct FailureCase {
  const char* name;
  FailAt at;
  EMsgResponse response;
  std::vector<std::string> order;
};

class ClientFailureTest : public SubclassTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ClientFailureTest, WindowStillGetsTheAnswerOfItsOwnProcedure) {
  const FailureCase& c = GetParam();
  Failing failing(c.at, c.response);
  Recorder later("later", 9);
  GSubclass::AttachMessage(failing, hwnd_, WM_USER);
  GSubclass::AttachMessage(later, hwnd_, WM_USER);
  // The answer after the call is read from the last client, so "failing" must be alone for its
  // second read to happen.
  if (c.at == FailAt::ResponseAfter) GSubclass::DetachMessage(later, hwnd_, WM_USER);

  // Neither client's answer (8 or 9) may come through: all four cases expect 1000 + 1024 = 2024.
  EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
  // The window's own procedure ran exactly once, and the round stopped at the failure.
  EXPECT_EQ(Log(), c.order);
  const std::exception_ptr error = GSubclass::LastDispatchError();
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), std::exception);

  // The registry is sound afterwards: the next message is dispatched normally.
  ClearLastDispatchError();
  Log().clear();
  Send(WM_PAINT);
  EXPECT_FALSE(GSubclass::LastDispatchError());
  EXPECT_EQ(GSubclass::CurrentMessage(), static_cast<Long>(WM_USER));
}

// A client failing on its first read is never entered, so only "prev" is logged. After a
// preprocess the window's procedure has already run, and its earlier answer is returned without a
// second run: "prev", "failing".
INSTANTIATE_TEST_SUITE_P(
    Failures, ClientFailureTest,
    ::testing::Values(
        FailureCase{"ResponseBefore", FailAt::ResponseBefore, emrConsume, {"prev"}},
        FailureCase{"WindowProc", FailAt::WindowProc, emrConsume, {"failing", "prev"}},
        FailureCase{
            "WindowProcAfterPreprocess", FailAt::WindowProc, emrPreprocess, {"prev", "failing"}},
        FailureCase{"ResponseAfter", FailAt::ResponseAfter, emrPostProcess, {"failing", "prev"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner client throws while the outer client is still in its own call. The error must end at
// the inner dispatch and not unwind through SendMessage into the outer one.
TEST_F(SubclassTest, FailureInANestedDispatchLeavesTheOuterOneIntact) {
  const HWND inner = MakeWindow(&OtherOriginalProc);
  Recorder outerClient("outer", 3);
  Failing innerClient(FailAt::WindowProc, emrConsume);
  GSubclass::AttachMessage(outerClient, hwnd_, WM_USER);
  GSubclass::AttachMessage(innerClient, inner, WM_USER + 1);
  LRESULT nested = 0;
  LRESULT oldAfterNested = 0;
  outerClient.during = [&] {
    nested = SendMessage(inner, WM_USER + 1, 0, 0);
    oldAfterNested = GSubclass::CallOldWindowProc(hwnd_, WM_USER, 0, 0);
  };
  EXPECT_EQ(Send(WM_USER), 3);
  // The inner window falls back to its own procedure: 2000 + 1024 + 1 = 3025.
  EXPECT_EQ(nested, kOtherPrevAnswer + WM_USER + 1);
  EXPECT_EQ(oldAfterNested, kPrevAnswer + WM_USER);
  // The outer dispatch finishes without a failure, yet the inner one's error must still be there
  // to read.
  EXPECT_TRUE(GSubclass::LastDispatchError());
}

}  // namespace
}  // namespace qelvra::test
