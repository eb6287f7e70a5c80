// A host form: a top-level window whose menu bar is built from the form's menu
// controls, as the host builds it when it loads a form, with the form's late-bound members
// (hwnd, Controls, ScaleMode, ScaleX, ScaleY, the menu controls by name). A form can be an MDI
// frame, with an MDI client as its first child window, and can have MDI child forms whose
// menus take over the frame's menu bar while they are active.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/types.h"
#include "testhost/app/menu_control.h"

namespace testhost {

// One menu control as the menu editor lists it.
struct MenuDesign {
  std::u16string name;
  std::u16string caption;        // "-" makes a separator
  std::optional<Integer> index;  // set for an element of the control array `name`
  std::u16string tag;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  std::u16string shortcut;  // the key text shown after a TAB, e.g. u"Ctrl+O"
  std::vector<MenuDesign> children;
};

struct FormDesign {
  std::u16string name = u"Form1";
  std::u16string caption = u"Form1";
  RECT rect{0, 0, 640, 480};
  bool mdiFrame = false;
  Long scaleMode = 1;  // twips, as a new form has
  std::vector<MenuDesign> menus;
};

class HostForm : public ole::DispatchObject {
 public:
  // Creates the window and its menus. The first command ID of the form's entries is 101, so
  // an entry's ID is never mistaken for a row number in a test.
  static std::shared_ptr<HostForm> Create(const FormDesign& design);
  // An MDI child form inside the frame's MDI client, which makes it the active child. Its menus
  // (if any) are built into a menu bar of their own that is shown on the frame while the child
  // is active.
  static std::shared_ptr<HostForm> CreateMDIChild(HostForm& frame, const FormDesign& design);
  // Destroys the window, its menus and the submenus of invisible controls.
  ~HostForm() override;
  HostForm(const HostForm&) = delete;
  HostForm& operator=(const HostForm&) = delete;

  HWND hwnd() const { return hwnd_; }
  const std::u16string& Name() const { return name_; }
  bool IsMDIFrame() const { return mdiClient_ != 0; }
  HWND MDIClient() const { return mdiClient_; }
  // The menu bar built from this form's menu controls (0 when it has none). For an MDI child
  // this bar is not the child window's: it shows on the frame while the child is active.
  HMENU OwnMenuBar() const { return menuBar_; }

  // The menu control of that name (and index, for an array element), or nullptr.
  std::shared_ptr<MenuControl> Menu(std::u16string_view name,
                                    std::optional<Integer> index = std::nullopt) const;
  // The form's controls in the order of its Controls collection: the designed ones in design
  // order (a menu control before its children), then those loaded or added at run time.
  const std::vector<std::shared_ptr<ole::IDispatchObject>>& Controls() const { return controls_; }
  // Puts a control that is not a menu control (a picture box, the control's own extender) into
  // the Controls collection, at the end.
  void AddControl(std::shared_ptr<ole::IDispatchObject> control);

  // Load name(index): a new element of a menu control array, a copy of the array's lowest
  // element (caption, tag, state, shortcut), whose entry follows the array's last entry. The
  // element joins the end of Controls, as controls loaded at run time do. Raises 343 when the
  // name is no array and 360 "Object already loaded" for an index in use.
  std::shared_ptr<MenuControl> LoadMenuElement(std::u16string_view name, Integer index);
  // Unload name(index): removes the element and its entry. Raises 340 for an index not
  // loaded and 362 for an element made at design time.
  void UnloadMenuElement(std::u16string_view name, Integer index);

  // MDI children: makes this child the active one (WM_MDIACTIVATE to the MDI client; nothing
  // happens for the active child). Whenever a child becomes active, its menu bar (or, without
  // one, the frame's own) goes on the frame through WM_MDISETMENU to the MDI client, as the
  // host does; when the active child goes, the client activates another.
  void ActivateMDIChild();

  Long ScaleMode() const { return scaleMode_; }
  void SetScaleMode(Long mode);  // 0 to 7; raises 380 otherwise

 private:
  struct PrivateTag {};

 public:
  HostForm(PrivateTag, const FormDesign& design);

 private:
  friend class MenuControl;
  static void MDIChildActivated(HWND child);
  void BuildMenus(const std::vector<MenuDesign>& designs, MenuControl* parent);
  std::shared_ptr<MenuControl> MakeControl(const MenuDesign& design, MenuControl* parent);
  void DefineMembers();
  ole::Variant Scale(std::span<ole::Variant> args, bool horizontal) const;
  ole::Variant InvokeUnknown(std::u16string_view name, ole::CallType type,
                             std::span<ole::Variant> args) override;

  std::u16string name_;
  std::u16string caption_;
  HWND hwnd_ = 0;
  HWND mdiClient_ = 0;
  std::weak_ptr<HostForm> mdiFrame_;  // for an MDI child: its frame
  HMENU menuBar_ = 0;
  Long scaleMode_ = 1;
  Long nextCommandId_ = 101;
  std::vector<std::shared_ptr<MenuControl>> menus_;  // every menu control, Controls order
  std::vector<MenuControl*> topLevel_;               // menu-bar controls, menu order
  std::vector<std::shared_ptr<ole::IDispatchObject>> controls_;
  std::shared_ptr<ole::IDispatchObject> controlsCollection_;
};

}  // namespace testhost
