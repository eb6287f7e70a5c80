// A window whose procedure cannot be replaced: the desktop plays the refusal on either backend.
#include <gtest/gtest.h>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/gsubclass.h"
#include "testhost/desktop/desktop.h"
#include "tests/hook/subclass_fixture.h"

namespace qelvra::test {
namespace {

TEST_F(SubclassTest, WindowThatRefusesTheHookRaisesCantSubclassAndKeepsNoProperty) {
  Recorder a("a");
  testhost::SetProcedureChangeRefusal(true);
  try {
    GSubclass::AttachMessage(a, hwnd_, WM_COMMAND);
    ADD_FAILURE() << "no error raised";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), -2147208423);
    EXPECT_EQ(e.Source(), u"Qelvra10.WindowProc");
    EXPECT_EQ(e.Description(), u"Can't subclass window");
  }
  testhost::SetProcedureChangeRefusal(false);
  for (const auto& name : {PrevProcProp(hwnd_), WindowCountProp(hwnd_),
                           MsgCountProp(hwnd_, WM_COMMAND), SlotProp(hwnd_, WM_COMMAND, 1)}) {
    EXPECT_EQ(Prop(hwnd_, name), 0);
  }
  EXPECT_TRUE(a.Attachments().empty());
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));

  // Once the window lets it, the same attach works.
  GSubclass::AttachMessage(a, hwnd_, WM_COMMAND);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), HookAddress());
}

}  // namespace
}  // namespace qelvra::test
