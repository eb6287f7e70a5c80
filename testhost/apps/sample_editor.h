// The sample application the demo pictures and the end-to-end tests drive: a small text
// editor whose form gets its menus from a VurIdav control loaded at run time from saved
// properties, with every entry added through AddItem.
//
//   File   New, Open... (default), Save, Save As..., Recent Files > four files, Print..., Exit
//   Edit   Undo, Redo (disabled), Cut, Copy (disabled: nothing selected), Paste, Delete,
//          Find..., Replace..., Select All
//   View   Toolbar and Status Bar (checked), Word Wrap, Zoom > In, Out, Restore; then, in a
//          second column behind a dividing line, the themes (Light checked)
//   Help   Contents, About Sample Editor...
//
// Icons come from the stand-in's demo image list; shortcuts are the editor's usual ones.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_gdi.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/app/property_bag.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/desktop.h"

namespace sample {

// The form as the designer left it: no menus of its own but one hidden one, so the form has a
// menu bar for the control's items.
inline testhost::FormDesign EditorFormDesign() {
  testhost::FormDesign design;
  design.name = u"frmEditor";
  design.caption = u"notes.txt - Sample Editor";
  design.rect = RECT{40, 30, 600, 420};
  design.menus = {{.name = u"mnuPlaceholder", .caption = u"Placeholder", .visible = false}};
  return design;
}

// What the form file holds for the control: the style, the image list's tick as the mark of
// checked entries, and for the standard style (a dark bar behind the selected entry) white
// text on it; the rest at their defaults.
inline void StoreEditorProperties(testhost::PropertyBag& bag, Long highlightStyle) {
  bag.Store(u"HighlightStyle", ole::Variant(highlightStyle));
  bag.Store(u"TickIconIndex", ole::Variant(static_cast<Long>(testhost::kIconTick)));
  if (highlightStyle == qelvra::cspHighlightStandard) {
    bag.Store(u"HForeColor", ole::Variant(static_cast<Long>(RGB(255, 255, 255))));
  }
}

// Adds the editor's menus. Keys name the items ("file", "file.open", ...).
inline void AddEditorMenus(qelvra::VurIdav& menu) {
  const auto add = [&menu](const char16_t* caption, const char16_t* key, Long parent,
                           Long icon = -1, bool checked = false, bool enabled = true,
                           const char16_t* help = u"") {
    return menu.AddItem(caption, key, help, 0, parent, icon, checked, enabled);
  };

  const Long file = add(u"&File", u"file", 0);
  add(u"&New\tCtrl+N", u"file.new", file, -1, false, true, u"Start a new document");
  add(u"&Open...\tCtrl+O", u"file.open", file, testhost::kIconOpen, false, true,
      u"Open an existing document");
  add(u"&Save\tCtrl+S", u"file.save", file, testhost::kIconSave, false, true, u"Save the document");
  add(u"Save &As...", u"file.saveas", file);
  add(u"-", u"file.sep1", file);
  const Long recent = add(u"Recent &Files", u"file.recent", file);
  add(u"&1 notes.txt", u"file.recent.1", recent);
  add(u"&2 Ελληνικά.txt", u"file.recent.2", recent);
  add(u"&3 會議記錄.txt", u"file.recent.3", recent);
  add(u"&4 Résumé – draft.txt", u"file.recent.4", recent);
  add(u"-", u"file.sep2", file);
  add(u"&Print...\tCtrl+P", u"file.print", file, testhost::kIconPrint);
  add(u"-", u"file.sep3", file);
  add(u"E&xit\tAlt+F4", u"file.exit", file);
  menu.SetMenuDefault(ole::Variant(u"file.open"), true);

  const Long edit = add(u"&Edit", u"edit", 0);
  add(u"&Undo\tCtrl+Z", u"edit.undo", edit);
  add(u"&Redo\tCtrl+Y", u"edit.redo", edit, -1, false, false);
  add(u"-", u"edit.sep1", edit);
  add(u"Cu&t\tCtrl+X", u"edit.cut", edit, testhost::kIconCut, false, false);
  add(u"&Copy\tCtrl+C", u"edit.copy", edit, testhost::kIconCopy, false, false);
  add(u"&Paste\tCtrl+V", u"edit.paste", edit, testhost::kIconPaste);
  add(u"&Delete\tDel", u"edit.delete", edit, -1, false, false);
  add(u"-", u"edit.sep2", edit);
  add(u"&Find...\tCtrl+F", u"edit.find", edit, testhost::kIconFind);
  add(u"R&eplace...\tCtrl+H", u"edit.replace", edit);
  add(u"-", u"edit.sep3", edit);
  add(u"Select &All\tCtrl+A", u"edit.selectall", edit);

  const Long view = add(u"&View", u"view", 0);
  add(u"&Toolbar", u"view.toolbar", view, -1, true);
  add(u"&Status Bar", u"view.statusbar", view, -1, true);
  add(u"&Word Wrap", u"view.wordwrap", view);
  add(u"-", u"view.sep1", view);
  const Long zoom = add(u"&Zoom", u"view.zoom", view);
  add(u"Zoom &In\tCtrl++", u"view.zoom.in", zoom);
  add(u"Zoom &Out\tCtrl+-", u"view.zoom.out", zoom);
  add(u"&Restore Default Zoom\tCtrl+0", u"view.zoom.restore", zoom);
  // A second column behind a dividing line.
  add(u"|&Light Theme", u"view.light", view, -1, true);
  add(u"&Dark Theme", u"view.dark", view);
  add(u"&High Contrast", u"view.contrast", view);

  const Long help = add(u"&Help", u"help", 0);
  add(u"&Contents\tF1", u"help.contents", help);
  add(u"-", u"help.sep1", help);
  add(u"&About Sample Editor...", u"help.about", help);
}

// A control loaded at run time onto `form` from `saved`, as the container loads one the form
// designer placed: a site of its own on the form (kept in `site`), then the saved properties.
inline std::unique_ptr<qelvra::VurIdav> LoadControlOn(
    const std::shared_ptr<testhost::HostForm>& form, std::shared_ptr<testhost::ControlSite>& site,
    testhost::PropertyBag& saved) {
  site = std::make_shared<testhost::ControlSite>();
  site->SetUserMode(true);
  site->SetParent(form);
  auto control = std::make_unique<qelvra::VurIdav>();
  control->SetSite(site);
  control->UserControl_ReadProperties(saved);
  return control;
}

// The running editor: its form, the control's site on it, the saved properties the control
// is loaded from, and the image list the icons come from (the host's: it outlives the
// control and is destroyed here, after it).
class SampleEditor {
 public:
  explicit SampleEditor(Long highlightStyle) {
    form_ = testhost::HostForm::Create(EditorFormDesign());
    StoreEditorProperties(saved_, highlightStyle);
    images_ = testhost::MakeDemoImageList();
    for (int kind = 0; kind < kKinds; ++kind) {
      aliveBefore_[kind] = testhost::LiveCount(static_cast<testhost::ObjectKind>(kind));
    }

    control_ = LoadControlOn(form_, site_, saved_);
    control_->SetImageList(ole::Variant(static_cast<Long>(images_)));
    AddEditorMenus(*control_);
    DrawMenuBar(form_->hwnd());
  }
  ~SampleEditor() {
    Terminate();
    control_.reset();
    ImageList_Destroy(images_);
  }
  SampleEditor(const SampleEditor&) = delete;
  SampleEditor& operator=(const SampleEditor&) = delete;

  qelvra::VurIdav& Control() { return *control_; }
  // The container's last event for the control; the form stays.
  void Terminate() {
    if (control_) control_->UserControl_Terminate();
  }
  // How many objects of the kind were alive just before the control was created.
  int AliveBeforeControl(testhost::ObjectKind kind) const {
    return aliveBefore_[static_cast<int>(kind)];
  }
  HWND Form() const { return form_->hwnd(); }
  // The form as the host's code reaches it, late-bound (hwnd, ScaleMode, ScaleX, ...).
  const std::shared_ptr<testhost::HostForm>& FormObject() const { return form_; }
  HMENU Bar() const { return GetMenu(form_->hwnd()); }
  // The popup an item opens (its lMenuId once it has children).
  HMENU Popup(const char16_t* key) const { return control_->IDForIndex(ole::Variant(key)); }
  Long Row(const char16_t* key) const { return control_->MenuIndex(ole::Variant(key)); }
  // The item's 0-based position in its menu, for scripted input.
  int Position(const char16_t* key) const {
    const auto& row = Internals(*control_).Model().m_tItems(Row(key));
    return Internals(*control_).Model().ItemPositionInMenu(row.hOwnerMenu, Row(key)) - 1;
  }

 private:
  std::shared_ptr<testhost::HostForm> form_;
  std::shared_ptr<testhost::ControlSite> site_;
  testhost::PropertyBag saved_;
  HIMAGELIST images_ = 0;
  std::unique_ptr<qelvra::VurIdav> control_;
  static constexpr int kKinds = static_cast<int>(testhost::ObjectKind::Count_);
  std::array<int, kKinds> aliveBefore_{};
};

}  // namespace sample
