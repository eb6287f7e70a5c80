#include "backends/sim/core/window.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include <unicode/uchar.h>

#include "backends/sim/core/handles.h"
#include "qelvra10/platform/win_menu.h"

namespace sim {
namespace {

// The thread that first asks is the desktop's user-interface thread, 1; every other thread of
// the process gets a number of its own, and a window belongs to the thread that made it.
// Windows of other processes get a thread of their own so that the two IDs never compare
// equal by accident.
DWORD ThisThreadId() {
  static std::atomic<DWORD> next{1};
  thread_local const DWORD id = next++;
  return id;
}

std::vector<HWND>& TopLevel() {
  static std::vector<HWND> windows;
  return windows;
}

// The hook reads the same few properties of a window for every message, so GetProp keeps
// where it found the last ones: a two-way table by window and name, whose entries hold the
// name's text and the address of its value (null for a name the window lacks). An entry counts
// only in the epoch it was made in, and the name is compared in full as it was spelled, so an
// answer from here is always the one the window's own list would give (the same name in
// another case misses here and is found in the list). Names shorter than four characters or longer
// than the entry holds are always looked up in the list.
constexpr std::size_t kRecentNameLength = 40;
struct RecentRead {
  std::uint64_t epoch = ~std::uint64_t{0};  // never current
  HWND hwnd = 0;
  std::uint32_t length = 0;
  const LONG_PTR* value = nullptr;
  char16_t name[kRecentNameLength];

  // Eight bytes at a time, the last eight overlapping the ones before: the length is at least
  // four characters.
  bool Holds(HWND hWnd, const char16_t* text, std::size_t count, std::uint64_t now) const noexcept {
    if (epoch != now || hwnd != hWnd || length != count) return false;
    const char* p = reinterpret_cast<const char*>(name);
    const char* q = reinterpret_cast<const char*>(text);
    const std::size_t last = count * sizeof(char16_t) - 8;
    std::uint64_t x, y;
    for (std::size_t i = 0; i < last; i += 8) {
      std::memcpy(&x, p + i, 8);
      std::memcpy(&y, q + i, 8);
      if (x != y) return false;
    }
    std::memcpy(&x, p + last, 8);
    std::memcpy(&y, q + last, 8);
    return x == y;
  }
};
struct RecentSet {
  RecentRead ways[2];
  unsigned older = 0;  // the way a miss replaces
};
constexpr unsigned kRecentSetCount = 8;
constinit std::uint64_t propertyEpoch = 0;
RecentSet recentReads[kRecentSetCount];

RecentSet& RecentSetFor(HWND hWnd, const char16_t* text, std::size_t count) noexcept {
  const std::uint32_t mixed =
      (static_cast<std::uint32_t>(hWnd) + static_cast<std::uint32_t>(count) * 5 +
       text[count - 1] * 3 + text[count - 2]) *
      0x9E3779B1u;
  return recentReads[mixed >> 29];
}
static_assert(kRecentSetCount == 8, "RecentSetFor takes the top three bits");

bool& ProcedureChangeRefused() {
  static bool refused = false;
  return refused;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] {
    TopLevel().clear();
    NewPropertyEpoch();
    ProcedureChangeRefused() = false;
  });
  return true;
}();

std::vector<HWND>& SiblingsOf(const Window& window) {
  if (window.parent != 0) {
    if (Window* parent = FindWindowRecord(window.parent)) return parent->children;
  }
  return TopLevel();
}

void Unlink(HWND hWnd, std::vector<HWND>& list) {
  list.erase(std::remove(list.begin(), list.end(), hWnd), list.end());
}

}  // namespace

char16_t PropertyList::UpperBeyondAscii(char16_t c) noexcept {
  const UChar32 upper = u_toupper(c);
  // A character whose capital lies outside the 16-bit range keeps its own form.
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

void NewPropertyEpoch() noexcept {
  ++propertyEpoch;
}

bool PropertyList::Set(std::u16string_view name, LONG_PTR value) {
  if (LONG_PTR* existing = Find(name)) {
    *existing = value;
    return true;
  }
  AtomTable& atoms = AtomTable::Instance();
  const Atom atom = atoms.Add(name);
  if (atom == 0) return false;
  try {
    items_.push_back(Property{Key(name), value, std::u16string(name), atom});
  } catch (...) {
    atoms.Release(atom);
    throw;
  }
  NewPropertyEpoch();
  return true;
}

void PropertyList::clear() noexcept {
  AtomTable& atoms = AtomTable::Instance();
  for (const Property& p : items_) atoms.Release(p.atom);
  items_.clear();
  NewPropertyEpoch();
}

std::vector<std::u16string> PropertyList::Names() const {
  std::vector<std::u16string> names;
  names.reserve(items_.size());
  for (const Property& p : items_) names.push_back(p.name);
  return names;
}

std::optional<LONG_PTR> PropertyList::Remove(std::u16string_view name) {
  const std::uint64_t key = Key(name);
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->key != key || !SameText(it->name, name)) continue;
    const LONG_PTR value = it->value;
    AtomTable::Instance().Release(it->atom);
    // Order means nothing to a lookup: the last entry fills the gap.
    if (it + 1 != items_.end()) *it = std::move(items_.back());
    items_.pop_back();
    NewPropertyEpoch();
    return value;
  }
  return std::nullopt;
}

std::vector<std::function<void(HWND)>>& DestroyedHooks() {
  static std::vector<std::function<void(HWND)>> hooks;
  return hooks;
}

void OnWindowDestroyed(std::function<void(HWND)> forget) {
  DestroyedHooks().push_back(std::move(forget));
}

}  // namespace sim

namespace qelvra::simbackend {

using namespace sim;

void SetProcedureChangeRefusal(bool refuse) {
  ProcedureChangeRefused() = refuse;
}

const std::vector<HWND>& TopLevelWindows() {
  return TopLevel();
}

int WindowPropertyCount(HWND hWnd) {
  const Window* window = FindWindowRecord(hWnd);
  return window ? static_cast<int>(window->properties.size()) : -1;
}

bool HasSystemMenuCopy(HWND hWnd) {
  const Window* window = FindWindowRecord(hWnd);
  return window && window->systemMenu != 0;
}

HWND CreateWindowFromSpec(const WindowSpec& options) {
  Window* parent = nullptr;
  if (options.parent != 0) {
    parent = FindWindowRecord(options.parent);
    if (parent == nullptr) return 0;
  }
  auto window = MakeObject<Window>();
  window->className = options.className;
  window->title = options.title;
  window->proc = options.proc != nullptr ? options.proc : &::DefWindowProc;
  window->parent = options.parent;
  window->processId = options.processId != 0 ? options.processId : ::GetCurrentProcessId();
  window->threadId =
      window->processId == ::GetCurrentProcessId() ? ThisThreadId() : window->processId + 1;
  window->rect = options.rect;
  window->hasSystemMenu = options.systemMenu;
  const HWND hWnd = HandleTable::Instance().Add(Kind::Window, window);
  if (parent != nullptr) {
    parent->children.push_back(hWnd);
  } else {
    TopLevel().push_back(hWnd);
  }
  if (options.menuBar) window->menuBar = ::CreateMenu();
  return hWnd;
}

namespace {

// WM_DESTROY, to the window and then down through its children: while the window handles it,
// its children are all still there.
void SendDestroy(HWND hWnd) {
  if (Window* window = FindWindowRecord(hWnd)) window->destroying = true;
  ::SendMessage(hWnd, WM_DESTROY, 0, 0);
  const Window* window = FindWindowRecord(hWnd);
  if (window == nullptr) return;  // the desktop was reset meanwhile
  const std::vector<HWND> children = window->children;
  for (HWND child : children) {
    const Window* alive = FindWindowRecord(child);
    if (alive != nullptr && !alive->destroying) SendDestroy(child);
  }
}

// The children go first, then the window: WM_NCDESTROY is the last message a window receives,
// by which whoever added properties has removed them; what is left goes with it.
void Dismantle(HWND hWnd) {
  Window* window = FindWindowRecord(hWnd);
  if (window == nullptr) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) Dismantle(child);
  if (FindWindowRecord(hWnd) == nullptr) return;
  ::SendMessage(hWnd, WM_NCDESTROY, 0, 0);
  window = FindWindowRecord(hWnd);
  if (window == nullptr) return;
  // A menu bar and a system menu belong to their window and go with it.
  const HMENU menuBar = window->menuBar;
  const HMENU systemMenu = window->systemMenu;
  window->menuBar = 0;
  window->systemMenu = 0;
  if (menuBar != 0) ::DestroyMenu(menuBar);
  if (systemMenu != 0) ::DestroyMenu(systemMenu);
  window = FindWindowRecord(hWnd);
  if (window == nullptr) return;
  window->properties.clear();
  Unlink(hWnd, SiblingsOf(*window));
  for (const auto& forget : DestroyedHooks()) forget(hWnd);
  HandleTable::Instance().Remove(hWnd);
}

}  // namespace

BOOL DestroyWindow(HWND hWnd) {
  const Window* window = FindWindowRecord(hWnd);
  if (window == nullptr || window->destroying) return FALSE;
  // The procedure may still look at its window, its children and its properties while it
  // handles WM_DESTROY, so everything goes only afterwards. As on the platform, WM_DESTROY
  // reaches the window and then its children, parent before child; WM_NCDESTROY the children
  // first, child before parent.
  SendDestroy(hWnd);
  Dismantle(hWnd);
  return TRUE;
}

}  // namespace qelvra::simbackend

using sim::FindWindowRecord;
using sim::Window;

BOOL IsWindow(HWND hWnd) {
  return FindWindowRecord(hWnd) != nullptr ? TRUE : FALSE;
}

DWORD GetCurrentProcessId() {
  static const DWORD id = static_cast<DWORD>(::getpid());
  return id;
}

DWORD GetCurrentThreadId() {
  return sim::ThisThreadId();
}

DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* lpdwProcessId) {
  const Window* window = FindWindowRecord(hWnd);
  if (lpdwProcessId != nullptr) *lpdwProcessId = window != nullptr ? window->processId : 0;
  return window != nullptr ? window->threadId : 0;
}

LONG_PTR SetWindowLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  Window* window = FindWindowRecord(hWnd);
  if (window == nullptr) return 0;
  LONG_PTR previous = 0;
  switch (nIndex) {
    case GWL_WNDPROC:
      // A window without a procedure could not answer any message; refuse it as a failure.
      if (dwNewLong == 0 || sim::ProcedureChangeRefused()) return 0;
      previous = reinterpret_cast<LONG_PTR>(window->proc);
      window->proc = reinterpret_cast<WNDPROC>(dwNewLong);
      return previous;
    case GWL_STYLE:
      previous = window->style;
      window->style = dwNewLong;
      return previous;
    case GWL_ID:
      previous = window->id;
      window->id = dwNewLong;
      return previous;
    default:
      return 0;
  }
}

LONG_PTR GetWindowLong(HWND hWnd, int nIndex) {
  const Window* window = FindWindowRecord(hWnd);
  if (window == nullptr) return 0;
  switch (nIndex) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window->proc);
    case GWL_STYLE:
      return window->style;
    case GWL_ID:
      return window->id;
    default:
      return 0;
  }
}

namespace sim {
namespace {

// Kept out of GetProp, so that a read found among the recent ones needs no stack frame.
[[gnu::noinline]] LONG_PTR ReadAndRemember(HWND hWnd, std::u16string_view lpString) {
  const Window* window = FindWindowRecord(hWnd);
  if (window == nullptr) return 0;
  const LONG_PTR* value = window->properties.Find(lpString);
  if (lpString.size() >= 4 && lpString.size() <= kRecentNameLength) {
    RecentSet& set = RecentSetFor(hWnd, lpString.data(), lpString.size());
    RecentRead& recent = set.ways[set.older];
    set.older ^= 1;
    recent.epoch = propertyEpoch;
    recent.hwnd = hWnd;
    recent.length = static_cast<std::uint32_t>(lpString.size());
    recent.value = value;
    std::copy(lpString.begin(), lpString.end(), recent.name);
  }
  return value != nullptr ? *value : 0;
}

}  // namespace
}  // namespace sim

LONG_PTR GetProp(HWND hWnd, std::u16string_view lpString) {
  const std::size_t count = lpString.size();
  if (count >= 4) {
    const char16_t* text = lpString.data();
    sim::RecentSet& set = sim::RecentSetFor(hWnd, text, count);
    const std::uint64_t now = sim::propertyEpoch;
    if (set.ways[0].Holds(hWnd, text, count, now)) {
      set.older = 1;
      return set.ways[0].value != nullptr ? *set.ways[0].value : 0;
    }
    if (set.ways[1].Holds(hWnd, text, count, now)) {
      set.older = 0;
      return set.ways[1].value != nullptr ? *set.ways[1].value : 0;
    }
  }
  return sim::ReadAndRemember(hWnd, lpString);
}

BOOL SetProp(HWND hWnd, std::u16string_view lpString, LONG_PTR hData) {
  Window* window = FindWindowRecord(hWnd);
  if (window == nullptr || lpString.empty()) return FALSE;
  return window->properties.Set(lpString, hData) ? TRUE : FALSE;
}

LONG_PTR RemoveProp(HWND hWnd, std::u16string_view lpString) {
  Window* window = FindWindowRecord(hWnd);
  if (window == nullptr) return 0;
  return window->properties.Remove(lpString).value_or(0);
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  const Window* window = FindWindowRecord(hWnd);
  if (window == nullptr) return 0;
  if (uCmd == GW_CHILD) return window->children.empty() ? 0 : window->children.front();
  if (uCmd == GW_OWNER) return 0;  // the stand-in has no owned windows
  const std::vector<HWND>& siblings = sim::SiblingsOf(*window);
  auto it = std::find(siblings.begin(), siblings.end(), hWnd);
  if (it == siblings.end()) return 0;
  switch (uCmd) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return it + 1 != siblings.end() ? *(it + 1) : 0;
    case GW_HWNDPREV:
      return it != siblings.begin() ? *(it - 1) : 0;
    default:
      return 0;
  }
}

HWND GetParent(HWND hWnd) {
  const Window* window = FindWindowRecord(hWnd);
  return window != nullptr ? window->parent : 0;
}
