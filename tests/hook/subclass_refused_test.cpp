// A window whose procedure cannot be replaced. The stand-in always lets a live window of this
// process be subclassed, so this test puts its own SetWindowLong in front of the stand-in's
// (the executable's definition wins over the shared library's) and refuses on request.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#include "qelvra10/hook/gsubclass.h"
#include "qelvra10/platform/automation_error.h"
#include "tests/hook/subclass_fixture.h"

namespace {
bool refuseProcedureChange = false;
}  // namespace

#ifndef _WIN32
LONG_PTR SetWindowLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  using Fn = LONG_PTR (*)(HWND, int, LONG_PTR);
  // The mangled name of this very function, found again in the stand-in's library.
  static const Fn platform = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "_Z13SetWindowLongiil"));
  if (refuseProcedureChange && nIndex == GWL_WNDPROC) return 0;
  return platform(hWnd, nIndex, dwNewLong);
}
#endif

namespace qelvra::testing {
namespace {

TEST_F(SubclassTest, WindowThatRefusesTheHookRaisesCantSubclassAndKeepsNoProperty) {
#ifdef _WIN32
  GTEST_SKIP() << "plays a platform failure by interposing on the stand-in's SetWindowLong";
#endif
  Recorder a("a");
  refuseProcedureChange = true;
  try {
    GSubclass::AttachMessage(a, hwnd_, WM_COMMAND);
    ADD_FAILURE() << "no error raised";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), -2147208423);
    EXPECT_EQ(e.Source(), u"Qelvra10.WindowProc");
    EXPECT_EQ(e.Description(), u"Can't subclass window");
  }
  refuseProcedureChange = false;
  for (const auto& name : {PrevProcProp(hwnd_), WindowCountProp(hwnd_), MsgCountProp(hwnd_, 273),
                           SlotProp(hwnd_, 273, 1)}) {
    EXPECT_EQ(Prop(hwnd_, name), 0);
  }
  EXPECT_TRUE(a.Attachments().empty());
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), ProcAddress(&OriginalProc));

  // Once the window lets it, the same attach works.
  GSubclass::AttachMessage(a, hwnd_, WM_COMMAND);
  EXPECT_EQ(GetWindowLong(hwnd_, GWL_WNDPROC), HookAddress());
}

}  // namespace
}  // namespace qelvra::testing
