// The main job, for now: builds a sample form with a menu bar through the platform's menu
// functions and prints the menu tree as the platform holds it. Pictures of the menus come
// once the menu loop and the control can draw them.
#include <cstdio>
#include <filesystem>
#include <string>

#include <unicode/unistr.h>

#include "platform/win_menu.h"
#include "platform/win_window.h"
#include "sim/desktop.h"

namespace {

std::string Utf8(const std::u16string& text) {
  std::string out;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
  return out;
}

// Tabs separate a caption from its shortcut; shown as "  [Ctrl+O]" to keep one line each.
std::string Caption(const std::u16string& text) {
  const std::size_t tab = text.find(u'\t');
  if (tab == std::u16string::npos) return Utf8(text);
  return Utf8(text.substr(0, tab)) + "  [" + Utf8(text.substr(tab + 1)) + "]";
}

void PrintMenu(HMENU menu, int depth) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char16_t buffer[128] = {};
    MENUITEMINFO info{.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM,
                      .fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA,
                      .dwTypeData = buffer,
                      .cch = 127};
    if (!GetMenuItemInfo(menu, i, TRUE, &info)) continue;
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    if (info.fType & MFT_SEPARATOR) {
      line += "--------";
    } else {
      line += Caption(std::u16string(buffer, info.cch));
    }
    if (info.hSubMenu != 0) {
      line += "  (submenu)";
    } else if (!(info.fType & MFT_SEPARATOR)) {
      line += "  id " + std::to_string(info.wID);
    }
    if (info.fState & MFS_CHECKED) line += "  checked";
    if (info.fState & MF_GRAYED) line += "  grayed";
    std::printf("%s\n", line.c_str());
    if (info.hSubMenu != 0) PrintMenu(info.hSubMenu, depth + 1);
  }
}

void Add(HMENU menu, Long id, const char16_t* text, UINT flags = MF_STRING) {
  AppendMenu(menu, flags, id, MenuText(text));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
  }
  sim::ResetDesktop();
  const HWND form = sim::CreateWindow({.title = u"Sample form", .menuBar = true});
  const HMENU bar = GetMenu(form);

  const HMENU file = CreatePopupMenu();
  Add(file, 101, u"&New\tCtrl+N");
  Add(file, 102, u"&Open...\tCtrl+O");
  Add(file, 103, u"&Save\tCtrl+S");
  const HMENU recent = CreatePopupMenu();
  Add(recent, 111, u"&1 Report.txt");
  Add(recent, 112, u"&2 Ελληνικά.txt");
  Add(recent, 113, u"&3 中文.txt");
  AppendMenu(file, MF_POPUP, recent, MenuText(u"&Recent Files"));
  AppendMenu(file, MF_SEPARATOR, 0, 0);
  Add(file, 104, u"E&xit");

  const HMENU edit = CreatePopupMenu();
  Add(edit, 201, u"&Undo\tCtrl+Z", MF_STRING | MF_GRAYED);
  AppendMenu(edit, MF_SEPARATOR, 0, 0);
  Add(edit, 202, u"Cu&t\tCtrl+X");
  Add(edit, 203, u"&Copy\tCtrl+C");
  Add(edit, 204, u"&Paste\tCtrl+V");
  Add(edit, 205, u"&Word Wrap", MF_STRING | MF_CHECKED);

  const HMENU help = CreatePopupMenu();
  Add(help, 301, u"&Contents\tF1");
  Add(help, 302, u"&About Sample...");

  AppendMenu(bar, MF_POPUP, file, MenuText(u"&File"));
  AppendMenu(bar, MF_POPUP, edit, MenuText(u"&Edit"));
  AppendMenu(bar, MF_POPUP, help, MenuText(u"&Help"));
  DrawMenuBar(form);

  std::printf("Menu bar of \"Sample form\":\n");
  PrintMenu(bar, 1);
  std::printf("System menu:\n");
  PrintMenu(GetSystemMenu(form, FALSE), 1);

  sim::DestroyWindow(form);
  const int left = sim::LiveCount(sim::ObjectKind::Window) + sim::LiveCount(sim::ObjectKind::Menu);
  if (left != 0) {
    std::fprintf(stderr, "qelvra_demo: %d objects of the desktop left alive\n", left);
    return 1;
  }
  return 0;
}
