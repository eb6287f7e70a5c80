// A first program with the control: a form with a menu bar, a File menu with icons, shortcuts
// and a submenu, in the XP highlight style; a picture of it open, the Edit menu shown as a
// context menu, and a clean end.   first_menus [picture.png]
#include <cstdio>
#include <memory>
#include <string>

#include <qelvra10/control/vur_idav.h>
#include <testhost/assets/demo_icons.h>
#include <testhost/host/control_site.h>
#include <testhost/host/host_form.h>
#include <testhost/host/input_script.h>
#include <testhost/host/property_bag.h>

struct Events : qelvra::VurIdavEvents {
  Long clicked = 0;
  void Click(Long& row) override { clicked = row; }
};

int main(int argc, char** argv) {
  const std::string picture = argc > 1 ? argv[1] : "first-menus.png";
  // The form MUST have a menu bar: on a form without one the control's top-level items get
  // rows but no entries. A hidden placeholder menu gives it one.
  auto form = sim::HostForm::Create(
      {.caption = u"First menus",
       .rect = RECT{0, 0, 360, 200},
       .menus = {{.name = u"mnuBar", .caption = u"Placeholder", .visible = false}}});
  auto site = std::make_shared<sim::ControlSite>();
  site->SetUserMode(true);  // run time: the control takes the form's window
  site->SetParent(form);
  sim::PropertyBag saved;
  saved.Store(u"HighlightStyle", ole::Variant(static_cast<Long>(qelvra::cspHighlightXP)));
  const HIMAGELIST icons = sim::MakeDemoImageList();  // the host's; it outlives the control
  Long chosen = 0, paste = 0;
  Events events;
  {
    qelvra::VurIdav menu;
    menu.SetSite(site);
    menu.UserControl_ReadProperties(saved);
    menu.SetImageList(ole::Variant(static_cast<Long>(icons)));
    menu.SetEventSink(&events);
    const Long file = menu.AddItem(u"&File", u"file");
    menu.AddItem(u"&Open...\tCtrl+O", u"open", u"Open a document", 0, file, sim::kIconOpen);
    menu.AddItem(u"&Save\tCtrl+S", u"save", u"Save the document", 0, file, sim::kIconSave);
    const Long recent = menu.AddItem(u"Recent &Files", u"recent", u"", 0, file);
    menu.AddItem(u"&1 notes.txt", u"recent.1", u"", 0, recent);
    menu.AddItem(u"-", u"sep", u"", 0, file);
    menu.AddItem(u"E&xit", u"exit", u"", 0, file);
    const Long edit = menu.AddItem(u"&Edit", u"edit");
    menu.AddItem(u"Cu&t\tCtrl+X", u"cut", u"", 0, edit, sim::kIconCut);
    paste = menu.AddItem(u"&Paste\tCtrl+V", u"paste", u"", 0, edit, sim::kIconPaste);
    DrawMenuBar(form->hwnd());

    // File > Recent Files opened as a user would, pictured, then closed again.
    sim::Script()
        .ClickEntry(GetMenu(form->hwnd()), 0)
        .MoveToEntry(menu.IDForIndex(ole::Variant(u"file")), 2)
        .Snapshot(picture, form->hwnd())
        .Escape()
        .Escape()
        .Escape();
    sim::PlayScript(form->hwnd());
    // The Edit menu as a context menu at (1200, 900) twips in the form; the user picks Paste.
    sim::Script().MoveToEntry(menu.IDForIndex(ole::Variant(u"edit")), 1).Click();
    chosen = menu.ShowPopupMenu(form, ole::Variant(u"edit"), 1200, 900);

    menu.SetEventSink(nullptr);
    menu.UserControl_Terminate();  // items, popups, hook and GDI objects go here
  }
  ImageList_Destroy(icons);
  std::printf("wrote %s; the context menu chose row %d\n", picture.c_str(), chosen);
  return sim::ScriptProblems().empty() && chosen == paste && events.clicked == paste ? 0 : 1;
}
