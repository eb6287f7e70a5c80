// A menu control of a host form, as a form designer makes it: one control per menu entry, with
// its name, caption, control-array index, tag, visibility, enabled and checked state, shortcut
// text and child controls. Setting a property at run time updates the control's platform
// entry, as the host does; an invisible control has no entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/types.h"

namespace testhost {

class HostForm;

class MenuControl : public ole::DispatchObject {
 public:
  // Late-bound members: Name, Index (raises 343 "Object not an array" outside a control array),
  // Caption, Tag, Visible, Enabled, Checked, Shortcut, Parent (the form). TypeName "Menu".
  MenuControl(std::u16string name, std::optional<Integer> index);

  const std::u16string& Name() const { return name_; }
  std::optional<Integer> Index() const { return index_; }
  const std::u16string& Caption() const { return caption_; }
  const std::u16string& Tag() const { return tag_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  bool Checked() const { return checked_; }
  const std::u16string& Shortcut() const { return shortcut_; }
  // "mnuFile", or "mnuRecent(1)" for an element of a control array.
  std::u16string DisplayName() const;

  void SetCaption(std::u16string caption);
  void SetTag(std::u16string tag) { tag_ = std::move(tag); }
  void SetVisible(bool visible);
  void SetEnabled(bool enabled);
  void SetChecked(bool checked);
  void SetShortcut(std::u16string shortcut);

  // The platform side. A control with children opens a submenu, whose handle is also the ID of
  // its entry; any other control has a command ID of its own.
  Long CommandId() const { return id_; }
  HMENU SubMenu() const { return subMenu_; }
  Long EntryId() const { return subMenu_ != 0 ? subMenu_ : id_; }
  // The menu that holds (or would hold) the entry: the parent's submenu, or the form's bar.
  HMENU ContainerMenu() const;
  bool HasEntry() const { return inMenu_; }
  // The entry's 0-based position in ContainerMenu(), -1 when it has none there now.
  int EntryPosition() const;

  MenuControl* ParentMenu() const { return parent_; }
  const std::vector<MenuControl*>& Children() const { return children_; }
  // Whether the control was made at run time by Load (and so may be unloaded).
  bool LoadedAtRunTime() const { return loadedAtRunTime_; }

 private:
  friend class HostForm;

  bool IsSeparator() const { return caption_ == u"-"; }
  UINT EntryFlags() const;
  std::u16string EntryText() const;
  // Puts the entry into the container menu after the nearest sibling before it that has one.
  void InsertEntry();
  void RemoveEntry();
  void RedrawBarIfTopLevel() const;
  void DefineMembers();

  HostForm* form_ = nullptr;  // cleared when the form goes, so a kept reference stays harmless
  std::u16string name_;
  std::optional<Integer> index_;
  std::u16string caption_;
  std::u16string tag_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  std::u16string shortcut_;
  Long id_ = 0;
  HMENU subMenu_ = 0;
  bool inMenu_ = false;
  bool loadedAtRunTime_ = false;
  MenuControl* parent_ = nullptr;
  std::vector<MenuControl*> children_;  // in menu order
};

}  // namespace testhost
