// A host form whose menu was made in the form designer, taken over by a VurIdav control with
// SubClassMenu: the demo pictures it, and the form-menu tests drive it.
//
//   File   New (Ctrl+N), Open..., Print... (hidden), a separator, the recent files (a control
//          array of two), a separator, Exit
//   Edit   Copy (disabled), Word Wrap (checked), Zoom > Zoom In
//   Help   About
#pragma once

#include <memory>

#include "control/vur_idav.h"
#include "sim/control_site.h"
#include "sim/host_form.h"
#include "sim/property_bag.h"
#include "tools/sample_editor.h"

namespace sample {

inline sim::FormDesign DesignedMenuForm() {
  sim::FormDesign design;
  design.name = u"frmNotes";
  design.caption = u"Notes";
  design.rect = RECT{40, 30, 520, 360};
  design.menus = {
      {.name = u"mnuFile",
       .caption = u"&File",
       .tag = u"file menu",
       .children = {{.name = u"mnuNew", .caption = u"&New", .tag = u"new", .shortcut = u"Ctrl+N"},
                    {.name = u"mnuOpen", .caption = u"&Open..."},
                    {.name = u"mnuPrint", .caption = u"&Print...", .visible = false},
                    {.name = u"mnuSep", .caption = u"-"},
                    {.name = u"mnuRecent", .caption = u"&1 notes.txt", .index = 0},
                    {.name = u"mnuRecent", .caption = u"&2 todo.txt", .index = 1},
                    {.name = u"mnuSep2", .caption = u"-"},
                    {.name = u"mnuExit", .caption = u"E&xit"}}},
      {.name = u"mnuEdit",
       .caption = u"&Edit",
       .children = {{.name = u"mnuCopy", .caption = u"&Copy", .enabled = false},
                    {.name = u"mnuWrap", .caption = u"&Word Wrap", .checked = true},
                    {.name = u"mnuZoom",
                     .caption = u"&Zoom",
                     .children = {{.name = u"mnuZoomIn", .caption = u"Zoom &In"}}}}},
      {.name = u"mnuHelp",
       .caption = u"&Help",
       .children = {{.name = u"mnuAbout", .caption = u"&About"}}},
  };
  return design;
}

// A control loaded at run time onto `form` from saved properties: the given highlight style,
// the rest at their defaults.
inline std::unique_ptr<qelvra::VurIdav> LoadControlOn(
    const std::shared_ptr<sim::HostForm>& form, std::shared_ptr<sim::ControlSite>& site,
    Long highlightStyle = qelvra::cspHighlightXP) {
  sim::PropertyBag saved;
  saved.Store(u"HighlightStyle", ole::Variant(highlightStyle));
  return LoadControlOn(form, site, saved);
}

}  // namespace sample
