#include "testhost/app/control_site.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/resources/identity.h"

namespace testhost {

ControlSite::ControlSite() = default;

ControlSite::~ControlSite() {
  ReleaseSurface();
}

HDC ControlSite::CreateSurface(int width, int height) {
  ReleaseSurface();
  surfaceDC_ = ::CreateCompatibleDC(0);
  if (surfaceDC_ == 0) return 0;
  // Compatible with the screen: on the real platform a new memory DC holds a monochrome bitmap,
  // and a bitmap compatible with it would be monochrome too.
  const HDC screen = ::GetDC(0);
  surfaceBitmap_ = ::CreateCompatibleBitmap(screen, width, height);
  ::ReleaseDC(0, screen);
  if (surfaceBitmap_ != 0) surfaceOldBitmap_ = ::SelectObject(surfaceDC_, surfaceBitmap_);
  hdc_ = surfaceDC_;
  return surfaceDC_;
}

// After a desktop reset the handles are stale; the calls then fail quietly, which is fine:
// the objects went with the old desktop.
void ControlSite::ReleaseSurface() {
  if (surfaceDC_ == 0) return;
  if (surfaceOldBitmap_ != 0) ::SelectObject(surfaceDC_, surfaceOldBitmap_);
  if (surfaceBitmap_ != 0) ::DeleteObject(surfaceBitmap_);
  ::DeleteDC(surfaceDC_);
  if (hdc_ == surfaceDC_) hdc_ = 0;
  surfaceDC_ = 0;
  surfaceBitmap_ = 0;
  surfaceOldBitmap_ = 0;
}

void ControlSite::SetTwipsPerPixel(float x, float y) {
  twipsPerPixelX_ = x;
  twipsPerPixelY_ = y;
}

bool ControlSite::ParentIsMDIForm() const {
  return parent_ != nullptr && parent_->TypeName() == u"MDIForm";
}

std::shared_ptr<ole::IDispatchObject> ControlSite::ParentControls() const {
  if (!parent_) ole::Raise(ole::kErrObjectVariableNotSet);
  std::shared_ptr<ole::IDispatchObject> controls =
      ole::GetProperty(*parent_, u"Controls").AsObject();
  if (!controls) ole::Raise(ole::kErrObjectRequired);
  return controls;
}

float ControlSite::ScreenHeight() const {
  if (screenHeight_) return *screenHeight_;
  return static_cast<float>(::GetSystemMetrics(SM_CYSCREEN)) * twipsPerPixelY_;
}

void ControlSite::PropertyChanged(std::u16string_view name) {
  propertyChanges_.emplace_back(name);
}

std::u16string ControlSite::LibraryFileName() const {
  return std::u16string(qelvra::kLibraryName);
}

ole::LibraryVersion ControlSite::Version() const {
  return qelvra::kLibraryVersion;
}

HINSTANCE ControlSite::LibraryInstance() const {
  return ThisModuleInstance();
}

}  // namespace testhost
