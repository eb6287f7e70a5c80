#include "qelvra10/host/window_form.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra::host {

namespace {

using ole::Variant;

// A user scale is the client size in pixels here (ScaleWidth and ScaleHeight).
Long Unit(Long mode) {
  return mode == ole::vbUser ? ole::vbPixels : mode;
}

double Convert(double value, Long from, Long to, bool horizontal, double twipsPerPixel) {
  return ole::ConvertScale(value, Unit(from), Unit(to), horizontal, twipsPerPixel);
}

// The form's Controls collection: the window holds no controls the host kit knows of.
class NoControls : public ole::DispatchObject {
 public:
  NoControls() : DispatchObject(u"Object") {
    DefineProperty(u"Count", [](auto) { return Variant(Long{0}); });
    DefineMethod(u"Item", [](auto) -> Variant { ole::Raise(ole::kErrSubscriptOutOfRange); });
  }
};

}  // namespace

WindowForm::WindowForm(HWND hwnd, bool mdiFrame, float twipsPerPixelX, float twipsPerPixelY)
    : DispatchObject(mdiFrame ? u"MDIForm" : u"Form"),
      hwnd_(hwnd),
      twipsPerPixelX_(twipsPerPixelX),
      twipsPerPixelY_(twipsPerPixelY),
      controls_(std::make_shared<NoControls>()) {
  DefineProperty(u"hWnd", [this](auto) { return Variant(hwnd_); });
  DefineProperty(u"Name", [](auto) { return Variant(u"MenuHost"); });
  DefineProperty(u"Controls", [this](auto) { return Variant(controls_); });
  DefineProperty(
      u"ScaleMode", [this](auto) { return Variant(static_cast<Integer>(scaleMode_)); },
      [this](auto, const Variant& v) { SetScaleMode(ole::CLng(v)); });
  // The client area in the form's scale.
  DefineProperty(u"ScaleWidth", [this](auto) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return Variant(static_cast<float>(
        Convert(client.right - client.left, ole::vbPixels, scaleMode_, true, twipsPerPixelX_)));
  });
  DefineProperty(u"ScaleHeight", [this](auto) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return Variant(static_cast<float>(
        Convert(client.bottom - client.top, ole::vbPixels, scaleMode_, false, twipsPerPixelY_)));
  });
  DefineMethod(u"ScaleX", [this](std::span<Variant> args) { return Scale(args, true); });
  DefineMethod(u"ScaleY", [this](std::span<Variant> args) { return Scale(args, false); });
}

void WindowForm::SetScaleMode(Long mode) {
  if (mode < ole::vbUser || mode > ole::vbCentimeters) ole::Raise(ole::kErrInvalidPropertyValue);
  scaleMode_ = mode;
}

// ScaleX/ScaleY(value, fromScale = himetric, toScale = the form's ScaleMode), as a form
// defines the optional arguments.
Variant WindowForm::Scale(std::span<Variant> args, bool horizontal) const {
  if (args.empty() || args[0].IsMissing()) ole::Raise(ole::kErrArgumentNotOptional);
  if (args.size() > 3) ole::Raise(ole::kErrWrongArgumentCount);
  const double value = ole::CDbl(args[0]);
  const Long from = args.size() > 1 && !args[1].IsMissing() ? ole::CLng(args[1]) : ole::vbHimetric;
  const Long to = args.size() > 2 && !args[2].IsMissing() ? ole::CLng(args[2]) : scaleMode_;
  const double twipsPerPixel = horizontal ? twipsPerPixelX_ : twipsPerPixelY_;
  return Variant(static_cast<float>(Convert(value, from, to, horizontal, twipsPerPixel)));
}

}  // namespace qelvra::host
