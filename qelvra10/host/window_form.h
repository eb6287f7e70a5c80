// The host kit's form: the late-bound object the control reaches as its parent form, standing
// for a window the program made. It answers what the control asks of a form: hWnd, Name,
// Controls (the host kit's form has no controls of its own: Count 0), ScaleMode,
// ScaleWidth, ScaleHeight, ScaleX and ScaleY. Its coordinates are the window's own: the scale
// mode is pixels until the program sets another.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/variant.h"

namespace qelvra::host {

// The scale modes of a form (ScaleMode, and the units of ScaleX and ScaleY).
enum ScaleModeConstants : Long {
  vbUser = 0,
  vbTwips = 1,
  vbPoints = 2,
  vbPixels = 3,
  vbCharacters = 4,
  vbInches = 5,
  vbMillimeters = 6,
  vbCentimeters = 7,
  vbHimetric = 8,
};

// Converts an extent between scale modes 1 to 8 at `twipsPerPixel`; raises 5 for another mode.
// A user scale (0) is defined by a form's ScaleWidth and ScaleHeight, which WindowForm keeps
// as the client size, so it converts as pixels there.
double ConvertScale(double value, Long fromMode, Long toMode, bool horizontal,
                    double twipsPerPixel);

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
  Long scaleMode_ = vbPixels;
  float twipsPerPixelX_;
  float twipsPerPixelY_;
  std::shared_ptr<ole::IDispatchObject> controls_;
};

}  // namespace qelvra::host
