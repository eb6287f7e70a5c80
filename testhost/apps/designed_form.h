// Host forms whose menus were made in the form designer, taken over by a VurIdav control with
// SubClassMenu: the demo pictures them, and the form-menu tests drive the first.
//
//   File   New (Ctrl+N), Open..., Print... (hidden), a separator, the recent files (a control
//          array of two), a separator, Exit
//   Edit   Copy (disabled), Word Wrap (checked), Zoom > Zoom In
//   Help   About
#pragma once

#include <memory>

#include "qelvra10/control/vur_idav.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/app/property_bag.h"
#include "testhost/apps/sample_editor.h"

namespace sample {

inline testhost::FormDesign DesignedMenuForm() {
  testhost::FormDesign design;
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

// An MDI frame with a designed menu, and a child of it with a menu of its own, which takes
// over the frame's menu bar while the child is active.
//
//   frame   File   New Report (Ctrl+N), Open... (Ctrl+O), a separator, Exit
//           Window Cascade, Tile
//   child   File   Save (Ctrl+S), Print... (Ctrl+P), Close
//           Edit   Undo (Ctrl+Z), a separator, Cut (Ctrl+X), Copy (Ctrl+C), Paste (Ctrl+V)
//           Window Cascade, Tile
inline testhost::FormDesign MDIFrameForm() {
  return {
      .name = u"frmMain",
      .caption = u"Reports",
      .rect = RECT{40, 30, 560, 380},
      .mdiFrame = true,
      .menus = {{.name = u"mnuFile",
                 .caption = u"&File",
                 .children = {{.name = u"mnuNew", .caption = u"&New Report", .shortcut = u"Ctrl+N"},
                              {.name = u"mnuOpen", .caption = u"&Open...", .shortcut = u"Ctrl+O"},
                              {.name = u"mnuSep", .caption = u"-"},
                              {.name = u"mnuExit", .caption = u"E&xit"}}},
                {.name = u"mnuWindow",
                 .caption = u"&Window",
                 .children = {{.name = u"mnuCascade", .caption = u"&Cascade"},
                              {.name = u"mnuTile", .caption = u"&Tile"}}}}};
}

inline testhost::FormDesign MDIReportForm() {
  return {
      .name = u"frmReport",
      .caption = u"March report",
      .rect = RECT{40, 40, 320, 230},
      .menus = {
          {.name = u"mnuRepFile",
           .caption = u"&File",
           .children = {{.name = u"mnuRepSave", .caption = u"&Save", .shortcut = u"Ctrl+S"},
                        {.name = u"mnuRepPrint", .caption = u"&Print...", .shortcut = u"Ctrl+P"},
                        {.name = u"mnuRepClose", .caption = u"&Close"}}},
          {.name = u"mnuRepEdit",
           .caption = u"&Edit",
           .children = {{.name = u"mnuUndo", .caption = u"&Undo", .shortcut = u"Ctrl+Z"},
                        {.name = u"mnuEditSep", .caption = u"-"},
                        {.name = u"mnuCut", .caption = u"Cu&t", .shortcut = u"Ctrl+X"},
                        {.name = u"mnuCopy", .caption = u"&Copy", .shortcut = u"Ctrl+C"},
                        {.name = u"mnuPaste", .caption = u"&Paste", .shortcut = u"Ctrl+V"}}},
          {.name = u"mnuRepWindow",
           .caption = u"&Window",
           .children = {{.name = u"mnuRepCascade", .caption = u"&Cascade"},
                        {.name = u"mnuRepTile", .caption = u"&Tile"}}}}};
}

// A control loaded at run time onto `form` from saved properties: the given highlight style,
// the rest at their defaults.
inline std::unique_ptr<qelvra::VurIdav> LoadControlOn(
    const std::shared_ptr<testhost::HostForm>& form, std::shared_ptr<testhost::ControlSite>& site,
    Long highlightStyle = qelvra::cspHighlightXP) {
  testhost::PropertyBag saved;
  saved.Store(u"HighlightStyle", ole::Variant(highlightStyle));
  return LoadControlOn(form, site, saved);
}

}  // namespace sample
