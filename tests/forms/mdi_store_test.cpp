// One item table per MDI frame menu: children with menus of their own switch the frame's menu,
// and the control swaps tables with it.
#include <functional>
#include <memory>
#include <new>

#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "tests/forms/forms_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The frame, and two children with menus of their own.
const testhost::FormDesign kFrame{
    .name = u"frmMain",
    .mdiFrame = true,
    .menus = {{.name = u"mnuFile",
               .caption = u"&File",
               .children = {{.name = u"mnuNew", .caption = u"&New"},
                            {.name = u"mnuExit", .caption = u"E&xit"}}},
              {.name = u"mnuWindow",
               .caption = u"&Window",
               .children = {{.name = u"mnuCascade", .caption = u"&Cascade"}}}}};
const testhost::FormDesign kDocument{
    .name = u"frmDocument",
    .rect = RECT{10, 10, 300, 200},
    .menus = {{.name = u"mnuDocFile",
               .caption = u"&File",
               .children = {{.name = u"mnuDocOpen", .caption = u"&Open"},
                            {.name = u"mnuDocClose", .caption = u"&Close"}}},
              {.name = u"mnuDocEdit",
               .caption = u"&Edit",
               .children = {{.name = u"mnuUndo", .caption = u"&Undo"}}}}};
const testhost::FormDesign kPicture{
    .name = u"frmPicture",
    .rect = RECT{20, 20, 300, 200},
    .menus = {{.name = u"mnuPicView",
               .caption = u"&View",
               .children = {{.name = u"mnuZoom", .caption = u"&Zoom"}}}}};

class MDIStoreTest : public FormMenuTest {
 protected:
  void SetUp() override {
    FormMenuTest::SetUp();
    ClearLastDispatchError();
    form = testhost::HostForm::Create(kFrame);
    frameMenu = GetMenu(form->hwnd());
    document = testhost::HostForm::CreateMDIChild(*form, kDocument);
    picture = testhost::HostForm::CreateMDIChild(*form, kPicture);
    // A child without menus of its own shows the frame's.
    plain = testhost::HostForm::CreateMDIChild(*form, {.name = u"frmPlain"});
    children = {document, picture, plain};
    LoadControl();
    control->SubClassMenu(form);
  }
  void TearDown() override {
    document.reset();
    picture.reset();
    plain.reset();
    FormMenuTest::TearDown();
  }
  // A host that captures each new frame menu with the active child's menu controls.
  void CaptureNewMenusWith(std::shared_ptr<testhost::HostForm>* active) {
    log.onNewMDIMenu = [this, active] { control->SubClassMenu(*active); };
  }
  void Activate(std::shared_ptr<testhost::HostForm>& child,
                std::shared_ptr<testhost::HostForm>* active) {
    *active = child;
    log.events.clear();
    child->ActivateMDIChild();
  }

  HMENU frameMenu = 0;
  std::shared_ptr<testhost::HostForm> document, picture, plain;
};

TEST_F(MDIStoreTest, EachFrameMenuKeepsItsOwnTableAndNewMDIMenuComesOncePerNewMenu) {
  EXPECT_EQ(Internals(*control).State().m_hWndMDIClient, form->MDIClient());
  EXPECT_EQ(Internals(*control).State().m_hCurrentMDIMenu, frameMenu);
  const std::vector<std::string> frameKeys = Keys();
  ASSERT_EQ(frameKeys.size(), 5u);

  std::shared_ptr<testhost::HostForm> active;
  CaptureNewMenusWith(&active);
  Activate(document, &active);
  EXPECT_THAT(log.events, ElementsAre("NewMDIMenu"));
  EXPECT_EQ(GetMenu(form->hwnd()), document->OwnMenuBar());
  EXPECT_THAT(Keys(),
              ElementsAre("mnuDocFile", "mnuDocOpen", "mnuDocClose", "mnuDocEdit", "mnuUndo"));
  EXPECT_TRUE(OwnerDrawn(document->OwnMenuBar(), 0));

  Activate(picture, &active);
  EXPECT_THAT(log.events, ElementsAre("NewMDIMenu"));
  EXPECT_THAT(Keys(), ElementsAre("mnuPicView", "mnuZoom"));

  Activate(plain, &active);
  EXPECT_THAT(log.events, IsEmpty());
  EXPECT_EQ(Keys(), frameKeys);
  // Capturing the children's menus gave the frame's entries back to nobody: its restored rows
  // are still drawn by the control.
  EXPECT_TRUE(OwnerDrawn(frameMenu, 0));
  EXPECT_TRUE(OwnerDrawn(Sub(u"mnuFile"), 1));

  Activate(document, &active);
  EXPECT_THAT(log.events, IsEmpty());
  EXPECT_THAT(Keys(),
              ElementsAre("mnuDocFile", "mnuDocOpen", "mnuDocClose", "mnuDocEdit", "mnuUndo"));
  EXPECT_EQ(Internals(*control).MDIMenus().StoredMenuCount(), 3);
  // Capturing again inside NewMDIMenu neither attached a second time nor moved the menu.
  EXPECT_EQ(LastDispatchError(), nullptr);
  EXPECT_EQ(Internals(*control).State().m_hCurrentMDIMenu, document->OwnMenuBar());
}

TEST_F(MDIStoreTest, AfterASwitchCommandsAndHighlightsNameRowsOfTheCurrentTable) {
  std::shared_ptr<testhost::HostForm> active;
  CaptureNewMenusWith(&active);
  Activate(document, &active);
  Activate(plain, &active);
  Activate(document, &active);
  const HMENU edit = document->Menu(u"mnuDocEdit")->SubMenu();
  testhost::Script().ClickEntry(GetMenu(form->hwnd()), 1).ClickEntry(edit, 0);
  Play();
  const std::string undo = std::to_string(Index(u"mnuUndo"));
  EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + undo));
  // The frame's bar entry that opens Edit is a row of this table too.
  EXPECT_THAT(log.Only("ItemHighlight"),
              ElementsAre("ItemHighlight " + std::to_string(Index(u"mnuDocEdit")) + " 1 0",
                          "ItemHighlight " + undo + " 1 0"));

  // Back on the frame's menu, the same place is the frame's Cascade.
  Activate(plain, &active);
  testhost::Script().ClickEntry(GetMenu(form->hwnd()), 1).ClickEntry(Sub(u"mnuWindow"), 0);
  Play();
  EXPECT_THAT(log.Only("Click"), ElementsAre("Click " + std::to_string(Index(u"mnuCascade"))));
}

TEST_F(MDIStoreTest, AnAttachErrorAtTheMDIClientReachesTheCallerAfterTheCapture) {
  // A control whose handler is already on the client's WM_MDISETMENU (by other code).
  control.reset();
  LoadControl();
  AttachMessage(Internals(*control).Messages(), form->MDIClient(),
                static_cast<Long>(WM_MDISETMENU));
  const int draws = testhost::DrawMenuBarCount(form->hwnd());
  try {
    control->SubClassMenu(form);
    ADD_FAILURE() << "no error";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), SubclassErrorNumber(kErrMessageAlreadyHandled));
    EXPECT_EQ(e.Source(), u"Qelvra10.WindowProc");
  }
  // The table was rebuilt first, the bar not redrawn; the client counts as found and is not
  // attached again.
  EXPECT_EQ(control->Count(), 5);
  EXPECT_EQ(testhost::DrawMenuBarCount(form->hwnd()), draws);
  EXPECT_EQ(Internals(*control).State().m_hWndMDIClient, form->MDIClient());
  EXPECT_EQ(Internals(*control).State().m_hCurrentMDIMenu, frameMenu);
  EXPECT_NO_THROW(control->SubClassMenu(form));
  EXPECT_EQ(testhost::DrawMenuBarCount(form->hwnd()), draws + 1);
  TerminateAndCheck();
}

// Whether the parent is an MDI form is the host's answer: an automation error it raises leaves
// the control without an MDI client and the capture goes on; anything else (no memory left)
// is no failure of the host's and reaches the caller.
TEST_F(MDIStoreTest, OnlyTheHostsErrorFromTheMDIQuestionIsLetPass) {
  struct FailingSite : testhost::ControlSite {
    std::function<void()> fail = [] { ole::Raise(ole::kErrNoSuchMember); };
    bool ParentIsMDIForm() const override {
      fail();
      return true;
    }
  };
  control.reset();
  auto failing = std::make_shared<FailingSite>();
  failing->SetUserMode(true);
  failing->SetParent(form);
  testhost::PropertyBag saved;
  control = std::make_unique<VurIdav>();
  control->SetSite(failing);
  control->UserControl_ReadProperties(saved);

  EXPECT_NO_THROW(control->SubClassMenu(form));
  EXPECT_EQ(Internals(*control).State().m_hWndMDIClient, 0);
  EXPECT_EQ(control->Count(), 5);
  failing->fail = [] { throw std::bad_alloc(); };
  EXPECT_THROW(control->SubClassMenu(form), std::bad_alloc);
  control->UserControl_Terminate();
}

TEST_F(MDIStoreTest, TheCurrentMenuOrNoMenuChangesNothing) {
  const std::vector<std::string> keys = Keys();
  for (const WPARAM menu : {static_cast<WPARAM>(frameMenu), WPARAM{0}}) {
    log.events.clear();
    SendMessage(form->MDIClient(), WM_MDISETMENU, menu, 0);
    EXPECT_THAT(log.events, IsEmpty());
    EXPECT_EQ(Keys(), keys);
    EXPECT_EQ(Internals(*control).MDIMenus().StoredMenuCount(), 0);
  }
}

TEST_F(MDIStoreTest, AMenuLeftWithAnEmptyTableComesBackEmptyWithoutNewMDIMenu) {
  std::shared_ptr<testhost::HostForm> active;
  Activate(picture, &active);
  EXPECT_THAT(log.events, ElementsAre("NewMDIMenu"));
  EXPECT_EQ(control->Count(), 0);
  Activate(plain, &active);
  EXPECT_EQ(control->Count(), 5);
  Activate(picture, &active);
  EXPECT_THAT(log.events, IsEmpty());
  EXPECT_EQ(control->Count(), 0);
}

TEST_F(MDIStoreTest, AHostMayDropTheControlInsideNewMDIMenu) {
  log.onNewMDIMenu = [this] { control.reset(); };
  document->ActivateMDIChild();
  EXPECT_EQ(control, nullptr);
  EXPECT_EQ(GetMenu(form->hwnd()), document->OwnMenuBar());
  // Nothing of the control is left on the MDI client.
  log.events.clear();
  picture->ActivateMDIChild();
  EXPECT_THAT(log.events, IsEmpty());
  EXPECT_FALSE(OwnerDrawn(frameMenu, 0));
}

TEST_F(MDIStoreTest, AnItemHighlightHandlerThatSwitchesTheFrameMenuMayStillSetItsBEnabled) {
  log.onHighlight = [this](Long, bool& bEnabled) {
    document->ActivateMDIChild();
    bEnabled = false;
  };
  testhost::Script().ClickEntry(frameMenu, 0).MoveToEntry(Sub(u"mnuFile"), 0).Escape().Escape();
  Play();
  EXPECT_THAT(log.Only("NewMDIMenu"), ElementsAre("NewMDIMenu"));
  EXPECT_EQ(control->Count(), 0);
  // The frame's table as it was left: the handler's change went to the rows it was given.
  plain->ActivateMDIChild();
  EXPECT_TRUE(Row(Index(u"mnuNew")).bEnabled);
}

TEST_F(MDIStoreTest, TerminationGivesBackEveryFrameMenuAndLeavesNothingOfTheControl) {
  std::shared_ptr<testhost::HostForm> active;
  CaptureNewMenusWith(&active);
  Activate(document, &active);
  // Popups of the control's own under each frame menu.
  control->AddItem(u"&Recent", u"recent", u"", 0, Index(u"mnuDocOpen"));
  Activate(plain, &active);
  control->AddItem(u"&Recent", u"recent", u"", 0, Index(u"mnuNew"));
  EXPECT_EQ(Internals(*control).Model().CreatedMenuCount(), 2);

  TerminateAndCheck();
  EXPECT_EQ(Internals(*control).MDIMenus().StoredMenuCount(), 0);
  EXPECT_EQ(Internals(*control).State().m_hWndOwner, 0);
  EXPECT_FALSE(OwnerDrawn(frameMenu, 0));
  EXPECT_FALSE(OwnerDrawn(document->OwnMenuBar(), 1));
  log.events.clear();
  picture->ActivateMDIChild();
  EXPECT_THAT(log.events, IsEmpty());
}

}  // namespace
}  // namespace qelvra::test

namespace qelvra::test {
namespace {

// Every name a screen reader would read in the menu and its submenus, depth-first.
std::vector<std::u16string> Names(HMENU menu) {
  std::vector<std::u16string> names;
  for (int p = 0; p < GetMenuItemCount(menu); ++p) {
    names.push_back(AccessibleText(menu, p).value_or(u"<none>"));
    if (const HMENU sub = GetSubMenu(menu, p); sub != 0) {
      const auto below = Names(sub);
      names.insert(names.end(), below.begin(), below.end());
    }
  }
  return names;
}

TEST_F(MDIStoreTest, EveryFrameMenuKeepsItsNamesAcrossSwitchesAndAClosedChildsGoWithIt) {
  std::shared_ptr<testhost::HostForm> active;
  CaptureNewMenusWith(&active);
  const std::vector<std::u16string> frameNames = {u"&File", u"&New", u"E&xit", u"&Window",
                                                  u"&Cascade"};
  EXPECT_EQ(Names(frameMenu), frameNames);

  Activate(document, &active);
  const HMENU documentBar = document->OwnMenuBar();
  control->SetCaption(ole::Variant(u"mnuDocOpen"), u"&Open...\tCtrl+O");
  Activate(picture, &active);
  Activate(plain, &active);
  // The frame's menu kept its names while another table was current, and the document's kept
  // its caption change while it was not.
  EXPECT_EQ(Names(frameMenu), frameNames);
  EXPECT_EQ(Names(documentBar), (std::vector<std::u16string>{u"&File", u"&Open...\tCtrl+O",
                                                             u"&Close", u"&Edit", u"&Undo"}));
  EXPECT_EQ(Names(picture->OwnMenuBar()), (std::vector<std::u16string>{u"&View", u"&Zoom"}));

  // A closed child takes its menus with it; their records go at the next switch.
  const Long before = Internals(*control).State().m_tEntryRecords.Count();
  picture.reset();
  children = {document, plain};
  Activate(document, &active);
  EXPECT_EQ(Internals(*control).State().m_tEntryRecords.Count(), before - 2);
  EXPECT_EQ(Names(frameMenu), frameNames);
}

}  // namespace
}  // namespace qelvra::test
