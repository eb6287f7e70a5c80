// Shared set-up of the container tests: a fresh desktop per test, a check that nothing of the
// desktop outlives the test, a sample form as a form designer makes it, and a readable dump
// of a platform menu.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/app/host_form.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

namespace ole {
// Failure messages show a Variant's type and text rather than its bytes.
inline void PrintTo(const Variant& v, std::ostream* os) {
  *os << "Variant(type " << static_cast<int>(v.Type());
  if (v.IsString() || v.IsNumericType()) *os << ", \"" << ToUtf8(CStr(v)) << "\"";
  *os << ")";
}
}  // namespace ole

class ContainerTest : public qelvra::test::DesktopTest {
 protected:
  void TearDown() override {
    DesktopTest::TearDown();
    testhost::ResetDesktop();
  }

  // File (New, Open Ctrl+O, a separator, Recent(0), Recent(1), Exit), Edit (Copy checked,
  // Paste disabled, Hidden invisible), an invisible Tools with one child, and Help.
  static testhost::FormDesign SampleDesign() {
    testhost::FormDesign d;
    d.name = u"frmMain";
    d.menus = {
        {.name = u"mnuFile",
         .caption = u"&File",
         .tag = u"file tag",
         .children = {{.name = u"mnuNew", .caption = u"&New"},
                      {.name = u"mnuOpen", .caption = u"&Open...", .shortcut = u"Ctrl+O"},
                      {.name = u"mnuSep", .caption = u"-"},
                      {.name = u"mnuRecent", .caption = u"Recent &0", .index = 0},
                      {.name = u"mnuRecent", .caption = u"Recent &1", .index = 1},
                      {.name = u"mnuExit", .caption = u"E&xit"}}},
        {.name = u"mnuEdit",
         .caption = u"&Edit",
         .children = {{.name = u"mnuCopy", .caption = u"&Copy", .checked = true},
                      {.name = u"mnuPaste", .caption = u"&Paste", .enabled = false},
                      {.name = u"mnuHidden", .caption = u"Hidden", .visible = false}}},
        {.name = u"mnuTools",
         .caption = u"&Tools",
         .visible = false,
         .children = {{.name = u"mnuOptions", .caption = u"&Options"}}},
        {.name = u"mnuHelp", .caption = u"&Help"},
    };
    return d;
  }

  static MENUITEMINFO Info(HMENU menu, int position) {
    MENUITEMINFO info;
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    GetMenuItemInfo(menu, position, TRUE, &info);
    return info;
  }

  static std::u16string Text(HMENU menu, int position) {
    char16_t buffer[256] = {};
    GetMenuString(menu, position, buffer, 256, MF_BYPOSITION);
    return buffer;
  }

  // One line per entry, submenus indented: the text (or "---" for a separator), then
  // " [grayed]" (not for a separator) / " [checked]" / " [owner]" as the entry's state and type
  // say.
  static std::vector<std::string> Dump(HMENU menu, int depth = 0) {
    std::vector<std::string> lines;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      const MENUITEMINFO info = Info(menu, i);
      std::string line(static_cast<std::size_t>(depth) * 2, ' ');
      const bool separator = (info.fType & MFT_SEPARATOR) != 0;
      line += separator ? "---" : ole::ToUtf8(Text(menu, i));
      // A separator is never chosen; the platform may keep it grayed (Wine does).
      if (!separator && (info.fState & MFS_GRAYED) == MFS_GRAYED) line += " [grayed]";
      if (info.fState & MFS_CHECKED) line += " [checked]";
      if (info.fType & MFT_OWNERDRAW) line += " [owner]";
      lines.push_back(line);
      if (info.hSubMenu != 0) {
        for (std::string& sub : Dump(info.hSubMenu, depth + 1)) lines.push_back(std::move(sub));
      }
    }
    return lines;
  }

  template <typename F>
  static Long ErrorOf(F&& call) {
    try {
      call();
    } catch (const ole::AutomationError& e) {
      return e.Number();
    }
    return 0;
  }
};
