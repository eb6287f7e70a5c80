// The registry's bookkeeping on the window, the dispatch order and the attach errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/gsubclass.h"
#include "tests/hook/subclass_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;

// Read while the library loads, before any test has dispatched a message.
const Long kCurrentMessageAtLoad = GSubclass::CurrentMessage();

TEST_F(SubclassTest, TwoClientsOnOneMessageKeepTheirSlotsInOrder) {
  Recorder a("a"), b("b");
  GSubclass::AttachMessage(a, hwnd_, WM_COMMAND);
  GSubclass::AttachMessage(b, hwnd_, WM_COMMAND);

  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), HookAddress());
  EXPECT_EQ(Prop(hwnd_, PrevProcProp(hwnd_)), ProcAddress(&OriginalProc));
  EXPECT_EQ(Prop(hwnd_, WindowCountProp(hwnd_)), 2);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_COMMAND)), 2);
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_COMMAND, 1)), AddressOf(a));
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_COMMAND, 2)), AddressOf(b));

  GSubclass::DetachMessage(a, hwnd_, WM_COMMAND);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), HookAddress());
  EXPECT_EQ(Prop(hwnd_, WindowCountProp(hwnd_)), 1);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_COMMAND)), 1);
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_COMMAND, 1)), AddressOf(b));
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_COMMAND, 2)), 0);
  EXPECT_EQ(Send(WM_COMMAND), 0);
  EXPECT_THAT(Log(), ElementsAre("b"));

  GSubclass::DetachMessage(b, hwnd_, WM_COMMAND);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  for (const auto& name : {PrevProcProp(hwnd_), WindowCountProp(hwnd_),
                           MsgCountProp(hwnd_, WM_COMMAND), SlotProp(hwnd_, WM_COMMAND, 1)}) {
    EXPECT_EQ(Prop(hwnd_, name), 0);
  }
  EXPECT_TRUE(a.Attachments().empty());
  EXPECT_TRUE(b.Attachments().empty());
}

TEST_F(SubclassTest, HookGoesInWithTheFirstAttachmentAndOutWithTheLast) {
  Recorder a("a");
  GSubclass::AttachMessage(a, hwnd_, WM_DRAWITEM);
  GSubclass::AttachMessage(a, hwnd_, WM_MEASUREITEM);
  EXPECT_EQ(Prop(hwnd_, WindowCountProp(hwnd_)), 2);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_DRAWITEM)), 1);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_MEASUREITEM)), 1);

  // Messages nobody attached pass straight through to the window's own procedure.
  EXPECT_EQ(Send(WM_PAINT), kPrevAnswer + WM_PAINT);
  EXPECT_THAT(Log(), ElementsAre("prev"));

  GSubclass::DetachMessage(a, hwnd_, WM_DRAWITEM);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), HookAddress());
  GSubclass::DetachMessage(a, hwnd_, WM_MEASUREITEM);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  EXPECT_EQ(Prop(hwnd_, PrevProcProp(hwnd_)), 0);
  EXPECT_EQ(Prop(hwnd_, WindowCountProp(hwnd_)), 0);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_MEASUREITEM)), 0);

  // Detaching what is not attached, or from a window never hooked, changes nothing.
  const HWND other = MakeWindow(&OtherOriginalProc);
  GSubclass::DetachMessage(a, hwnd_, WM_MEASUREITEM);
  GSubclass::DetachMessage(a, other, WM_COMMAND);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));
  EXPECT_EQ(GetWindowLong(other, GWL_WNDPROC), ProcAddress(&OtherOriginalProc));
}

TEST_F(SubclassTest, NamesAreSignedDecimalOfHandleAndMessage) {
  // A message number above 0x7FFFFFFF is a negative Long and is named with its sign.
  Recorder a("a", 7);
  // As an unsigned message number this is 0xFFFFFFFE. The count is named with "#-2C" after the
  // handle and the first slot with "#-2#1".
  constexpr Long kNegative = -2;
  GSubclass::AttachMessage(a, hwnd_, kNegative);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, kNegative)), 1);
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, kNegative, 1)), AddressOf(a));
  // The window receives the unsigned value. The hook must turn it back into the signed one, or it
  // would look under another name and miss the client.
  EXPECT_EQ(Send(static_cast<UINT>(kNegative)), 7);
  EXPECT_EQ(a.seenMessage, kNegative);
  EXPECT_EQ(a.seenHwnd, hwnd_);
}

// The code selects the set-up in the test; the number is spelled out as a literal, so that the
// conversion in SubclassErrorNumber is checked against a fixed value.
struct AttachErrorCase {
  const char* name;
  Long code;
  Long number;
  const char16_t* description;
};

class AttachErrorTest : public SubclassTest,
                        public ::testing::WithParamInterface<AttachErrorCase> {};

TEST_P(AttachErrorTest, RaisesItsNumberAndChangesNothing) {
  const AttachErrorCase& c = GetParam();
  Recorder a("a"), held("held");
  // A window that already carries one attachment, to see that a refusal leaves it alone.
  GSubclass::AttachMessage(held, hwnd_, WM_COMMAND);
  HWND target = hwnd_;
  Recorder* client = &a;
  if (c.code == kErrInvalidWindow) {
    target = MakeWindow(nullptr);
    testhost::DestroyWindow(target);
  } else if (c.code == kErrCantModifyExternalWindow) {
#ifdef _WIN32
    GTEST_SKIP() << "the test host makes windows of another process only on the stand-in";
#endif
    target = MakeWindow(nullptr, GetCurrentProcessId() + 1);
  } else if (c.code == kErrMessageAlreadyHandled) {
    client = &held;
  }
  try {
    GSubclass::AttachMessage(*client, target, WM_COMMAND);
    ADD_FAILURE() << "no error raised";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_EQ(e.Number(), SubclassErrorNumber(c.code));
    EXPECT_EQ(e.Source(), u"Qelvra10.WindowProc");
    EXPECT_EQ(e.Description(), c.description);
  }
  EXPECT_EQ(Prop(hwnd_, WindowCountProp(hwnd_)), 1);
  EXPECT_EQ(Prop(hwnd_, MsgCountProp(hwnd_, WM_COMMAND)), 1);
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_COMMAND, 1)), AddressOf(held));
  EXPECT_EQ(Prop(hwnd_, SlotProp(hwnd_, WM_COMMAND, 2)), 0);
  EXPECT_EQ(Prop(target, WindowCountProp(target)), target == hwnd_ ? 1 : 0);
  EXPECT_EQ(held.Attachments().size(), 1u);
  EXPECT_TRUE(a.Attachments().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, AttachErrorTest,
    ::testing::Values(AttachErrorCase{"InvalidWindow", kErrInvalidWindow, -2147208421,
                                      u"Invalid window"},
                      AttachErrorCase{"ExternalWindow", kErrCantModifyExternalWindow, -2147208420,
                                      u"Can't modify external window"},
                      AttachErrorCase{"Duplicate", kErrMessageAlreadyHandled, -2147208422,
                                      u"Message already handled by another class"}),
    [](const auto& info) { return std::string(info.param.name); });

// The try block sits inside the loop, so each handle is tried even if one before it raised no
// error.
TEST_F(SubclassTest, NoWindowAtAllIsAnInvalidWindow) {
  Recorder a("a");
  for (HWND h : {HWND{0}, HWND{-1}, HWND{0x7FFFFFFF}}) {
    try {
      GSubclass::AttachMessage(a, h, WM_COMMAND);
      ADD_FAILURE() << "no error for " << h;
    } catch (const ole::AutomationError& e) {
      EXPECT_EQ(e.Number(), SubclassErrorNumber(kErrInvalidWindow));
    }
  }
}

struct SingleClientCase {
  const char* name;
  EMsgResponse before;  // the answer when the message arrives
  EMsgResponse after;   // the answer the client sets inside its WindowProc
  std::vector<std::string> order;
  LRESULT result;
};

class SingleClientTest : public SubclassTest,
                         public ::testing::WithParamInterface<SingleClientCase> {};

// The client's answer is 5. The response is read once before the call and again after it, and the
// client may change it in between, which is how the mixed cases arise.
TEST_P(SingleClientTest, ResponseDecidesWhereThePreviousProcedureRuns) {
  const SingleClientCase& c = GetParam();
  Recorder a("a", 5, c.before);
  std::vector<std::string> logSeenByClient;
  // The client logs its name before it runs this step, so the copied log has at least one entry
  // and front() is valid.
  a.during = [&] {
    logSeenByClient = Log();
    a.SetMsgResponse(c.after);
  };
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  EXPECT_EQ(Send(WM_USER), c.result);
  EXPECT_EQ(Log(), c.order);
  // A pre-processing client sees the window's own procedure already run.
  EXPECT_EQ(logSeenByClient.front(), c.before == emrPreprocess ? "prev" : "a");
}

// When the window's procedure runs last, its answer replaces the client's: 1000 + 1024 = 2024
// instead of 5. When it runs first, its 2024 is dropped and the client's 5 is returned.
INSTANTIATE_TEST_SUITE_P(
    Responses, SingleClientTest,
    ::testing::Values(
        SingleClientCase{"Consume", emrConsume, emrConsume, {"a"}, 5},
        SingleClientCase{"Preprocess", emrPreprocess, emrPreprocess, {"prev", "a"}, 5},
        SingleClientCase{
            "PostProcess", emrPostProcess, emrPostProcess, {"a", "prev"}, kPrevAnswer + WM_USER},
        // Decided inside WindowProc: the answer read after the call counts.
        SingleClientCase{"ConsumeThenPostProcess",
                         emrConsume,
                         emrPostProcess,
                         {"a", "prev"},
                         kPrevAnswer + WM_USER},
        // Pre-processing already ran the window's procedure; it is not run a second time.
        SingleClientCase{
            "PreprocessThenPostProcess", emrPreprocess, emrPostProcess, {"prev", "a"}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct SeveralClientsCase {
  const char* name;
  EMsgResponse first, middle, last;
  std::vector<std::string> order;
  LRESULT result;
};

class SeveralClientsTest : public SubclassTest,
                           public ::testing::WithParamInterface<SeveralClientsCase> {};

// The clients answer 1, 2 and 3, so the result tells whose answer won: 3 when the last client has
// the final word, 2024 when the window's own procedure runs after it.
TEST_P(SeveralClientsTest, FirstDecidesBeforeAndLastDecidesAfter) {
  const SeveralClientsCase& c = GetParam();
  Recorder a("a", 1, c.first), b("b", 2, c.middle), z("z", 3, c.last);
  for (Recorder* r : {&a, &b, &z}) GSubclass::AttachMessage(*r, hwnd_, WM_USER);
  EXPECT_EQ(Send(WM_USER), c.result);
  EXPECT_EQ(Log(), c.order);
  // Only the first client's answer before and the last client's after are read.
  EXPECT_EQ(a.responseReads, 1);
  // The middle client is called like the others, but its response has no influence on the
  // dispatch.
  EXPECT_EQ(b.responseReads, 0);
  EXPECT_EQ(z.responseReads, 1);
}

// The middle answers are chosen to show up if they were read: a preprocess there would add a
// "prev" to the order. In the last case both ends ask for the window's procedure; it runs before
// the clients, and the result stays 3.
INSTANTIATE_TEST_SUITE_P(
    MixedAnswers, SeveralClientsTest,
    ::testing::Values(
        SeveralClientsCase{"AllConsume", emrConsume, emrConsume, emrConsume, {"a", "b", "z"}, 3},
        SeveralClientsCase{
            "MiddleIsNeverAsked", emrConsume, emrPreprocess, emrConsume, {"a", "b", "z"}, 3},
        SeveralClientsCase{"FirstPreprocesses",
                           emrPreprocess,
                           emrPostProcess,
                           emrConsume,
                           {"prev", "a", "b", "z"},
                           3},
        SeveralClientsCase{"LastPostProcesses",
                           emrPostProcess,
                           emrConsume,
                           emrPostProcess,
                           {"a", "b", "z", "prev"},
                           kPrevAnswer + WM_USER},
        SeveralClientsCase{"PreAndPostRunItOnce",
                           emrPreprocess,
                           emrConsume,
                           emrPostProcess,
                           {"prev", "a", "b", "z"},
                           3}),
    [](const auto& info) { return std::string(info.param.name); });

// The round keeps the three slots it started with. After "a" detaches "b", slot 2 holds "z" and
// slot 3 is empty, so the message ends with the window's own answer, 2024, although "z" consumed
// it.
TEST_F(SubclassTest, DetachDuringDispatchLeavesAnEmptySlotForTheRestOfIt) {
  Recorder a("a", 1), b("b", 2), z("z", 3);
  for (Recorder* r : {&a, &b, &z}) GSubclass::AttachMessage(*r, hwnd_, WM_USER);
  a.during = [&] { GSubclass::DetachMessage(b, hwnd_, WM_USER); };
  // z moved up into b's slot and is called there; the slot that fell empty at the end is
  // answered by the window's own procedure.
  EXPECT_EQ(Send(WM_USER), kPrevAnswer + WM_USER);
  EXPECT_THAT(Log(), ElementsAre("a", "z", "prev"));

  // The second message must not detach again; it starts with two filled slots, so the answer is
  // that of "z".
  a.during = nullptr;
  Log().clear();
  EXPECT_EQ(Send(WM_USER), 3);
  EXPECT_THAT(Log(), ElementsAre("a", "z"));
}

// The number of clients is fixed when the message arrives. A client added to slot 2 during the
// call is therefore not reached, and the result stays 1.
TEST_F(SubclassTest, ClientAttachedDuringDispatchWaitsForTheNextMessage) {
  Recorder a("a", 1), late("late", 9);
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  bool attached = false;
  a.during = [&] {
    // std::exchange returns the previous value, so the attach happens on the first message only. A
    // second attach of the same client would raise the duplicate error.
    if (!std::exchange(attached, true)) GSubclass::AttachMessage(late, hwnd_, WM_USER);
  };
  EXPECT_EQ(Send(WM_USER), 1);
  EXPECT_THAT(Log(), ElementsAre("a"));
  Log().clear();
  EXPECT_EQ(Send(WM_USER), 9);
  EXPECT_THAT(Log(), ElementsAre("a", "late"));
}

TEST_F(SubclassTest, CurrentMessageAndOldProcedureDuringAndAfterADispatch) {
  // Checked on the value read at load time, because the current message outlives a dispatch and an
  // earlier test may have left its own.
  EXPECT_EQ(kCurrentMessageAtLoad, 0);
  Recorder a("a");
  Long seen = 0;
  LRESULT old = 0;
  a.during = [&] {
    seen = GSubclass::CurrentMessage();
    // The message passed on need not be the one being dispatched: the old procedure answers for
    // WM_USER + 5, which is 1000 + 1024 + 5 = 2029, while the current message stays WM_USER.
    old = GSubclass::CallOldWindowProc(hwnd_, WM_USER + 5, 0, 0);
  };
  GSubclass::AttachMessage(a, hwnd_, WM_USER);
  Send(WM_USER);
  EXPECT_EQ(seen, static_cast<Long>(WM_USER));
  EXPECT_EQ(old, kPrevAnswer + WM_USER + 5);
  // Outside any dispatch: the last message dispatched, also after unrelated messages.
  Send(WM_PAINT);
  EXPECT_EQ(GSubclass::CurrentMessage(), static_cast<Long>(WM_USER));
}

}  // namespace
}  // namespace qelvra::test
