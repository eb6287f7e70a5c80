// The registry when the desktop's global atom table, which names every window property, runs
// out: an attach that cannot write its names is refused whole, and nothing is ever hooked
// without its previous procedure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/gsubclass.h"
#include "testhost/desktop/atoms.h"
#include "tests/hook/subclass_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::IsEmpty;

// Atoms of the test's own that fill the table up to a chosen number of free ones; all given
// back at the end.
class AtomFill {
 public:
  ~AtomFill() {
    for (const unsigned atom : atoms_) testhost::DeleteGlobalAtom(atom);
  }
  // Leaves exactly `free` atoms free.
  void LeaveFree(std::size_t free) {
    for (;;) {
      const unsigned atom = testhost::AddGlobalAtom(u"qelvra-fill-" + Dec(next_++));
      if (atom == 0) break;
      atoms_.push_back(atom);
    }
    for (std::size_t i = 0; i < free && !atoms_.empty(); ++i) {
      testhost::DeleteGlobalAtom(atoms_.back());
      atoms_.pop_back();
    }
  }
  void Empty() {
    for (const unsigned atom : atoms_) testhost::DeleteGlobalAtom(atom);
    atoms_.clear();
  }

 private:
  std::vector<unsigned> atoms_;
  long long next_ = 0;
};

std::vector<std::u16string> SortedNames(HWND hwnd) {
  std::vector<std::u16string> names = testhost::WindowPropertyNames(hwnd);
  std::sort(names.begin(), names.end());
  return names;
}

struct ShortageCase {
  const char* name;
  bool hooked;        // the window carries a client already
  bool sameMessage;   // the new client asks for that client's message
  std::size_t needs;  // names the attach adds
};

class AtomShortageTest : public SubclassTest, public ::testing::WithParamInterface<ShortageCase> {};

TEST_P(AtomShortageTest, AttachWithoutRoomForItsNamesIsRefusedWhole) {
  const ShortageCase& c = GetParam();
  Recorder held("held", 4), a("a", 5);
  if (c.hooked) GSubclass::AttachMessage(held, hwnd_, WM_USER);
  const Long iMsg = c.sameMessage ? WM_USER : WM_COMMAND;
  const LONG_PTR proc = GetWindowLong(hwnd_, GWL_WNDPROC);
  const std::vector<std::u16string> names = SortedNames(hwnd_);
  AtomFill fill;
  for (std::size_t free = 0; free < c.needs; ++free) {
    SCOPED_TRACE(::testing::Message() << free << " atoms free");
    fill.LeaveFree(free);
    try {
      GSubclass::AttachMessage(a, hwnd_, iMsg);
      ADD_FAILURE() << "attached";
    } catch (const ole::AutomationError& e) {
      EXPECT_EQ(e.Number(), SubclassErrorNumber(kErrOutOfWindowProperties));
      EXPECT_EQ(e.Number(), -2147208419);
      EXPECT_EQ(e.Source(), u"Qelvra10.WindowProc");
      EXPECT_EQ(e.Description(), u"Out of window properties");
    }
    // Exactly as before: procedure, properties, records, and the answers.
    EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), proc);
    EXPECT_EQ(SortedNames(hwnd_), names);
    EXPECT_TRUE(a.Attachments().empty());
    EXPECT_EQ(Send(iMsg), c.hooked && c.sameMessage ? 4 : kPrevAnswer + iMsg);
    EXPECT_EQ(Send(WM_USER), c.hooked ? 4 : kPrevAnswer + WM_USER);
  }
  fill.LeaveFree(c.needs);
  GSubclass::AttachMessage(a, hwnd_, iMsg);
  EXPECT_EQ(SortedNames(hwnd_).size(), names.size() + c.needs);
  EXPECT_EQ(Send(iMsg), 5);
  // Detaching gives the names back, so the next attach finds room again.
  GSubclass::DetachMessage(a, hwnd_, iMsg);
  EXPECT_EQ(SortedNames(hwnd_), names);
  GSubclass::AttachMessage(a, hwnd_, iMsg);
  EXPECT_EQ(Send(iMsg), 5);
}

INSTANTIATE_TEST_SUITE_P(Shortages, AtomShortageTest,
                         ::testing::Values(ShortageCase{"FirstOnTheWindow", false, false, 4},
                                           ShortageCase{"NewMessage", true, false, 2},
                                           ShortageCase{"SecondClient", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// 100 windows, 100 messages each, two clients: 30,200 names, more than the table holds. What
// fits is served; what does not is refused; every hooked window has its previous procedure;
// and everything is given back.
TEST_F(SubclassTest, MoreAttachmentsThanTheAtomTableHolds) {
  constexpr int kWindows = 100, kMessages = 100;
  std::vector<HWND> windows;
  for (int i = 0; i < kWindows; ++i) windows.push_back(MakeWindow(&OtherOriginalProc));
  const int atomsBefore = testhost::GlobalAtomsInUse();
  const int room = testhost::kGlobalAtomCapacity - atomsBefore;
  RecordProperty("AtomsFree", room);

  Recorder first("first", 1), second("second", 2);
  std::vector<std::vector<int>> served(kWindows, std::vector<int>(kMessages, 0));
  int refused = 0;
  for (Recorder* client : {&first, &second}) {
    for (int w = 0; w < kWindows; ++w) {
      for (int m = 0; m < kMessages; ++m) {
        try {
          GSubclass::AttachMessage(*client, windows[w], WM_USER + m);
          served[w][m] = client == &first ? 1 : 2;
        } catch (const ole::AutomationError& e) {
          ASSERT_EQ(e.Number(), SubclassErrorNumber(kErrOutOfWindowProperties));
          ++refused;
        }
      }
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_EQ(first.Attachments().size() + second.Attachments().size(),
            static_cast<std::size_t>(2 * kWindows * kMessages - refused));
  EXPECT_LE(testhost::GlobalAtomsInUse(), testhost::kGlobalAtomCapacity);

  for (int w = 0; w < kWindows; ++w) {
    SCOPED_TRACE(::testing::Message() << "window " << w);
    const HWND h = windows[w];
    const bool hooked = GetWindowLong(h, GWL_WNDPROC) == HookAddress();
    EXPECT_EQ(hooked,
              std::any_of(served[w].begin(), served[w].end(), [](int s) { return s != 0; }));
    if (hooked) {
      EXPECT_EQ(Prop(h, PrevProcProp(h)), ProcAddress(&OtherOriginalProc));
    }
    // The last client attached answers; a message it could not have goes to the window.
    for (const int m : {0, kMessages / 2, kMessages - 1}) {
      const LRESULT expected = served[w][m] != 0 ? served[w][m] : kOtherPrevAnswer + WM_USER + m;
      EXPECT_EQ(Send(WM_USER + m, h), expected) << "message " << m;
    }
    EXPECT_EQ(Send(WM_USER + kMessages, h), kOtherPrevAnswer + WM_USER + kMessages);
  }

  first.DetachAll();
  second.DetachAll();
  for (const HWND h : windows) {
    EXPECT_EQ(GetWindowLong(h, GWL_WNDPROC), ProcAddress(&OtherOriginalProc));
    EXPECT_THAT(testhost::WindowPropertyNames(h), IsEmpty());
  }
  EXPECT_EQ(testhost::GlobalAtomsInUse(), atomsBefore);
}

}  // namespace
}  // namespace qelvra::test
