// The host's MDI forms as the control meets them: the frame's first child is its MDI client,
// the client makes and activates the children, and each activation puts the active child's
// menu (or the frame's own) on the frame through WM_MDISETMENU.
#include <gtest/gtest.h>

#include <memory>

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/app/host_form.h"
#include "testhost/app/mdi.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

using testhost::HostForm;

const testhost::FormDesign kFrame{
    .name = u"frmMain",
    .mdiFrame = true,
    .menus = {{.name = u"mnuFile",
               .caption = u"&File",
               .children = {{.name = u"mnuExit", .caption = u"E&xit"}}}}};
const testhost::FormDesign kDocument{
    .name = u"frmDocument",
    .rect = RECT{10, 10, 300, 200},
    .menus = {{.name = u"mnuDoc",
               .caption = u"&Document",
               .children = {{.name = u"mnuClose", .caption = u"&Close"}}}}};

class MDIHostTest : public DesktopTest {};

TEST_F(MDIHostTest, TheClientMakesActivatesAndDestroysTheChildren) {
  auto frame = HostForm::Create(kFrame);
  const HMENU frameBar = GetMenu(frame->hwnd());
  ASSERT_NE(frame->MDIClient(), 0);
  EXPECT_EQ(GetWindow(frame->hwnd(), GW_CHILD), frame->MDIClient());
  EXPECT_EQ(testhost::ActiveMDIChild(frame->MDIClient()), 0);

  // A new child is the active one: the document's menu is on the frame, then the plain
  // child's (the frame's own).
  auto document = HostForm::CreateMDIChild(*frame, kDocument);
  ASSERT_NE(document->hwnd(), 0);
  EXPECT_EQ(GetParent(document->hwnd()), frame->MDIClient());
  EXPECT_EQ(testhost::ActiveMDIChild(frame->MDIClient()), document->hwnd());
  EXPECT_EQ(GetMenu(frame->hwnd()), document->OwnMenuBar());
  auto plain = HostForm::CreateMDIChild(*frame, {.name = u"frmPlain"});
  EXPECT_EQ(testhost::ActiveMDIChild(frame->MDIClient()), plain->hwnd());
  EXPECT_EQ(GetMenu(frame->hwnd()), frameBar);

  // Activating the active child again sends nothing; activating the other switches the bar.
  const int draws = testhost::DrawMenuBarCount(frame->hwnd());
  plain->ActivateMDIChild();
  EXPECT_EQ(testhost::DrawMenuBarCount(frame->hwnd()), draws);
  document->ActivateMDIChild();
  EXPECT_EQ(testhost::ActiveMDIChild(frame->MDIClient()), document->hwnd());
  EXPECT_EQ(GetMenu(frame->hwnd()), document->OwnMenuBar());
  EXPECT_EQ(testhost::DrawMenuBarCount(frame->hwnd()), draws + 1);

  // The client answers WM_MDISETMENU with the menu it took off the frame; 0 keeps the bar.
  EXPECT_EQ(SendMessage(frame->MDIClient(), WM_MDISETMENU, static_cast<WPARAM>(frameBar), 0),
            document->OwnMenuBar());
  EXPECT_EQ(GetMenu(frame->hwnd()), frameBar);
  SendMessage(frame->MDIClient(), WM_MDISETMENU, 0, 0);
  EXPECT_EQ(GetMenu(frame->hwnd()), frameBar);
  SendMessage(frame->MDIClient(), WM_MDISETMENU, static_cast<WPARAM>(document->OwnMenuBar()), 0);

  // Closing the active child activates the other; its menu is alive and on the frame.
  const HMENU documentBar = document->OwnMenuBar();
  document.reset();
  EXPECT_FALSE(IsMenu(documentBar));
  EXPECT_EQ(testhost::ActiveMDIChild(frame->MDIClient()), plain->hwnd());
  EXPECT_EQ(GetMenu(frame->hwnd()), frameBar);
  plain.reset();
  EXPECT_EQ(GetMenuItemCount(frameBar), 1);
}

// Whichever goes first, nothing of the forms is left: a frame closed while a child's menu is on
// it takes that menu, and the child gives back only what is still its own.
TEST_F(MDIHostTest, ClosingTheFrameFirstLeavesNoMenuOrWindow) {
  const int menus = testhost::LiveCount(testhost::ObjectKind::Menu);
  const int windows = testhost::LiveCount(testhost::ObjectKind::Window);
  auto frame = HostForm::Create(kFrame);
  auto document = HostForm::CreateMDIChild(*frame, kDocument);
  auto plain = HostForm::CreateMDIChild(*frame, {.name = u"frmPlain"});
  document->ActivateMDIChild();
  frame.reset();
  document.reset();
  plain.reset();
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), menus);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Window), windows);
}

// A frame without menus of its own shows the active child's, and none once no child with a
// menu is active: never a menu that went with its child.
TEST_F(MDIHostTest, AFrameWithoutMenusShowsNoneWhenItsChildsMenuGoes) {
  auto frame = HostForm::Create({.name = u"frmBare", .mdiFrame = true});
  ASSERT_EQ(GetMenu(frame->hwnd()), 0);
  auto document = HostForm::CreateMDIChild(*frame, kDocument);
  EXPECT_EQ(GetMenu(frame->hwnd()), document->OwnMenuBar());
  auto plain = HostForm::CreateMDIChild(*frame, {.name = u"frmPlain"});
  EXPECT_EQ(GetMenu(frame->hwnd()), 0);
  document->ActivateMDIChild();
  document.reset();
  EXPECT_EQ(GetMenu(frame->hwnd()), 0);
}

}  // namespace
}  // namespace qelvra::test
