// The host kit's control site: everything the control asks of its container, for a control on
// a window the program made. The ambient UserMode is the program's choice (run time unless
// told otherwise); the parent is the window's form object; the screen metrics are the
// platform's; PropertyChanged goes to the program's handler; the library's identity and
// module are the library's own. The control has no surface of its own at run time and no
// picture box (hDC 0, PicTest null): a background picture needs a container that gives one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "qelvra10/host/window_form.h"
#include "qelvra10/platform/container.h"

namespace qelvra::host {

class WindowSite : public ole::IControlSite {
 public:
  WindowSite(std::shared_ptr<WindowForm> form, bool userMode);

  const std::shared_ptr<WindowForm>& Form() const { return form_; }
  void SetPropertyChangedHandler(std::function<void(std::u16string_view)> handler) {
    propertyChanged_ = std::move(handler);
  }

  bool UserMode() const override { return userMode_; }
  std::shared_ptr<ole::IDispatchObject> Parent() const override { return form_; }
  bool ParentIsMDIForm() const override;
  std::shared_ptr<ole::IDispatchObject> ParentControls() const override;
  HDC hDC() const override { return 0; }
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void SetWidth(float twips) override { width_ = twips; }
  void SetHeight(float twips) override { height_ = twips; }
  float TwipsPerPixelX() const override { return kTwipsPerPixel; }
  float TwipsPerPixelY() const override { return kTwipsPerPixel; }
  float ScreenHeight() const override;
  void PropertyChanged(std::u16string_view name) override;
  std::u16string LibraryFileName() const override;
  ole::LibraryVersion Version() const override;
  HINSTANCE LibraryInstance() const override;
  std::shared_ptr<ole::IDispatchObject> PicTest() const override { return nullptr; }

  // The platform's logical resolution: 96 pixels per inch.
  static constexpr float kTwipsPerPixel = 15.0f;

 private:
  std::shared_ptr<WindowForm> form_;
  bool userMode_;
  float width_ = 600;
  float height_ = 600;
  std::function<void(std::u16string_view)> propertyChanged_;
};

}  // namespace qelvra::host
