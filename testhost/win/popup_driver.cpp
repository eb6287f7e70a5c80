// The seam in front of TrackPopupMenu on Windows: the backend's adapter sees every call and
// hands it to the test's driver. Without a driver the platform shows the menu in its own modal
// loop, so the driver a test replaces is never empty: a test that passes the call on reaches
// the platform.
#include <utility>

#include "backends/win/backend_state.h"
#include "testhost/desktop/popup_driver.h"

namespace testhost {

PopupMenuDriver SetPopupMenuDriver(PopupMenuDriver driver) {
  PopupMenuDriver previous = qelvra::winbackend::SetPopupDriver(std::move(driver));
  if (!previous) previous = &qelvra::winbackend::TrackPopupMenuOnPlatform;
  return previous;
}

}  // namespace testhost
