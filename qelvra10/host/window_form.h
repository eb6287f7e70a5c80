// The host kit's form: the late-bound object the control reaches as its parent form, standing
// for a window the program made. It answers what the control asks of a form: hWnd, Name,
// Controls (the host kit's form has no controls of its own: Count 0), ScaleMode,
// ScaleWidth, ScaleHeight, ScaleX and ScaleY. Its coordinates are the window's own: the scale
// mode is pixels until the program sets another; a user scale (0) is the client size in
// pixels, as ScaleWidth and ScaleHeight give it.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/scale_mode.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/variant.h"

namespace qelvra::host {

class WindowForm : public ole::DispatchObject {
 public:
  // An MDI frame form answers TypeName "MDIForm", any other "Form".
  WindowForm(HWND hwnd, bool mdiFrame, float twipsPerPixelX, float twipsPerPixelY);

  HWND hwnd() const { return hwnd_; }
  Long ScaleMode() const { return scaleMode_; }
  // 0 to 7; raises 380 (Invalid property value) otherwise.
  void SetScaleMode(Long mode);

 private:
  ole::Variant Scale(std::span<ole::Variant> args, bool horizontal) const;

  HWND hwnd_;
  Long scaleMode_ = ole::vbPixels;
  float twipsPerPixelX_;
  float twipsPerPixelY_;
  std::shared_ptr<ole::IDispatchObject> controls_;
};

}  // namespace qelvra::host
