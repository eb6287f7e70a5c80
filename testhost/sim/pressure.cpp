#include "testhost/desktop/pressure.h"

#include "backends/sim/backend_state.h"

namespace testhost {
namespace {

namespace sb = qelvra::simbackend;

sb::Creation Kind(Creation kind) {
  static_assert(static_cast<int>(Creation::Count_) == static_cast<int>(sb::Creation::Count_));
  return static_cast<sb::Creation>(kind);
}

}  // namespace

void FailCreation(Creation kind, int nth, bool andLater) {
  sb::FailCreation(Kind(kind), nth, andLater);
}

void EndPressure() {
  sb::EndPressure();
}

int CreationCalls(Creation kind) {
  return sb::CreationCalls(Kind(kind));
}

}  // namespace testhost
