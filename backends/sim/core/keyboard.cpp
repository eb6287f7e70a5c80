// The asynchronous key state: tests and the menu loop hold keys (above all the left mouse
// button) down through sim::SetAsyncKeyState.
#include <array>

#include "backends/sim/core/handles.h"
#include "testhost/host/desktop.h"

namespace sim {
namespace {

constexpr int kKeyCount = 256;
constexpr SHORT kKeyDown = static_cast<SHORT>(0x8000);

std::array<bool, kKeyCount>& Keys() {
  static std::array<bool, kKeyCount> keys{};
  return keys;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { Keys().fill(false); });
  return true;
}();

}  // namespace

void SetAsyncKeyState(int vKey, bool down) {
  if (vKey >= 0 && vKey < kKeyCount) Keys()[static_cast<std::size_t>(vKey)] = down;
}

}  // namespace sim

SHORT GetAsyncKeyState(int vKey) {
  if (vKey < 0 || vKey >= sim::kKeyCount) return 0;
  return sim::Keys()[static_cast<std::size_t>(vKey)] ? sim::kKeyDown : 0;
}
