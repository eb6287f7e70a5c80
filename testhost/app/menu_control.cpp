/*
 * Keeps a menu control's stored properties and its entry in a platform menu in step. Late-bound
 * property writes and C++ callers go through the same setters, which store the new value and then
 * look the entry up afresh by EntryPosition to change it in place. While the control has no entry,
 * the value is only remembered, and InsertEntry builds the entry from it later. inMenu_ ties this
 * together: InsertEntry sets it, RemoveEntry clears it and the lookup gives up without it.
 * HostForm fills in form_ and parent_ after construction and clears them when the control is
 * detached.
 */
#include "testhost/app/menu_control.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/app/host_form.h"

namespace testhost {

MenuControl::MenuControl(std::u16string name, std::optional<Integer> index)
    : DispatchObject(u"Menu"), name_(std::move(name)), index_(index) {
  DefineMembers();
}

void MenuControl::DefineMembers() {
  using ole::Variant;
  DefineProperty(u"Name", [this](auto) { return Variant(name_); });
  DefineProperty(u"Index", [this](auto) -> Variant {
    // Tests for the absence of an index, so element 0 of a control array still reports 0.
    if (!index_) ole::Raise(ole::kErrObjectNotAnArray);
    return Variant(*index_);
  });
  DefineProperty(
      u"Caption", [this](auto) { return Variant(caption_); },
      [this](auto, const Variant& v) { SetCaption(ole::CStr(v)); });
  DefineProperty(
      u"Tag", [this](auto) { return Variant(tag_); },
      [this](auto, const Variant& v) { SetTag(ole::CStr(v)); });
  DefineProperty(
      u"Visible", [this](auto) { return Variant(visible_); },
      [this](auto, const Variant& v) { SetVisible(ole::CBool(v)); });
  DefineProperty(
      u"Enabled", [this](auto) { return Variant(enabled_); },
      [this](auto, const Variant& v) { SetEnabled(ole::CBool(v)); });
  DefineProperty(
      u"Checked", [this](auto) { return Variant(checked_); },
      [this](auto, const Variant& v) { SetChecked(ole::CBool(v)); });
  DefineProperty(
      u"Shortcut", [this](auto) { return Variant(shortcut_); },
      [this](auto, const Variant& v) { SetShortcut(ole::CStr(v)); });
  DefineProperty(u"Parent", [this](auto) -> Variant {
    // A caller's reference can outlive the form, whose destructor clears form_.
    if (form_ == nullptr) ole::Raise(ole::kErrObjectVariableNotSet);
    return Variant(form_->shared_from_this());
  });
}

std::u16string MenuControl::DisplayName() const {
  if (!index_) return name_;
  const std::string n = std::to_string(*index_);
  return name_ + u"(" + std::u16string(n.begin(), n.end()) + u")";
}

// An MDI child's top-level entries live in the child's own bar, so they can be edited while
// another bar shows on the frame.
HMENU MenuControl::ContainerMenu() const {
  if (parent_ != nullptr) return parent_->subMenu_;
  return form_ != nullptr ? form_->OwnMenuBar() : 0;
}

UINT MenuControl::EntryFlags() const {
  UINT flags = IsSeparator() ? MF_SEPARATOR : MF_STRING;
  // With MF_POPUP, InsertMenu reads its ID argument as the submenu's handle.
  if (subMenu_ != 0) flags |= MF_POPUP;
  // Both bits, so the entry's state reads as MFS_GRAYED (3) like a disabled form menu's.
  if (!enabled_) flags |= MF_GRAYED | MF_DISABLED;
  if (checked_) flags |= MF_CHECKED;
  return flags;
}

std::u16string MenuControl::EntryText() const {
  if (IsSeparator()) return {};
  // Caption "Open" with shortcut "Ctrl+O" gives "Open", a TAB, then "Ctrl+O"; the menu shows what
  // follows the TAB in a column of its own.
  return shortcut_.empty() ? caption_ : caption_ + u"\t" + shortcut_;
}

// Found by its ID (or submenu) rather than by counting siblings, so entries that other code
// put into the same menu do not confuse the lookup.
int MenuControl::EntryPosition() const {
  if (!inMenu_) return -1;
  const HMENU menu = ContainerMenu();
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFO info;
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!::GetMenuItemInfo(menu, i, TRUE, &info)) continue;
    if (subMenu_ != 0 ? info.hSubMenu == subMenu_ : (info.hSubMenu == 0 && info.wID == id_)) {
      return i;
    }
  }
  return -1;
}

void MenuControl::InsertEntry() {
  const HMENU menu = ContainerMenu();
  // A nonzero menu without a parent means form_ is set, which the sibling lookup relies on.
  if (menu == 0 || inMenu_) return;
  const std::vector<MenuControl*>& siblings =
      parent_ != nullptr ? parent_->children_ : form_->topLevel_;
  // The entry goes right after the nearest earlier sibling that has one. With siblings A at
  // position 0, B hidden and this one third, A gives 1, B's -1 changes nothing, and the entry goes
  // in at 1.
  int position = 0;
  for (const MenuControl* sibling : siblings) {
    if (sibling == this) break;
    const int p = sibling->EntryPosition();
    if (p >= 0) position = p + 1;
  }
  const std::u16string text = EntryText();
  if (::InsertMenu(menu, position, EntryFlags() | MF_BYPOSITION, EntryId(),
                   MenuText(text.c_str()))) {
    inMenu_ = true;
  }
}

// RemoveMenu, not DeleteMenu: the submenu stays with the control for when it shows again.
void MenuControl::RemoveEntry() {
  // Looked up before inMenu_ is cleared, since EntryPosition returns -1 without it.
  const int position = EntryPosition();
  if (position >= 0) ::RemoveMenu(ContainerMenu(), position, MF_BYPOSITION);
  inMenu_ = false;
}

void MenuControl::RedrawBarIfTopLevel() const {
  if (parent_ == nullptr && form_ != nullptr) ::DrawMenuBar(form_->hwnd());
}

void MenuControl::SetCaption(std::u16string caption) {
  // Must be read before caption_ changes, because the caption decides whether the entry is a
  // separator.
  const bool wasSeparator = IsSeparator();
  caption_ = std::move(caption);
  const int position = EntryPosition();
  if (position < 0) return;
  const HMENU menu = ContainerMenu();
  MENUITEMINFO info;
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  if (wasSeparator != IsSeparator()) {
    // The current type is read first so that flipping the separator bit keeps its other bits.
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfo(menu, position, TRUE, &info);
    info.fType = IsSeparator() ? (info.fType | MFT_SEPARATOR) : (info.fType & ~MFT_SEPARATOR);
    ::SetMenuItemInfo(menu, position, TRUE, &info);
  }
  // Only the text: an entry that other code made owner-drawn stays owner-drawn.
  std::u16string text = EntryText();
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  info.cch = static_cast<UINT>(text.size());
  ::SetMenuItemInfo(menu, position, TRUE, &info);
  RedrawBarIfTopLevel();
}

void MenuControl::SetShortcut(std::u16string shortcut) {
  shortcut_ = std::move(shortcut);
  // The entry's text holds caption and shortcut together, so setting the same caption again
  // rebuilds it.
  SetCaption(caption_);
}

void MenuControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (form_ == nullptr) return;
  if (visible) {
    // Under a hidden parent this still works: the parent keeps its submenu while it has no entry
    // itself.
    InsertEntry();
  } else {
    RemoveEntry();
  }
  RedrawBarIfTopLevel();
}

void MenuControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  const int position = EntryPosition();
  if (position < 0) return;
  ::EnableMenuItem(ContainerMenu(), position,
                   MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  RedrawBarIfTopLevel();
}

void MenuControl::SetChecked(bool checked) {
  checked_ = checked;
  const int position = EntryPosition();
  if (position < 0) return;
  ::CheckMenuItem(ContainerMenu(), position, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace testhost
