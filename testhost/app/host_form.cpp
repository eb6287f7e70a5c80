#include "testhost/app/host_form.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/app/mdi.h"
#include "testhost/app/scale_mode.h"
#include "testhost/desktop/desktop.h"

namespace testhost {

namespace {

using ole::Variant;

std::u16string DecimalText(long long n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// The MDI children by window, for the client's notice that one became active. A child being
// made is not in the table yet: its window is activated while it is created.
std::unordered_map<HWND, HostForm*>& MDIChildren() {
  static std::unordered_map<HWND, HostForm*> children;
  return children;
}
HostForm* g_childBeingMade = nullptr;

// Puts the menu on the MDI frame as the host does: through WM_MDISETMENU to the client, which
// keeps the frame's current menu for 0; a frame without menus of its own gets no menu then.
void ShowOnFrame(const HostForm& frame, HMENU menu) {
  if (menu != 0) {
    ::SendMessage(frame.MDIClient(), WM_MDISETMENU, static_cast<WPARAM>(menu), 0);
  } else {
    ::SetMenu(frame.hwnd(), 0);
  }
  ::DrawMenuBar(frame.hwnd());
}

// The form's Controls collection: Count, and Item (its default member) from 0.
class ControlsCollection : public ole::DispatchObject {
 public:
  explicit ControlsCollection(std::weak_ptr<HostForm> form)
      : DispatchObject(u"Object"), form_(std::move(form)) {
    DefineProperty(u"Count",
                   [this](auto) { return Variant(static_cast<Long>(Form().Controls().size())); });
    DefineMethod(u"Item", [this](std::span<Variant> args) { return Item(args); });
  }

 private:
  HostForm& Form() const {
    const std::shared_ptr<HostForm> form = form_.lock();
    if (!form) ole::Raise(ole::kErrObjectVariableNotSet);
    return *form;
  }

  Variant Item(std::span<Variant> args) const {
    if (args.size() != 1) ole::Raise(ole::kErrArgumentNotOptional);
    const auto& controls = Form().Controls();
    if (!ole::IsNumeric(args[0])) {
      // By name: only a control that is no array element has a name of its own.
      const std::u16string name = ole::CStr(args[0]);
      for (const auto& c : controls) {
        const auto* menu = dynamic_cast<const MenuControl*>(c.get());
        if (menu != nullptr && !menu->Index() &&
            ole::FoldMemberName(menu->Name()) == ole::FoldMemberName(name)) {
          return Variant(c);
        }
      }
      ole::Raise(ole::kErrSubscriptOutOfRange);
    }
    const Long i = ole::CLng(args[0]);
    if (i < 0 || i >= static_cast<Long>(controls.size())) ole::Raise(ole::kErrSubscriptOutOfRange);
    return Variant(controls[static_cast<std::size_t>(i)]);
  }

  std::weak_ptr<HostForm> form_;
};

}  // namespace

HostForm::HostForm(PrivateTag, const FormDesign& design)
    : DispatchObject(design.mdiFrame ? u"MDIForm" : u"Form"),
      name_(design.name),
      caption_(design.caption),
      scaleMode_(design.scaleMode) {
  DefineMembers();
}

std::shared_ptr<HostForm> HostForm::Create(const FormDesign& design) {
  auto form = std::make_shared<HostForm>(PrivateTag{}, design);
  WindowOptions options;
  options.className = design.mdiFrame ? u"QelvraMDIForm" : u"QelvraForm";
  options.title = design.caption;
  options.rect = design.rect;
  options.menuBar = !design.menus.empty();
  form->hwnd_ =
      design.mdiFrame ? testhost::CreateMDIFrame(options) : testhost::CreateTestWindow(options);
  form->menuBar_ = ::GetMenu(form->hwnd_);
  // The MDI client fills the frame's client area, below the frame's menu bar.
  if (design.mdiFrame) form->mdiClient_ = testhost::CreateMDIClient(form->hwnd_);
  form->BuildMenus(design.menus, nullptr);
  return form;
}

std::shared_ptr<HostForm> HostForm::CreateMDIChild(HostForm& frame, const FormDesign& design) {
  FormDesign childDesign = design;
  childDesign.mdiFrame = false;
  auto form = std::make_shared<HostForm>(PrivateTag{}, childDesign);
  form->mdiFrame_ = std::static_pointer_cast<HostForm>(frame.shared_from_this());
  // The menus first: the client makes the new child the active one while it creates it, and
  // the child's menu goes on the frame then.
  if (!design.menus.empty()) form->menuBar_ = ::CreateMenu();
  form->BuildMenus(design.menus, nullptr);
  testhost::SetMDIActivationHandler(&HostForm::MDIChildActivated);
  g_childBeingMade = form.get();
  form->hwnd_ = testhost::CreateMDIChild(frame.MDIClient(), design.caption, design.rect);
  g_childBeingMade = nullptr;
  if (form->hwnd_ != 0) MDIChildren()[form->hwnd_] = form.get();
  return form;
}

// The host's answer to a child becoming active: the child's menu bar (or, without one, the
// frame's own) goes on the frame through WM_MDISETMENU to the MDI client.
void HostForm::MDIChildActivated(HWND child) {
  const auto it = MDIChildren().find(child);
  HostForm* form = it != MDIChildren().end() ? it->second : g_childBeingMade;
  if (form == nullptr) return;
  const std::shared_ptr<HostForm> frame = form->mdiFrame_.lock();
  if (!frame) return;
  ShowOnFrame(*frame, form->menuBar_ != 0 ? form->menuBar_ : frame->OwnMenuBar());
}

HostForm::~HostForm() {
  // A child whose menu is on the frame gives the frame its own menu back first, so the
  // frame's window never holds a destroyed bar. When the active child goes, the client
  // activates another, whose menu goes on the frame; this one is no longer asked about.
  MDIChildren().erase(hwnd_);
  const std::shared_ptr<HostForm> frame = mdiFrame_.lock();
  if (frame && menuBar_ != 0 && ::GetMenu(frame->hwnd()) == menuBar_) {
    ShowOnFrame(*frame, frame->OwnMenuBar());
  }
  if (frame && ::IsWindow(hwnd_)) {
    testhost::DestroyMDIChild(frame->MDIClient(), hwnd_);
  } else if (hwnd_ != 0) {
    testhost::DestroyWindow(hwnd_);
  }
  // What the window did not take with it: a bar that was not on it (an MDI child's, or the
  // frame's own while a child's was showing) and the submenus of invisible controls.
  if (menuBar_ != 0 && ::IsMenu(menuBar_)) ::DestroyMenu(menuBar_);
  for (const auto& menu : menus_) {
    if (menu->subMenu_ != 0 && !menu->inMenu_ && ::IsMenu(menu->subMenu_)) {
      ::DestroyMenu(menu->subMenu_);
    }
  }
  for (const auto& menu : menus_) {
    menu->form_ = nullptr;
    menu->parent_ = nullptr;
    menu->children_.clear();
    menu->inMenu_ = false;
  }
}

std::shared_ptr<MenuControl> HostForm::MakeControl(const MenuDesign& design, MenuControl* parent) {
  auto control = std::make_shared<MenuControl>(design.name, design.index);
  control->form_ = this;
  control->parent_ = parent;
  control->caption_ = design.caption;
  control->tag_ = design.tag;
  control->visible_ = design.visible;
  control->enabled_ = design.enabled;
  control->checked_ = design.checked;
  control->shortcut_ = design.shortcut;
  control->id_ = nextCommandId_++;
  return control;
}

// Depth-first, as the menu editor lists the controls: each control, then its children.
void HostForm::BuildMenus(const std::vector<MenuDesign>& designs, MenuControl* parent) {
  for (const MenuDesign& design : designs) {
    std::shared_ptr<MenuControl> control = MakeControl(design, parent);
    menus_.push_back(control);
    controls_.push_back(control);
    (parent != nullptr ? parent->children_ : topLevel_).push_back(control.get());
    if (!design.children.empty()) {
      control->subMenu_ = ::CreatePopupMenu();
      BuildMenus(design.children, control.get());
    }
    if (control->visible_) control->InsertEntry();
  }
}

void HostForm::AddControl(std::shared_ptr<ole::IDispatchObject> control) {
  controls_.push_back(std::move(control));
}

std::shared_ptr<MenuControl> HostForm::Menu(std::u16string_view name,
                                            std::optional<Integer> index) const {
  const std::u16string folded = ole::FoldMemberName(name);
  for (const auto& menu : menus_) {
    if (ole::FoldMemberName(menu->Name()) == folded && menu->Index() == index) return menu;
  }
  return nullptr;
}

std::shared_ptr<MenuControl> HostForm::LoadMenuElement(std::u16string_view name, Integer index) {
  const std::u16string folded = ole::FoldMemberName(name);
  MenuControl* lowest = nullptr;
  for (const auto& menu : menus_) {
    if (ole::FoldMemberName(menu->Name()) != folded) continue;
    if (!menu->Index()) ole::Raise(ole::kErrObjectNotAnArray);
    if (*menu->Index() == index) ole::Raise(ole::kErrObjectAlreadyLoaded);
    if (lowest == nullptr || *menu->Index() < *lowest->Index()) lowest = menu.get();
  }
  if (lowest == nullptr) ole::Raise(ole::kErrNoSuchMember);

  MenuDesign design;
  design.name = lowest->Name();
  design.index = index;
  design.caption = lowest->caption_;
  design.tag = lowest->tag_;
  design.visible = lowest->visible_;
  design.enabled = lowest->enabled_;
  design.checked = lowest->checked_;
  design.shortcut = lowest->shortcut_;
  MenuControl* parent = lowest->parent_;
  std::shared_ptr<MenuControl> control = MakeControl(design, parent);
  control->loadedAtRunTime_ = true;

  // In the menu the element follows the array's last element.
  std::vector<MenuControl*>& siblings = parent != nullptr ? parent->children_ : topLevel_;
  auto after = siblings.begin();
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (ole::FoldMemberName((*it)->Name()) == folded) after = it + 1;
  }
  siblings.insert(after, control.get());
  menus_.push_back(control);
  controls_.push_back(control);
  if (control->visible_) control->InsertEntry();
  control->RedrawBarIfTopLevel();
  return control;
}

void HostForm::UnloadMenuElement(std::u16string_view name, Integer index) {
  const std::shared_ptr<MenuControl> control = Menu(name, index);
  if (!control) {
    ole::Raise(ole::kErrControlArrayElementMissing, {},
               u"Control array element '" + DecimalText(index) + u"' doesn't exist");
  }
  if (!control->loadedAtRunTime_) ole::Raise(ole::kErrCantUnloadDesignTimeControl);
  const int position = control->EntryPosition();
  if (position >= 0) ::DeleteMenu(control->ContainerMenu(), position, MF_BYPOSITION);
  control->inMenu_ = false;
  control->RedrawBarIfTopLevel();
  std::vector<MenuControl*>& siblings =
      control->parent_ != nullptr ? control->parent_->children_ : topLevel_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), control.get()));
  menus_.erase(std::find(menus_.begin(), menus_.end(), control));
  controls_.erase(std::find(controls_.begin(), controls_.end(),
                            std::static_pointer_cast<ole::IDispatchObject>(control)));
  if (control->subMenu_ != 0 && ::IsMenu(control->subMenu_)) ::DestroyMenu(control->subMenu_);
  control->form_ = nullptr;
  control->parent_ = nullptr;
}

void HostForm::ActivateMDIChild() {
  if (const std::shared_ptr<HostForm> frame = mdiFrame_.lock()) {
    testhost::ActivateMDIChild(frame->MDIClient(), hwnd_);
  }
}

void HostForm::SetScaleMode(Long mode) {
  if (mode < vbUser || mode > vbCentimeters) ole::Raise(ole::kErrInvalidPropertyValue);
  scaleMode_ = mode;
}

// ScaleX/ScaleY(value, fromScale = himetric, toScale = the form's ScaleMode), as the host
// defines the optional arguments.
Variant HostForm::Scale(std::span<Variant> args, bool horizontal) const {
  if (args.empty() || args[0].IsMissing()) ole::Raise(ole::kErrArgumentNotOptional);
  const double value = ole::CDbl(args[0]);
  const Long from = args.size() > 1 && !args[1].IsMissing() ? ole::CLng(args[1]) : vbHimetric;
  const Long to = args.size() > 2 && !args[2].IsMissing() ? ole::CLng(args[2]) : scaleMode_;
  if (args.size() > 3) ole::Raise(ole::kErrWrongArgumentCount);
  return Variant(ConvertScale(value, from, to, horizontal));
}

void HostForm::DefineMembers() {
  DefineProperty(u"hWnd", [this](auto) { return Variant(hwnd_); });
  DefineProperty(u"Name", [this](auto) { return Variant(name_); });
  DefineProperty(
      u"Caption", [this](auto) { return Variant(caption_); },
      [this](auto, const Variant& v) { caption_ = ole::CStr(v); });
  DefineProperty(u"Controls", [this](auto) {
    if (!controlsCollection_) {
      controlsCollection_ = std::make_shared<ControlsCollection>(
          std::static_pointer_cast<HostForm>(shared_from_this()));
    }
    return Variant(controlsCollection_);
  });
  DefineProperty(
      u"ScaleMode", [this](auto) { return Variant(static_cast<Integer>(scaleMode_)); },
      [this](auto, const Variant& v) { SetScaleMode(ole::CLng(v)); });
  DefineMethod(u"ScaleX", [this](std::span<Variant> args) { return Scale(args, true); });
  DefineMethod(u"ScaleY", [this](std::span<Variant> args) { return Scale(args, false); });
}

// The form's controls are members of it by name: Form.mnuFile, Form.mnuRecent(1).
Variant HostForm::InvokeUnknown(std::u16string_view name, ole::CallType type,
                                std::span<Variant> args) {
  if (type != ole::CallType::Let) {
    const std::u16string folded = ole::FoldMemberName(name);
    const auto named = std::find_if(menus_.begin(), menus_.end(), [&](const auto& m) {
      return ole::FoldMemberName(m->Name()) == folded;
    });
    if (named != menus_.end()) {
      if (!(*named)->Index()) {
        if (!args.empty()) ole::Raise(ole::kErrWrongArgumentCount);
        return Variant(std::static_pointer_cast<ole::IDispatchObject>(*named));
      }
      if (args.size() != 1) ole::Raise(ole::kErrArgumentNotOptional);
      const Integer index = ole::CInt(args[0]);
      if (auto element = Menu(name, index)) {
        return Variant(std::static_pointer_cast<ole::IDispatchObject>(element));
      }
      ole::Raise(ole::kErrControlArrayElementMissing, {},
                 u"Control array element '" + DecimalText(index) + u"' doesn't exist");
    }
  }
  return DispatchObject::InvokeUnknown(name, type, args);
}

}  // namespace testhost
