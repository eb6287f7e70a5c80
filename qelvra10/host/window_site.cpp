#include "qelvra10/host/window_site.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/resources/identity.h"

namespace qelvra::host {

WindowSite::WindowSite(std::shared_ptr<WindowForm> form, bool userMode)
    : form_(std::move(form)), userMode_(userMode) {}

bool WindowSite::ParentIsMDIForm() const {
  return form_ != nullptr && form_->TypeName() == u"MDIForm";
}

std::shared_ptr<ole::IDispatchObject> WindowSite::ParentControls() const {
  if (!form_) ole::Raise(ole::kErrObjectVariableNotSet);
  return ole::GetProperty(*form_, u"Controls").AsObject();
}

float WindowSite::ScreenHeight() const {
  return static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * kTwipsPerPixel;
}

void WindowSite::PropertyChanged(std::u16string_view name) {
  if (propertyChanged_) propertyChanged_(name);
}

std::u16string WindowSite::LibraryFileName() const {
  return std::u16string(kLibraryName);
}

ole::LibraryVersion WindowSite::Version() const {
  return kLibraryVersion;
}

HINSTANCE WindowSite::LibraryInstance() const {
  return ThisModuleInstance();
}

}  // namespace qelvra::host
