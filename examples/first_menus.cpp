// A first program with the control on the stand-in desktop: a window, the host kit on it, a
// File menu with icons, shortcuts and a submenu in the XP highlight style, a picture of it
// open, the Edit menu as a context menu, and Click from both.   first_menus [picture.png]
#include <cstdio>
#include <string>

#include <qelvra10/host/menu_host.h>
#include <qelvra10/platform/win_gdi.h>
#include <qelvra10/platform/win_menu.h>
#include <testhost/assets/demo_icons.h>
#include <testhost/desktop/desktop.h>
#include <testhost/user/input_script.h>

int main(int argc, char** argv) {
  const std::string picture = argc > 1 ? argv[1] : "first-menus.png";
  testhost::WindowOptions window;
  window.title = u"First menus";
  window.rect = RECT{0, 0, 360, 200};
  const HWND hwnd = testhost::CreateTestWindow(window);    // no menu bar: the host gives it one
  const HIMAGELIST icons = testhost::MakeDemoImageList();  // the program's; it outlives the host
  std::int32_t chosen = 0, clicks = 0;
  {
    // The standard style is black on the system highlight; XP with white-on-blue stays readable.
    qelvra::MenuHost menu(hwnd, {{"HighlightStyle", 2}, {"TickIconIndex", testhost::kIconTick}});
    menu.SetImageList(icons);
    menu.OnClick([&](std::int32_t&) { ++clicks; });
    const auto file = menu.AddItem("&File", "file");
    menu.AddItem("&Open...\tCtrl+O", "open", "Open a document", 0, file, testhost::kIconOpen);
    menu.AddItem("&Save\tCtrl+S", "save", "Save the document", 0, file, testhost::kIconSave);
    const auto recent = menu.AddItem("Recent &Files", "recent", "", 0, file);
    menu.AddItem("&1 notes.txt", "recent.1", "", 0, recent);
    menu.AddItem("-", "sep", "", 0, file);
    menu.AddItem("E&xit", "exit", "", 0, file);
    const auto edit = menu.AddItem("&Edit", "edit");
    menu.AddItem("Cu&t\tCtrl+X", "cut", "", 0, edit, testhost::kIconCut);
    const auto paste = menu.AddItem("&Paste\tCtrl+V", "paste", "", 0, edit, testhost::kIconPaste);
    menu.DrawMenuBar();

    // File > Recent Files opened as a user would, pictured, then closed again.
    testhost::Script()
        .ClickEntry(GetMenu(hwnd), 0)
        .MoveToEntry(menu.IDForIndex("file"), 2)
        .Snapshot(picture, hwnd)
        .Escape()
        .Escape()
        .Escape();
    testhost::PlayScript(hwnd);
    // The Edit menu as a context menu at (80, 60) in the window; the user picks Paste.
    testhost::Script().MoveToEntry(menu.IDForIndex("edit"), 1).Click();
    chosen = menu.ShowPopupMenu("edit", 80, 60);
    if (chosen != paste) chosen = -chosen;
  }  // the host goes: items, popups, hook and GDI objects with it
  ImageList_Destroy(icons);
  testhost::DestroyWindow(hwnd);
  std::printf("wrote %s; the context menu chose row %d\n", picture.c_str(), chosen);
  return testhost::ScriptProblems().empty() && chosen > 0 && clicks == 1 ? 0 : 1;
}
