// The asynchronous key state and the mouse: the test host's user and the menu loop hold keys
// (above all the left mouse button) down and move the mouse (backend_state.h).
#include <array>

#include "backends/sim/backend_state.h"
#include "backends/sim/core/handles.h"

namespace sim {
namespace {

constexpr int kKeyCount = 256;
constexpr SHORT kKeyDown = static_cast<SHORT>(0x8000);

std::array<bool, kKeyCount>& Keys() {
  static std::array<bool, kKeyCount> keys{};
  return keys;
}

POINT& Cursor() {
  static POINT cursor;
  return cursor;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] {
    Keys().fill(false);
    Cursor() = POINT{};
  });
  return true;
}();

}  // namespace
}  // namespace sim

void qelvra::simbackend::SetAsyncKeyState(int vKey, bool down) {
  if (vKey >= 0 && vKey < sim::kKeyCount) sim::Keys()[static_cast<std::size_t>(vKey)] = down;
}

POINT qelvra::simbackend::CursorPosition() {
  return sim::Cursor();
}

void qelvra::simbackend::SetCursorPosition(POINT point) {
  sim::Cursor() = point;
}

SHORT GetAsyncKeyState(int vKey) {
  if (vKey < 0 || vKey >= sim::kKeyCount) return 0;
  return sim::Keys()[static_cast<std::size_t>(vKey)] ? sim::kKeyDown : 0;
}
