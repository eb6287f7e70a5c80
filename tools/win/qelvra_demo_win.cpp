// The demo on the real platform: the sample editor (testhost/apps/sample_editor.h) as a real
// top-level window with a real menu bar, its menus opened by real input (SendInput) in the
// platform's own menu loop, measured and drawn by the control through WM_MEASUREITEM and
// WM_DRAWITEM, and photographed from the screen. For each of the three highlight styles the
// drop-downs are opened with an entry highlighted; then the Edit menu as a context menu
// (ShowPopupMenu) and the window menu with the host's own entries.
//
//   qelvra_demo_win [output directory]     (default: out/win)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testhost/apps/demo_shots.h"
#include "testhost/apps/sample_editor.h"
#include "testhost/host/desktop.h"
#include "tools/win/screen_player.h"

namespace {

namespace pl = qelvra::player;
using Step = pl::Step;

pl::Handle H(Long value) {
  return static_cast<pl::Handle>(value);
}

Step Entry(Step::Kind kind, Long window, Long menu, int position) {
  return Step{.kind = kind, .window = H(window), .menu = H(menu), .position = position};
}

Step Key(int vKey) {
  return Step{.kind = Step::Kind::Key, .vKey = vKey};
}

bool Report(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems)
    std::fprintf(stderr, "qelvra_demo_win: %s\n", problem.c_str());
  return problems.empty();
}

bool SaveStyle(const sample::DemoStyle& style, const std::filesystem::path& out,
               std::vector<std::string>& written) {
  sample::SampleEditor editor(style.value);
  editor.Control().SetColorMode(style.colorMode);
  pl::ShowForm(H(editor.Form()));
  bool ok = true;
  for (const sample::DemoShot& shot : sample::DemoShots()) {
    const std::string path = (out / (std::string(style.name) + "-" + shot.name + ".png")).string();
    std::vector<Step> steps{
        Entry(Step::Kind::ClickEntry, editor.Form(), editor.Bar(), shot.barPosition)};
    for (const char16_t* key : shot.hover) {
      const HMENU menu = editor.Control().Model().m_tItems(editor.Row(key)).hOwnerMenu;
      steps.push_back(Entry(Step::Kind::MoveToEntry, 0, menu, editor.Position(key)));
    }
    steps.push_back(Step{.kind = Step::Kind::Snapshot, .window = H(editor.Form()), .path = path});
    for (int i = 0; i < 3; ++i) steps.push_back(Key(VK_ESCAPE));
    pl::Start(std::move(steps));
    ok = Report(pl::Finish()) && ok;
    written.push_back(path);
  }
  return ok;
}

// The Edit menu where the user right-clicked in the text, Paste highlighted; then the window
// menu (Alt+Space) after the host appended its own entries, the second to last highlighted.
bool SaveContextAndSystemMenus(const std::string& contextPath, const std::string& systemPath) {
  sample::SampleEditor editor(qelvra::cspHighlightXP);
  qelvra::VurIdav& control = editor.Control();
  pl::ShowForm(H(editor.Form()));
  pl::Start(
      {Entry(Step::Kind::MoveToEntry, 0, editor.Popup(u"edit"), editor.Position(u"edit.paste")),
       Step{.kind = Step::Kind::Snapshot, .window = H(editor.Form()), .path = contextPath},
       Key(VK_ESCAPE)});
  control.ShowPopupMenu(editor.FormObject(), ole::Variant(u"edit"), 3000, 1500);
  bool ok = Report(pl::Finish());

  control.SystemMenuAppendItem(u"-");
  control.SystemMenuAppendItem(u"Always on &Top");
  control.SystemMenuAppendItem(u"&Word Count...\tCtrl+Shift+W");
  const HMENU sys = GetSystemMenu(editor.Form(), FALSE);
  pl::Start({Step{.kind = Step::Kind::AltChar, .ch = u' '},
             Entry(Step::Kind::MoveToEntry, 0, sys, GetMenuItemCount(sys) - 2),
             Step{.kind = Step::Kind::Snapshot, .window = H(editor.Form()), .path = systemPath},
             Key(VK_ESCAPE), Key(VK_ESCAPE)});
  return Report(pl::Finish()) && ok;
}

// The Edit menu's entries in a plain menu the platform draws itself, Paste highlighted: what
// the native style is looked at beside.
bool SavePlainMenu(const std::string& path) {
  sample::SampleEditor editor(qelvra::cspHighlightNative);
  pl::ShowForm(H(editor.Form()));
  const HMENU plain = sample::PlainCopyOf(editor.Control(), editor.Popup(u"edit"));
  pl::Start({Entry(Step::Kind::MoveToEntry, 0, plain, editor.Position(u"edit.paste")),
             Step{.kind = Step::Kind::Snapshot, .window = H(editor.Form()), .path = path},
             Key(VK_ESCAPE)});
  RECT frame{};
  GetWindowRect(editor.Form(), &frame);
  TrackPopupMenu(plain, TPM_RETURNCMD, frame.left + 40, frame.top + 60, 0, editor.Form(), nullptr);
  const bool ok = Report(pl::Finish());
  DestroyMenu(plain);
  return ok;
}

// Objects of the desktop the scene's code created and did not destroy, as the backend counts them.
bool NothingLeftAlive(const char* scene) {
  int left = 0;
  for (int kind = 0; kind < static_cast<int>(sim::ObjectKind::Count_); ++kind)
    left += sim::LiveCount(static_cast<sim::ObjectKind>(kind));
  if (left != 0) std::fprintf(stderr, "qelvra_demo_win: %s left %d objects alive\n", scene, left);
  return left == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "out/win";
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "qelvra_demo_win: cannot create %s\n", out.string().c_str());
    return 1;
  }
  std::vector<std::string> written;
  bool ok = true;
  for (const sample::DemoStyle& style : sample::kDemoStyles) {
    sim::ResetDesktop();
    ok = SaveStyle(style, out, written) && ok;
    ok = NothingLeftAlive(style.name) && ok;
  }
  sim::ResetDesktop();
  const std::string context = (out / "context-menu.png").string();
  const std::string system = (out / "system-menu.png").string();
  ok = SaveContextAndSystemMenus(context, system) && ok;
  ok = NothingLeftAlive("the context and window menus") && ok;
  written.push_back(context);
  written.push_back(system);
  sim::ResetDesktop();
  const std::string plain = (out / "plain-edit.png").string();
  ok = SavePlainMenu(plain) && ok;
  ok = NothingLeftAlive("the plain menu") && ok;
  written.push_back(plain);
  ok = sample::SaveDemoSheets(out.string()) && ok;
  sim::ResetDesktop();
  std::printf("The sample editor's menus on the real platform:\n");
  for (const std::string& path : written) std::printf("  %s\n", path.c_str());
  return ok ? 0 : 1;
}
