// The thread's message queue: posting, peeking with and without removal, the window and range
// filters, dispatching, and WM_QUIT, which comes after every posted message and only to a
// loop that does not filter by window.
#include <functional>
#include <string>
#include <vector>

#include "tests/contract/contract_fixture.h"

namespace qelvra::test {
namespace {

using QueueContract = ContractTest;

// Consecutive numbers, so kB to kC is a range that leaves kA out. Take prints them as "1u", "2u"
// and "3u".
constexpr UINT kA = WM_USER + 1;
constexpr UINT kB = WM_USER + 2;
constexpr UINT kC = WM_USER + 3;

// What one retrieval gave: the message number, or "none".
std::string Take(HWND filter, UINT from, UINT to, UINT remove = PM_REMOVE) {
  MSG msg;
  // With from and to both 0 no range applies, and a filter of 0 accepts messages for any window of
  // the thread as well as those for none.
  if (!PeekMessage(&msg, filter, from, to, remove)) return "none";
  // Messages from WM_USER up are printed as their offset with a "u", system messages by their
  // plain number: WM_USER + 2 gives "2u", and WM_QUIT, which has no window, gives "18@thread".
  return std::to_string(msg.message - (msg.message >= WM_USER ? WM_USER : 0)) +
         (msg.message >= WM_USER ? "u" : "") + (msg.hwnd == 0 ? "@thread" : "");
}

// The answers in the order taken (a braced list is evaluated from left to right).
std::string Join(std::initializer_list<std::string> answers) {
  std::string out;
  for (const std::string& a : answers) out += (out.empty() ? "" : " ") + a;
  return out;
}

TEST_F(QueueContract, PostingAndRetrieving) {
  struct Case {
    const char* name;
    std::function<std::string()> run;
    std::string expected;
    const char* wine = nullptr;  // how Wine answers instead, where it departs
  };
  // A second window on the same thread gives the window filter a message to pass over. The cases
  // share it, so it is destroyed only after the last one.
  const HWND other = testhost::CreateTestWindow({.title = u"Other", .rect = {600, 80, 700, 180}});
  const std::vector<Case> cases = {
      {"first in, first out",
       [&] {
         PostMessage(Owner(), kA, 0, 0);
         PostMessage(Owner(), kB, 0, 0);
         return Join({Take(0, 0, 0), Take(0, 0, 0), Take(0, 0, 0)});
       },
       "1u 2u none"},
      {"PM_NOREMOVE leaves the message",
       [&] {
         PostMessage(Owner(), kA, 0, 0);
         // The two peeks without removal see the same message, the third call takes it, and the
         // fourth shows that only one was ever there.
         return Join({Take(0, 0, 0, PM_NOREMOVE), Take(0, 0, 0, PM_NOREMOVE), Take(0, 0, 0),
                      Take(0, 0, 0)});
       },
       "1u 1u 1u none"},
      {"a range takes the first message inside it",
       [&] {
         PostMessage(Owner(), kA, 0, 0);
         PostMessage(Owner(), kB, 0, 0);
         PostMessage(Owner(), kC, 0, 0);
         // kA is passed over, not dropped: kB is taken first, then the unfiltered calls give the
         // rest in posting order, 1u and 3u.
         return Join({Take(0, kB, kC), Take(0, 0, 0), Take(0, 0, 0)});
       },
       "2u 1u 3u"},
      {"a window filter takes that window's messages only",
       [&] {
         PostMessage(other, kA, 0, 0);
         PostMessage(Owner(), kB, 0, 0);
         // The second call answers "none" although kA still waits for the other window. The
         // unfiltered call then fetches it, which also empties the queue for the next case.
         return Join({Take(Owner(), 0, 0), Take(Owner(), 0, 0), Take(0, 0, 0)});
       },
       "2u none 1u"},
      {"a message posted to the thread has no window; -1 takes only those",
       [&] {
         PostMessage(Owner(), kA, 0, 0);
         PostMessage(0, kB, 0, 0);
         return Join({Take(-1, 0, 0), Take(-1, 0, 0), Take(0, 0, 0)});
       },
       "2u@thread none 1u"},
      {"WM_QUIT comes after the messages posted before and after it",
       [&] {
         PostMessage(Owner(), kA, 0, 0);
         PostQuitMessage(3);
         PostMessage(Owner(), kB, 0, 0);
         return Join({Take(0, 0, 0), Take(0, 0, 0), Take(0, 0, 0), Take(0, 0, 0)});
       },
       "1u 2u 18@thread none"},
      {"WM_QUIT passes any range but no window filter",
       [&] {
         PostQuitMessage(0);
         // The peek with PM_NOREMOVE gets WM_QUIT although 18 lies outside kA to kA, and leaves it
         // pending. The filter -1 then takes it, so the last call finds nothing.
         return Join(
             {Take(Owner(), 0, 0), Take(0, kA, kA, PM_NOREMOVE), Take(-1, 0, 0), Take(0, 0, 0)});
       },
       "none 18@thread 18@thread none", "it hands WM_QUIT to a window filter too"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.wine != nullptr && WineDeparts(c.wine)) continue;
    EXPECT_EQ(c.run(), c.expected);
    // All cases use the one queue of this thread, so a message left behind would shift the answers
    // of the next case.
    EXPECT_EQ(Take(0, 0, 0), "none") << "the case left something in the queue";
  }
  testhost::DestroyWindow(other);
  CONTRACT_SKIP_WINE_DEPARTURES();
}

TEST_F(QueueContract, PostMessageToNoWindowFails) {
  const HWND gone = testhost::CreateTestWindow({.title = u"Gone"});
  testhost::DestroyWindow(gone);
  EXPECT_EQ(PostMessage(gone, kA, 0, 0), FALSE);
  EXPECT_EQ(Take(0, 0, 0), "none");
}

TEST_F(QueueContract, GetMessageAndDispatchMessage) {
  PostMessage(Owner(), kMarker, 5, 6);
  PostMessage(0, kA, 0, 0);
  // All three are posted before the first GetMessage because that call blocks on an empty queue.
  PostQuitMessage(9);
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), TRUE);
  EXPECT_EQ(msg.hwnd, Owner());
  EXPECT_EQ(msg.message, kMarker);
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_EQ(msg.lParam, 6);
  // Posting only queues: the procedure runs when the message is dispatched.
  EXPECT_THAT(Only(owner_.words, {"marker"}), ::testing::IsEmpty());
  EXPECT_EQ(DispatchMessage(&msg), kMarkerAnswer);
  EXPECT_THAT(Only(owner_.words, {"marker"}), ::testing::ElementsAre("marker"));

  ASSERT_EQ(GetMessage(&msg, 0, 0, 0), TRUE);
  EXPECT_EQ(msg.hwnd, 0);
  EXPECT_EQ(DispatchMessage(&msg), 0);  // a thread message goes to no procedure

  // FALSE is the answer for WM_QUIT alone, which is what ends a message loop. Its wParam carries
  // the exit code given to PostQuitMessage, here 9.
  EXPECT_EQ(GetMessage(&msg, 0, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 9u);

  const HWND gone = testhost::CreateTestWindow({.title = u"Gone"});
  testhost::DestroyWindow(gone);
  // An invalid window gives -1, which is neither TRUE nor FALSE: a loop that tests only for
  // nonzero would go on with a message that was never filled in.
  EXPECT_EQ(GetMessage(&msg, gone, 0, 0), -1);
}

}  // namespace
}  // namespace qelvra::test
