// Host forms: the menu bar as the form builds it from its menu controls, the controls' run-time
// properties, loaded control-array elements, and the form's late-bound members.
#include <array>
#include <memory>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/win_window.h"
#include "tests/testhost/container_fixture.h"

namespace {

using ole::Variant;
using testhost::HostForm;

using FormTest = ContainerTest;

std::shared_ptr<ole::IDispatchObject> AsObject(const Variant& v) {
  EXPECT_TRUE(v.IsObject());
  return v.AsObject();
}

TEST_F(FormTest, MenuBarIsBuiltFromTheMenuControlsInDesignOrder) {
  auto form = HostForm::Create(SampleDesign());
  const HMENU bar = GetMenu(form->hwnd());
  ASSERT_NE(bar, 0);
  EXPECT_EQ(bar, form->OwnMenuBar());
  // Invisible controls (Hidden, Tools) have no entry; Tools' child is built but not reachable.
  EXPECT_EQ(Dump(bar), (std::vector<std::string>{
                           "&File",
                           "  &New",
                           "  &Open...\tCtrl+O",
                           "  ---",
                           "  Recent &0",
                           "  Recent &1",
                           "  E&xit",
                           "&Edit",
                           "  &Copy [checked]",
                           "  &Paste [grayed]",
                           "&Help",
                       }));

  // A control with children opens a popup whose handle is the entry's ID; the others carry
  // command IDs of their own, from 101 in design order.
  const auto file = form->Menu(u"mnuFile");
  EXPECT_EQ(GetSubMenu(bar, 0), file->SubMenu());
  EXPECT_EQ(Info(bar, 0).wID, file->SubMenu());
  EXPECT_EQ(GetMenuItemID(file->SubMenu(), 0), 102);
  EXPECT_EQ(form->Menu(u"mnuNew")->CommandId(), 102);
  EXPECT_EQ(form->Menu(u"mnuRecent", Integer{1})->CommandId(), 106);
  EXPECT_EQ(GetMenuItemID(bar, 2), form->Menu(u"mnuHelp")->CommandId());
  // The disabled state reads as both grayed bits, as the capture of a form's menu expects.
  EXPECT_EQ(Info(GetSubMenu(bar, 1), 1).fState & MFS_GRAYED, MFS_GRAYED);
  EXPECT_FALSE(form->Menu(u"mnuHidden")->HasEntry());
  EXPECT_EQ(form->Menu(u"mnuHidden")->EntryPosition(), -1);
}

TEST_F(FormTest, ControlsCollectionHoldsTheMenuControlsAndIndexFailsOutsideAnArray) {
  auto form = HostForm::Create(SampleDesign());
  auto controls = AsObject(ole::GetProperty(*form, u"Controls"));
  ASSERT_EQ(ole::GetProperty(*controls, u"Count"), Variant(Long{14}));

  const char16_t* expected[] = {u"mnuFile",   u"mnuNew",   u"mnuOpen",    u"mnuSep",  u"mnuRecent",
                                u"mnuRecent", u"mnuExit",  u"mnuEdit",    u"mnuCopy", u"mnuPaste",
                                u"mnuHidden", u"mnuTools", u"mnuOptions", u"mnuHelp"};
  for (Long i = 0; i < 14; ++i) {
    Variant index[] = {Variant(i)};
    auto control = AsObject(ole::CallMethod(*controls, u"Item", index));
    EXPECT_EQ(control->TypeName(), u"Menu");
    EXPECT_EQ(ole::GetProperty(*control, u"Name"), Variant(expected[i])) << i;
  }

  Variant four[] = {Variant(Long{4})};
  auto recent0 = AsObject(ole::CallMethod(*controls, u"Item", four));
  EXPECT_EQ(ole::GetProperty(*recent0, u"Index"), Variant(Integer{0}));
  auto file = form->Menu(u"mnuFile");
  try {
    ole::GetProperty(*file, u"Index");
    FAIL() << "Index of a control outside an array";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), ole::kErrObjectNotAnArray);
    EXPECT_EQ(e.Description(), u"Object not an array");
  }
  EXPECT_EQ(ole::GetProperty(*file, u"Tag"), Variant(u"file tag"));
  EXPECT_EQ(ole::GetProperty(*form->Menu(u"mnuHidden"), u"Visible"), Variant(false));
  EXPECT_EQ(ole::GetProperty(*form->Menu(u"mnuOpen"), u"Shortcut"), Variant(u"Ctrl+O"));

  Variant outside[] = {Variant(Long{14})};
  EXPECT_EQ(ErrorOf([&] { ole::CallMethod(*controls, u"Item", outside); }),
            ole::kErrSubscriptOutOfRange);
  Variant byName[] = {Variant(u"mnuEdit")};
  EXPECT_EQ(AsObject(ole::CallMethod(*controls, u"Item", byName)).get(),
            form->Menu(u"mnuEdit").get());
}

TEST_F(FormTest, RunTimePropertiesUpdateThePlatformEntry) {
  auto form = HostForm::Create(SampleDesign());
  const HMENU bar = GetMenu(form->hwnd());
  const HMENU fileMenu = GetSubMenu(bar, 0);
  auto open = form->Menu(u"mnuOpen");

  ole::SetProperty(*open, u"Caption", Variant(u"&Open file..."));
  EXPECT_EQ(Text(fileMenu, 1), u"&Open file...\tCtrl+O");
  ole::SetProperty(*open, u"Enabled", Variant(false));
  EXPECT_EQ(Info(fileMenu, 1).fState & MFS_GRAYED, MFS_GRAYED);
  ole::SetProperty(*open, u"Enabled", Variant(true));
  EXPECT_EQ(Info(fileMenu, 1).fState & MFS_GRAYED, 0u);
  ole::SetProperty(*open, u"Checked", Variant(true));
  EXPECT_EQ(Info(fileMenu, 1).fState & MFS_CHECKED, MFS_CHECKED);

  // A caption change keeps an entry that other code made owner-drawn owner-drawn.
  ModifyMenu(fileMenu, 0, MF_BYPOSITION | MF_OWNERDRAW, 102, 102);
  form->Menu(u"mnuNew")->SetCaption(u"&New window");
  EXPECT_EQ(Dump(fileMenu)[0], "&New window [owner]");

  // A caption of "-" makes the entry a separator, and back.
  form->Menu(u"mnuExit")->SetCaption(u"-");
  EXPECT_TRUE(Info(fileMenu, 5).fType & MFT_SEPARATOR);
  form->Menu(u"mnuExit")->SetCaption(u"E&xit");
  EXPECT_EQ(Dump(fileMenu)[5], "E&xit");

  // Top-level changes redraw the bar.
  const int draws = testhost::DrawMenuBarCount(form->hwnd());
  form->Menu(u"mnuHelp")->SetCaption(u"&?");
  EXPECT_EQ(Text(bar, 2), u"&?");
  EXPECT_GT(testhost::DrawMenuBarCount(form->hwnd()), draws);
}

TEST_F(FormTest, VisibilityTakesTheEntryOutAndPutsItBackInItsPlace) {
  auto form = HostForm::Create(SampleDesign());
  const HMENU bar = GetMenu(form->hwnd());
  auto edit = form->Menu(u"mnuEdit");
  const HMENU editMenu = edit->SubMenu();

  edit->SetVisible(false);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_TRUE(IsMenu(editMenu)) << "the submenu stays with the hidden control";
  // Tools shows between File and Help, though Edit before it is hidden.
  form->Menu(u"mnuTools")->SetVisible(true);
  EXPECT_EQ(Text(bar, 1), u"&Tools");
  EXPECT_EQ(Dump(GetSubMenu(bar, 1)), (std::vector<std::string>{"&Options"}));
  edit->SetVisible(true);
  EXPECT_EQ(Text(bar, 1), u"&Edit");
  EXPECT_EQ(GetSubMenu(bar, 1), editMenu);
  EXPECT_EQ(Text(bar, 2), u"&Tools");

  // A state set while hidden shows when the entry comes back.
  auto hidden = form->Menu(u"mnuHidden");
  hidden->SetChecked(true);
  ole::SetProperty(*hidden, u"Visible", Variant(true));
  EXPECT_EQ(Dump(editMenu).back(), "Hidden [checked]");
  // The entries in between were other code's: the control still finds its own by ID.
  InsertMenu(editMenu, 0, MF_BYPOSITION | MF_STRING, 900, MenuText(u"Added"));
  form->Menu(u"mnuPaste")->SetVisible(false);
  EXPECT_EQ(Dump(editMenu),
            (std::vector<std::string>{"Added", "&Copy [checked]", "Hidden [checked]"}));
}

TEST_F(FormTest, LoadedArrayElementsFollowTheArrayAndJoinTheEndOfControls) {
  auto form = HostForm::Create(SampleDesign());
  const HMENU fileMenu = form->Menu(u"mnuFile")->SubMenu();
  auto recent2 = form->LoadMenuElement(u"mnuRecent", 2);
  EXPECT_EQ(recent2->Caption(), u"Recent &0");  // a copy of the lowest element
  recent2->SetCaption(u"Recent &2");
  EXPECT_EQ(Text(fileMenu, 5), u"Recent &2");
  EXPECT_EQ(Text(fileMenu, 6), u"E&xit");
  EXPECT_EQ(form->Controls().back().get(), recent2.get());
  Variant two[] = {Variant(Long{2})};
  EXPECT_EQ(AsObject(ole::GetProperty(*form, u"mnuRecent", two)).get(), recent2.get());

  EXPECT_EQ(ErrorOf([&] { form->LoadMenuElement(u"mnuRecent", 1); }), ole::kErrObjectAlreadyLoaded);
  EXPECT_EQ(ErrorOf([&] { form->LoadMenuElement(u"mnuExit", 1); }), ole::kErrObjectNotAnArray);
  EXPECT_EQ(ErrorOf([&] { form->UnloadMenuElement(u"mnuRecent", 0); }),
            ole::kErrCantUnloadDesignTimeControl);
  EXPECT_EQ(ErrorOf([&] { form->UnloadMenuElement(u"mnuRecent", 7); }),
            ole::kErrControlArrayElementMissing);

  form->UnloadMenuElement(u"mnuRecent", 2);
  EXPECT_EQ(GetMenuItemCount(fileMenu), 6);
  EXPECT_EQ(Text(fileMenu, 5), u"E&xit");
  EXPECT_EQ(form->Controls().size(), 14u);
  recent2->SetCaption(u"gone");  // an unloaded control no longer reaches any menu
  EXPECT_EQ(Text(fileMenu, 5), u"E&xit");
}

TEST_F(FormTest, LateBoundFormMembersAndScaleConversions) {
  auto form = HostForm::Create(SampleDesign());
  EXPECT_EQ(form->TypeName(), u"Form");
  EXPECT_EQ(ole::GetProperty(*form, u"hwnd"), Variant(form->hwnd()));
  EXPECT_EQ(ole::GetProperty(*form, u"Name"), Variant(u"frmMain"));
  EXPECT_EQ(AsObject(ole::GetProperty(*form, u"mnuEdit")).get(), form->Menu(u"mnuEdit").get());
  EXPECT_EQ(ErrorOf([&] { ole::GetProperty(*form, u"hImageList"); }), ole::kErrNoSuchMember);
  EXPECT_EQ(ole::GetProperty(*form, u"ScaleMode"), Variant(Integer{1}));

  struct Case {
    const char16_t* method;
    double value;
    Long from;
    Long to;
    float result;
  };
  const Case cases[] = {
      {u"ScaleX", 1500, 1, 3, 100}, {u"ScaleY", 750, 1, 3, 50}, {u"ScaleX", 100, 3, 1, 1500},
      {u"ScaleX", 72, 2, 5, 1},     {u"ScaleX", 1, 5, 3, 96},   {u"ScaleX", 2540, 8, 5, 1},
      {u"ScaleX", 2, 4, 1, 240},    {u"ScaleY", 2, 4, 1, 480},  {u"ScaleX", 25.4, 6, 5, 1},
      {u"ScaleY", 2.54, 7, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    std::array<Variant, 3> args{Variant(c.value), Variant(c.from), Variant(c.to)};
    EXPECT_FLOAT_EQ(ole::CSng(ole::CallMethod(*form, c.method, args)), c.result);
  }
  // Without the scale arguments: from himetric to the form's own scale mode.
  ole::SetProperty(*form, u"ScaleMode", Variant(Long{3}));
  Variant himetric[] = {Variant(Long{2540})};
  EXPECT_FLOAT_EQ(ole::CSng(ole::CallMethod(*form, u"ScaleX", himetric)), 96);
  EXPECT_EQ(ErrorOf([&] { ole::SetProperty(*form, u"ScaleMode", Variant(Long{9})); }),
            ole::kErrInvalidPropertyValue);
  std::array<Variant, 3> user{Variant(1.0), Variant(Long{0}), Variant(Long{3})};
  EXPECT_EQ(ErrorOf([&] { ole::CallMethod(*form, u"ScaleX", user); }),
            ole::kErrInvalidProcedureCall);
}

TEST_F(FormTest, MdiFrameHasAClientWhoseSetMenuSwapsTheFrameBar) {
  testhost::FormDesign frameDesign = SampleDesign();
  frameDesign.mdiFrame = true;
  auto frame = HostForm::Create(frameDesign);
  EXPECT_EQ(frame->TypeName(), u"MDIForm");
  ASSERT_NE(frame->MDIClient(), 0);
  EXPECT_EQ(GetWindow(frame->hwnd(), GW_CHILD), frame->MDIClient());
  // The client fills the frame's client area, below the frame's menu bar.
  RECT frameClient, mdiClient;
  ASSERT_EQ(GetClientRect(frame->hwnd(), &frameClient), TRUE);
  POINT origin{0, 0};
  ASSERT_EQ(ClientToScreen(frame->hwnd(), &origin), TRUE);
  ASSERT_EQ(GetWindowRect(frame->MDIClient(), &mdiClient), TRUE);
  EXPECT_EQ(mdiClient.left, origin.x);
  EXPECT_EQ(mdiClient.top, origin.y);
  EXPECT_EQ(mdiClient.right - mdiClient.left, frameClient.right);
  EXPECT_EQ(mdiClient.bottom - mdiClient.top, frameClient.bottom);
  const HMENU frameBar = GetMenu(frame->hwnd());

  testhost::FormDesign childDesign;
  childDesign.name = u"frmDoc";
  childDesign.menus = {{.name = u"mnuDoc", .caption = u"&Document"}};
  auto child = HostForm::CreateMDIChild(*frame, childDesign);
  EXPECT_EQ(GetParent(child->hwnd()), frame->MDIClient());
  // The client makes a new child the active one, so its menu shows on the frame.
  EXPECT_EQ(GetMenu(frame->hwnd()), child->OwnMenuBar());
  EXPECT_EQ(Text(GetMenu(frame->hwnd()), 0), u"&Document");
  // The client answers WM_MDISETMENU with the old frame menu, as the platform's does.
  EXPECT_EQ(SendMessage(frame->MDIClient(), WM_MDISETMENU, static_cast<WPARAM>(frameBar), 0),
            child->OwnMenuBar());
  EXPECT_EQ(GetMenu(frame->hwnd()), frameBar);

  auto plain = HostForm::CreateMDIChild(*frame, {.name = u"frmPlain"});
  EXPECT_EQ(GetMenu(frame->hwnd()), frameBar);
  child->ActivateMDIChild();
  EXPECT_EQ(GetMenu(frame->hwnd()), child->OwnMenuBar());
  child.reset();  // closing the active child gives the frame its own menu back
  EXPECT_EQ(GetMenu(frame->hwnd()), frameBar);
  plain.reset();
  EXPECT_EQ(GetMenuItemCount(frameBar), 3);
}

TEST_F(FormTest, ClosingAFormReleasesEveryMenuEvenWithChildMenusShowingOrHidden) {
  testhost::FormDesign frameDesign = SampleDesign();
  frameDesign.mdiFrame = true;
  auto frame = HostForm::Create(frameDesign);
  testhost::FormDesign childDesign;
  childDesign.menus = {{.name = u"mnuDoc",
                        .caption = u"&Document",
                        .children = {{.name = u"mnuClose", .caption = u"&Close"}}}};
  auto child = HostForm::CreateMDIChild(*frame, childDesign);
  child->ActivateMDIChild();
  frame->Menu(u"mnuEdit")->SetVisible(false);
  auto keptControl = frame->Menu(u"mnuFile");
  frame.reset();  // the frame goes first, while the child's menu is on it
  child.reset();
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Menu), 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Window), 0);
  keptControl->SetCaption(u"after");  // harmless: the control has no form any more
  EXPECT_EQ(ErrorOf([&] { ole::GetProperty(*keptControl, u"Parent"); }),
            ole::kErrObjectVariableNotSet);
}

TEST_F(FormTest, AFormWithoutMenuControlsHasNoMenuBar) {
  testhost::FormDesign design;
  design.rect = RECT{10, 20, 330, 260};
  auto form = HostForm::Create(design);
  EXPECT_EQ(GetMenu(form->hwnd()), 0);
  EXPECT_EQ(GetWindow(form->hwnd(), GW_CHILD), 0);
  auto controls = AsObject(ole::GetProperty(*form, u"Controls"));
  EXPECT_EQ(ole::GetProperty(*controls, u"Count"), Variant(Long{0}));
}

}  // namespace
