// A control as a host form has it at run time: loaded by the container from saved
// properties (so the lifecycle makes its measuring DC, fonts and checked pattern) and
// terminated by the container at the end, for benchmarks that call its workers directly.
#pragma once

#include <memory>

#include "qelvra10/control/vur_idav.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/app/property_bag.h"
#include "testhost/desktop/desktop.h"

namespace bench_support {

class RunningControl {
 public:
  // The properties the form file holds for the control are written into saved() first.
  template <typename StoreProperties>
  explicit RunningControl(StoreProperties store) {
    testhost::ResetDesktop();
    testhost::SetMessageTraceEnabled(false);
    testhost::FormDesign design;
    // One hidden menu so the form has a menu bar for the control's items.
    design.menus = {{.name = u"mnuPlaceholder", .caption = u"Placeholder", .visible = false}};
    form_ = testhost::HostForm::Create(design);
    site_ = std::make_shared<testhost::ControlSite>();
    site_->SetUserMode(true);
    site_->SetParent(form_);
    store(saved_);
    control_ = std::make_unique<qelvra::VurIdav>();
    control_->SetSite(site_);
    control_->UserControl_ReadProperties(saved_);
  }
  RunningControl() : RunningControl([](testhost::PropertyBag&) {}) {}
  ~RunningControl() {
    control_->UserControl_Terminate();
    control_.reset();
    form_.reset();
    testhost::ResetDesktop();
  }
  RunningControl(const RunningControl&) = delete;
  RunningControl& operator=(const RunningControl&) = delete;

  qelvra::VurIdav& operator*() { return *control_; }
  qelvra::VurIdav* operator->() { return control_.get(); }

 private:
  std::shared_ptr<testhost::HostForm> form_;
  std::shared_ptr<testhost::ControlSite> site_;
  testhost::PropertyBag saved_;
  std::unique_ptr<qelvra::VurIdav> control_;
};

}  // namespace bench_support
