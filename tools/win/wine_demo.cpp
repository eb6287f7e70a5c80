// The sample editor's menus on the real platform, pictured as PNG files: its File and Edit
// menus opened from the bar in the three highlight styles, the Edit menu as a context menu
// shown by ShowPopupMenu, and the window menu with the host's own entries. The real window,
// the real menu loop and the real owner-draw messages; tools/demo-windows.sh runs it under
// Wine.
#include <cstdio>
#include <string>

#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/testhost/apps/sample_editor.h"
#include "qelvra10/testhost/host/desktop.h"
#include "tools/win/wine_demo_system.h"

namespace {

struct Style {
  const char* name;
  Long value;
};
constexpr Style kStyles[] = {{"standard", qelvra::cspHighlightStandard},
                             {"button", qelvra::cspHighlightButton},
                             {"xp", qelvra::cspHighlightXP}};

std::u16string Path(const std::string& out, const std::string& name) {
  return ole::FromUtf8(out + "\\" + name + ".png");
}

bool Shot(const std::u16string& path, HWND form, char16_t mnemonic) {
  qelvra::demosys::ArmSnapshot(path.c_str(), form);
  qelvra::demosys::OpenMenuByKey(form, mnemonic);
  const bool ok = qelvra::demosys::SnapshotTaken();
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", ole::ToUtf8(path).c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : ".";
  bool ok = true;
  for (const Style& style : kStyles) {
    sim::ResetDesktop();
    sample::SampleEditor editor(style.value);
    qelvra::demosys::ShowForm(editor.Form());
    ok &= Shot(Path(out, std::string("win-") + style.name + "-file"), editor.Form(), u'f');
    ok &= Shot(Path(out, std::string("win-") + style.name + "-edit"), editor.Form(), u'e');
  }

  sim::ResetDesktop();
  {
    sample::SampleEditor editor(qelvra::cspHighlightXP);
    qelvra::demosys::ShowForm(editor.Form());
    qelvra::VurIdav& control = editor.Control();
    const std::u16string context = Path(out, "win-context-menu");
    qelvra::demosys::ArmSnapshot(context.c_str(), editor.Form());
    control.ShowPopupMenu(editor.FormObject(), ole::Variant(u"edit"), 3000, 1500);
    const bool shown = qelvra::demosys::SnapshotTaken();
    std::printf("%s %s\n", shown ? "wrote" : "FAILED", ole::ToUtf8(context).c_str());
    ok &= shown;

    control.SystemMenuAppendItem(u"-");
    control.SystemMenuAppendItem(u"Always on &Top");
    control.SystemMenuAppendItem(u"&Word Count...\tCtrl+Shift+W");
    ok &= Shot(Path(out, "win-system-menu"), editor.Form(), u' ');
  }
  sim::ResetDesktop();
  return ok ? 0 : 1;
}
