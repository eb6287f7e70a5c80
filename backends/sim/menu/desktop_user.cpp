// The user at the desktop, whom the menu loops ask for input (backend_state.h); it goes with
// the desktop.
#include <utility>

#include "backends/sim/core/handles.h"
#include "backends/sim/menu/menu_loop_internal.h"

namespace sim {
namespace {

qelvra::simbackend::User& TheUser() {
  static qelvra::simbackend::User user;
  return user;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { TheUser() = {}; });
  return true;
}();

}  // namespace

bool NextUserInput(qelvra::simbackend::UserInput* input) {
  // A copy, so a user that replaces itself while it gives input keeps running.
  const auto next = TheUser().next;
  return next && next(input);
}

bool TakeUserRelease(int vKey) {
  const auto take = TheUser().takeRelease;
  return take && take(vKey);
}

}  // namespace sim

void qelvra::simbackend::SetUser(User user) {
  sim::TheUser() = std::move(user);
}

bool qelvra::simbackend::HasUser() {
  return static_cast<bool>(sim::TheUser().next);
}
