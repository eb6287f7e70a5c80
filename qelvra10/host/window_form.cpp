#include "qelvra10/host/window_form.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra::host {

namespace {

using ole::Variant;

// Twips in one unit of the mode. A character cell is 120 twips wide and 240 high.
double TwipsPerUnit(Long mode, bool horizontal, double twipsPerPixel) {
  switch (mode) {
    case vbUser:
    case vbPixels:
      return twipsPerPixel;
    case vbTwips:
      return 1.0;
    case vbPoints:
      return 20.0;
    case vbCharacters:
      return horizontal ? 120.0 : 240.0;
    case vbInches:
      return 1440.0;
    case vbMillimeters:
      return 1440.0 / 25.4;
    case vbCentimeters:
      return 1440.0 / 2.54;
    case vbHimetric:
      return 1440.0 / 2540.0;
    default:
      ole::Raise(ole::kErrInvalidProcedureCall);
  }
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

double ConvertScale(double value, Long fromMode, Long toMode, bool horizontal,
                    double twipsPerPixel) {
  const double twips = value * TwipsPerUnit(fromMode, horizontal, twipsPerPixel);
  return twips / TwipsPerUnit(toMode, horizontal, twipsPerPixel);
}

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
        ConvertScale(client.right - client.left, vbPixels, scaleMode_, true, twipsPerPixelX_)));
  });
  DefineProperty(u"ScaleHeight", [this](auto) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return Variant(static_cast<float>(
        ConvertScale(client.bottom - client.top, vbPixels, scaleMode_, false, twipsPerPixelY_)));
  });
  DefineMethod(u"ScaleX", [this](std::span<Variant> args) { return Scale(args, true); });
  DefineMethod(u"ScaleY", [this](std::span<Variant> args) { return Scale(args, false); });
}

void WindowForm::SetScaleMode(Long mode) {
  if (mode < vbUser || mode > vbCentimeters) ole::Raise(ole::kErrInvalidPropertyValue);
  scaleMode_ = mode;
}

// ScaleX/ScaleY(value, fromScale = himetric, toScale = the form's ScaleMode), as a form
// defines the optional arguments.
Variant WindowForm::Scale(std::span<Variant> args, bool horizontal) const {
  if (args.empty() || args[0].IsMissing()) ole::Raise(ole::kErrArgumentNotOptional);
  if (args.size() > 3) ole::Raise(ole::kErrWrongArgumentCount);
  const double value = ole::CDbl(args[0]);
  const Long from = args.size() > 1 && !args[1].IsMissing() ? ole::CLng(args[1]) : vbHimetric;
  const Long to = args.size() > 2 && !args[2].IsMissing() ? ole::CLng(args[2]) : scaleMode_;
  const double twipsPerPixel = horizontal ? twipsPerPixelX_ : twipsPerPixelY_;
  return Variant(static_cast<float>(ConvertScale(value, from, to, horizontal, twipsPerPixel)));
}

}  // namespace qelvra::host
