// Pressure on Windows: the backend's adapter refuses the creations a test names, before they
// reach the platform.
#include "testhost/desktop/pressure.h"

#include "backends/win/backend_state.h"

namespace testhost {
namespace {

namespace wb = qelvra::winbackend;

static_assert(static_cast<int>(Creation::Font) == wb::kCreateFont &&
              static_cast<int>(Creation::DC) == wb::kCreateDC &&
              static_cast<int>(Creation::Bitmap) == wb::kCreateBitmap &&
              static_cast<int>(Creation::Brush) == wb::kCreateBrush &&
              static_cast<int>(Creation::Pen) == wb::kCreatePen &&
              static_cast<int>(Creation::Menu) == wb::kCreateMenu &&
              static_cast<int>(Creation::MenuEntry) == wb::kCreateMenuEntry &&
              static_cast<int>(Creation::ImageListDraw) == wb::kCreateImageListDraw &&
              static_cast<int>(Creation::Count_) == wb::kCreationKinds);

}  // namespace

void FailCreation(Creation kind, int nth, bool andLater) {
  wb::SetCreationFailure(static_cast<int>(kind), nth, andLater);
}

void EndPressure() {
  wb::EndCreationFailures();
}

int CreationCalls(Creation kind) {
  return wb::CreationCalls(static_cast<int>(kind));
}

}  // namespace testhost
