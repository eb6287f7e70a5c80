// The main job: runs the sample editor (testhost/apps/sample_editor.h) and pictures its
// owner-drawn menus in each of the four highlight styles, on either backend: on the stand-in's
// desktop (tools/demo.sh), or on the real platform (tools/demo-windows.sh), where the editor is
// a real window whose menus the platform's own loop opens for real input and the pictures are
// taken from the screen. For every style the editor is loaded afresh from saved properties, and
// each drop-down of testhost/apps/demo_shots.h is opened by the scripted user, with an entry
// highlighted, and photographed into a PNG file. Then the Edit menu is shown as a context menu
// at a point in the form, the form's window menu is opened after the host appended its own
// entries, a menu of Arabic and Hebrew captions is shown the same way, a form's designed menu
// is taken over and opened, and on an MDI frame an active child's own menu, which the control
// took over when it came onto the frame, is opened there.
//
//   qelvra_demo [output directory]     (default: out)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav_test_access.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/apps/demo_shots.h"
#include "testhost/apps/designed_form.h"
#include "testhost/apps/sample_editor.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/input_script.h"
#include "testhost/user/png.h"
#include "testhost/user/screen_shot.h"

namespace {

// The control as the form designer shows it: 40 x 40 pixels, a raised frame round a small
// picture of a menu.
bool SaveDesignLook(const std::string& path) {
  auto form = testhost::HostForm::Create(sample::EditorFormDesign());
  auto site = std::make_shared<testhost::ControlSite>();
  site->SetUserMode(false);
  site->SetParent(form);
  site->CreateSurface(qelvra::kControlSizePixels, qelvra::kControlSizePixels);
  testhost::PropertyBag saved;
  qelvra::VurIdav control;
  control.SetSite(site);
  control.UserControl_ReadProperties(saved);
  control.UserControl_Resize();
  control.UserControl_Paint();
  const bool ok = testhost::SavePng(site->hDC(), path);
  control.UserControl_Terminate();
  return ok;
}

// The editor's Edit menu as a context menu, opened by ShowPopupMenu where the user
// right-clicked in the text (3000, 1500 twips into the form's client area), with Paste
// highlighted; then the form's window menu after the host appended entries of its own.
bool SaveContextAndSystemMenus(const std::string& contextPath, const std::string& systemPath) {
  sample::SampleEditor editor(qelvra::cspHighlightXP);
  qelvra::VurIdav& control = editor.Control();
  testhost::ShowOnScreen(editor.Form());
  testhost::Script()
      .MoveToEntry(editor.Popup(u"edit"), editor.Position(u"edit.paste"))
      .Snapshot(contextPath, editor.Form())
      .Escape();
  control.ShowPopupMenu(editor.FormObject(), ole::Variant(u"edit"), 3000, 1500);

  control.SystemMenuAppendItem(u"-");
  control.SystemMenuAppendItem(u"Always on &Top");
  control.SystemMenuAppendItem(u"&Word Count...\tCtrl+Shift+W");
  const HMENU sys = GetSystemMenu(editor.Form(), FALSE);
  testhost::Script()
      .AltChar(u' ')
      .MoveToEntry(sys, control.SystemMenuCount() - 2)
      .Snapshot(systemPath, editor.Form())
      .Escape();
  testhost::PlayScript(editor.Form());
  return testhost::ScriptProblems().empty();
}

// The Edit menu's entries in a plain menu the platform draws itself, Paste highlighted: what
// the native style is looked at beside.
bool SavePlainMenu(const std::string& path) {
  sample::SampleEditor editor(qelvra::cspHighlightNative);
  const HMENU plain = sample::PlainCopyOf(editor.Control(), editor.Popup(u"edit"));
  testhost::Script()
      .MoveToEntry(plain, editor.Position(u"edit.paste"))
      .Snapshot(path, editor.Form())
      .Escape();
  RECT frame{};
  GetWindowRect(editor.Form(), &frame);
  TrackPopupMenu(plain, TPM_RETURNCMD, frame.left + 40, frame.top + 60, 0, editor.Form(), nullptr);
  DestroyMenu(plain);
  return testhost::ScriptProblems().empty();
}

// Captions in right-to-left and Indic scripts and beyond the BMP, in a menu of their own shown
// as a context menu with the Hebrew entry highlighted: Arabic letters joined and read right
// to left, a caption that mixes scripts and digits, Devanagari clusters, and shortcuts in
// their column.
bool SaveComplexScriptMenu(const std::string& path) {
  sample::SampleEditor editor(qelvra::cspHighlightXP);
  qelvra::VurIdav& control = editor.Control();
  const Long languages = control.AddItem(u"&Languages", u"lang");
  const auto add = [&](const char16_t* caption, const char16_t* key) {
    control.AddItem(caption, key, u"", 0, languages);
  };
  add(u"&\u0645\u0644\u0641 \u062C\u062F\u064A\u062F\tCtrl+N", u"lang.new");  // "new file"
  add(u"&\u05E4\u05EA\u05D7...\tCtrl+O", u"lang.open");                       // "open"
  add(u"-", u"lang.sep");
  add(u"Save as \u0645\u0633\u0648\u062F\u0629 2 (draft)", u"lang.draft");
  add(u"\u05D4\u05D3\u05E4\u05E1\u05D4 &12 \u05E2\u05DE\u05D5\u05D3\u05D9\u05DD", u"lang.print");
  add(u"&\u0939\u093F\u0928\u094D\u0926\u0940 \u092E\u0947\u0902 \u0916\u094B\u0932\u0947\u0902",
      u"lang.hindi");  // "open in Hindi"
  add(u"Caf\u00E9 \U0001F600 \u2764\uFE0F", u"lang.emoji");
  testhost::ShowOnScreen(editor.Form());
  testhost::Script()
      .MoveToEntry(editor.Popup(u"lang"), editor.Position(u"lang.open"))
      .Snapshot(path, editor.Form())
      .Escape();
  control.ShowPopupMenu(editor.FormObject(), ole::Variant(u"lang"), 3000, 1500);
  return testhost::ScriptProblems().empty();
}

// A form whose menu was made in the designer, taken over with SubClassMenu: its File menu
// open, with the first recent file highlighted.
bool SaveCapturedFormMenu(const std::string& path) {
  auto form = testhost::HostForm::Create(sample::DesignedMenuForm());
  std::shared_ptr<testhost::ControlSite> site;
  std::unique_ptr<qelvra::VurIdav> control = sample::LoadControlOn(form, site);
  control->SubClassMenu(form);
  testhost::ShowOnScreen(form->hwnd());
  const HMENU file = form->Menu(u"mnuFile")->SubMenu();
  testhost::Script()
      .ClickEntry(GetMenu(form->hwnd()), 0)
      .MoveToEntry(file, form->Menu(u"mnuRecent", 0)->EntryPosition())
      .Snapshot(path, form->hwnd())
      .Escape()
      .Escape();
  testhost::PlayScript(form->hwnd());
  control->UserControl_Terminate();
  return testhost::ScriptProblems().empty();
}

// An MDI frame whose designed menu the control took over, with two documents inside it: a
// plain one, which shows the frame's menu, and a report with a menu of its own. Activating
// the report puts its menu on the frame; the control saves the frame's table, starts an empty
// one and raises NewMDIMenu, where the host takes the new menu over and gives its Edit
// entries icons. The user goes back to the plain document (the frame's table comes back) and
// to the report again (its table comes back without NewMDIMenu), then opens the report's
// Edit menu on the frame and rests on Paste.
bool SaveMDIChildMenu(const std::string& path) {
  const HIMAGELIST images = testhost::MakeDemoImageList();
  auto frame = testhost::HostForm::Create(sample::MDIFrameForm());
  auto plain = testhost::HostForm::CreateMDIChild(
      *frame, {.name = u"frmNotes", .caption = u"Notes", .rect = RECT{10, 10, 260, 180}});
  auto report = testhost::HostForm::CreateMDIChild(*frame, sample::MDIReportForm());
  // The report came last and is the active child; the control starts on the frame's own menu.
  plain->ActivateMDIChild();

  std::shared_ptr<testhost::ControlSite> site;
  std::unique_ptr<qelvra::VurIdav> control = sample::LoadControlOn(frame, site);
  control->SetImageList(ole::Variant(static_cast<Long>(images)));
  control->SubClassMenu(frame);

  // The host's handler: the new frame menu is the active child's; take it over by its menu
  // controls' names and dress it.
  struct Host : qelvra::VurIdavEvents {
    qelvra::VurIdav* control = nullptr;
    std::shared_ptr<testhost::HostForm> active;
    int newMenus = 0;
    void NewMDIMenu() override {
      ++newMenus;
      control->SubClassMenu(active);
      control->SetItemIcon(ole::Variant(u"mnuRepSave"), testhost::kIconSave);
      control->SetItemIcon(ole::Variant(u"mnuRepPrint"), testhost::kIconPrint);
      control->SetItemIcon(ole::Variant(u"mnuCut"), testhost::kIconCut);
      control->SetItemIcon(ole::Variant(u"mnuCopy"), testhost::kIconCopy);
      control->SetItemIcon(ole::Variant(u"mnuPaste"), testhost::kIconPaste);
    }
  } host;
  host.control = control.get();
  control->SetEventSink(&host);
  for (const auto& child : {report, plain, report}) {
    host.active = child;
    child->ActivateMDIChild();
  }

  testhost::ShowOnScreen(frame->hwnd());
  testhost::Script()
      .ClickEntry(GetMenu(frame->hwnd()), 1)
      .MoveToEntry(report->Menu(u"mnuRepEdit")->SubMenu(),
                   report->Menu(u"mnuPaste")->EntryPosition())
      .Snapshot(path, frame->hwnd())
      .Escape()
      .Escape();
  testhost::PlayScript(frame->hwnd());
  control->UserControl_Terminate();
  control->SetEventSink(nullptr);
  control.reset();
  ImageList_Destroy(images);
  if (host.newMenus != 1) {
    // Only the report's menu is new to the control; the later switches restore saved tables.
    std::fprintf(stderr, "qelvra_demo: NewMDIMenu came %d times instead of once\n", host.newMenus);
    return false;
  }
  return testhost::ScriptProblems().empty();
}

int LeftAlive() {
  int left = 0;
  for (const int count : testhost::LiveCounts()) left += count;
  return left;
}

// Reports what went wrong in one scene: the script's problems, or objects it left alive.
bool SceneWentWell(bool made, const char* what) {
  for (const std::string& problem : testhost::ScriptProblems()) {
    std::fprintf(stderr, "qelvra_demo: %s\n", problem.c_str());
  }
  if (!made) {
    std::fprintf(stderr, "qelvra_demo: cannot write %s\n", what);
    return false;
  }
  if (!testhost::ScriptProblems().empty()) return false;
  if (const int left = LeftAlive(); left != 0) {
    std::fprintf(stderr, "qelvra_demo: %d objects of the desktop left alive\n", left);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "out";
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "qelvra_demo: cannot create %s: %s\n", out.string().c_str(),
                 error.message().c_str());
    return 1;
  }

  std::vector<std::string> written;
  for (const sample::DemoStyle& style : sample::kDemoStyles) {
    testhost::ResetDesktop();
    {
      sample::SampleEditor editor(style.value);
      testhost::ShowOnScreen(editor.Form());
      editor.Control().SetColorMode(style.colorMode);
      for (const sample::DemoShot& shot : sample::DemoShots()) {
        const std::string path =
            (out / (std::string(style.name) + "-" + shot.name + ".png")).string();
        testhost::InputScript& script = testhost::Script();
        script.ClickEntry(editor.Bar(), shot.barPosition);
        for (const char16_t* key : shot.hover) {
          const HMENU menu =
              Internals(editor.Control()).Model().m_tItems(editor.Row(key)).hOwnerMenu;
          script.MoveToEntry(menu, editor.Position(key));
        }
        script.Snapshot(path, editor.Form()).Escape().Escape().Escape();
        testhost::PlayScript(editor.Form());
        written.push_back(path);
      }
    }
    if (!SceneWentWell(true, "the menu pictures")) return 1;
  }

  testhost::ResetDesktop();
  const std::string context = (out / "context-menu.png").string();
  const std::string system = (out / "system-menu.png").string();
  if (!SceneWentWell(SaveContextAndSystemMenus(context, system), context.c_str())) return 1;

  testhost::ResetDesktop();
  const std::string plain = (out / "plain-edit.png").string();
  if (!SceneWentWell(SavePlainMenu(plain), plain.c_str())) return 1;
  written.push_back(plain);
  if (!sample::SaveDemoSheets(out.string())) {
    std::fprintf(stderr, "qelvra_demo: the sheets of the styles could not be written\n");
    return 1;
  }

  testhost::ResetDesktop();
  const std::string scripts = (out / "complex-scripts-menu.png").string();
  if (!SceneWentWell(SaveComplexScriptMenu(scripts), scripts.c_str())) return 1;

  testhost::ResetDesktop();
  const std::string design = (out / "design-time.png").string();
  if (!SceneWentWell(SaveDesignLook(design), design.c_str())) return 1;

  testhost::ResetDesktop();
  const std::string captured = (out / "captured-form-menu.png").string();
  if (!SceneWentWell(SaveCapturedFormMenu(captured), captured.c_str())) return 1;

  testhost::ResetDesktop();
  const std::string mdi = (out / "mdi-child-menu.png").string();
  if (!SceneWentWell(SaveMDIChildMenu(mdi), mdi.c_str())) return 1;

  std::printf("The sample editor's menus, in the four highlight styles:\n");
  for (const std::string& path : written) {
    std::printf("  %s\n", std::filesystem::absolute(path).string().c_str());
  }
  std::printf(
      "A context menu shown by ShowPopupMenu, and the window menu with the host's "
      "entries:\n  %s\n  %s\n",
      std::filesystem::absolute(context).string().c_str(),
      std::filesystem::absolute(system).string().c_str());
  std::printf("Captions in right-to-left scripts, shaped and ordered:\n  %s\n",
              std::filesystem::absolute(scripts).string().c_str());
  std::printf("A designed form menu taken over by the control:\n  %s\n",
              std::filesystem::absolute(captured).string().c_str());
  std::printf("An MDI child's menu on the frame, taken over when the child became active:\n  %s\n",
              std::filesystem::absolute(mdi).string().c_str());
  std::printf("The control at design time:\n  %s\n",
              std::filesystem::absolute(design).string().c_str());
  return 0;
}
