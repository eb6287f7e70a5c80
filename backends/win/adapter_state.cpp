// The adapter's bookkeeping: live objects, the handle table, played failures and settings.
#include <array>
#include <bit>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "backends/win/adapter.h"

namespace qelvra::winbackend {

namespace {

// Table handles sit in a range of their own, far from the values the platform hands out for
// user and GDI objects in practice.
constexpr Long kFirstTableHandle = 0x3E000000;

// One instance, reached through S(), holds what the functions below share. Reset empties it except
// for the handle table and its counter.
struct State {
  // By the 32-bit value: the platform may answer a handle zero-extended where the library
  // widens it by sign.
  std::array<std::set<Long>, static_cast<std::size_t>(Kind::Count_)> live;
  // table and tableOf are inverses of each other: TableHandle adds to both and ForgetTableHandle
  // erases from both, so an entry in one without the other would break the pairing.
  std::unordered_map<Long, sys::Handle> table;
  std::unordered_map<sys::Handle, Long> tableOf;
  Long nextTableHandle = kFirstTableHandle;
  std::map<Long, int> drawMenuBarCounts;
  bool appendMenuFails = false;
  // The pressure a test plays, by the kinds of testhost/desktop/pressure.h.
  int creationCalls[kCreationKinds] = {};
  // Holds the absolute number of the call to refuse, counted as in creationCalls; 0 means no
  // refusal is planned.
  int creationFailAt[kCreationKinds] = {};
  bool creationFailsLater[kCreationKinds] = {};
  bool procedureChangeRefused = false;
  std::set<UINT> failingActions;
  // A key that is absent has no override, which differs from one stored as false (played as up).
  std::map<int, bool> keys;
  SettingsOverride settings;
  bool visualStyleOff = false;
  std::optional<DWORD> appsUseLightTheme;
  std::map<Long, DWORD> corners;
};

State& S() {
  static State state;
  return state;
}

std::set<Long>& Live(Kind kind) {
  return S().live[static_cast<std::size_t>(kind)];
}

// Only windows and menus can be checked with the platform. Entries of other kinds count as alive
// until Destroyed or Reset removes them.
bool StillAlive(Kind kind, Long h) {
  switch (kind) {
    case Kind::Window:
      return sys::IsWindow(Wide(h));
    case Kind::Menu:
      // Menus also go with their parent menu or their window.
      return sys::IsMenu(Wide(h));
    default:
      return true;
  }
}

}  // namespace

Long TableHandle(sys::Handle pointer) {
  if (pointer == 0) return 0;
  State& s = S();
  if (auto it = s.tableOf.find(pointer); it != s.tableOf.end()) return it->second;
  const Long h = s.nextTableHandle;
  s.nextTableHandle += 4;
  s.table[h] = pointer;
  s.tableOf[pointer] = h;
  return h;
}

// A value that is already a table handle comes back unchanged instead of being wrapped a second
// time as if it were a pointer. The range test must precede the narrowing: 0x13E000000 would
// otherwise be cut to 0x3E000000 and could match an unrelated entry.
Long HostTableHandle(LONG_PTR value) {
  if (value >= INT32_MIN && value <= INT32_MAX && S().table.count(static_cast<Long>(value)) != 0) {
    return static_cast<Long>(value);
  }
  return TableHandle(static_cast<sys::Handle>(value));
}

// A value that was not issued by the table is treated as an ordinary handle and widened.
sys::Handle TablePointer(Long h) {
  const State& s = S();
  if (auto it = s.table.find(h); it != s.table.end()) return it->second;
  return Wide(h);
}

void ForgetTableHandle(Long h) {
  State& s = S();
  if (auto it = s.table.find(h); it != s.table.end()) {
    // tableOf goes first because its key is read through the iterator, which the next erase
    // invalidates.
    s.tableOf.erase(it->second);
    s.table.erase(it);
  }
}

void Created(Kind kind, sys::Handle h) {
  // A failed creation's 0 is ignored, so callers can pass their result on unchecked; a handle
  // recorded twice counts once.
  if (h != 0) Live(kind).insert(Narrow(h));
}

void Destroyed(Kind kind, sys::Handle h) {
  Live(kind).erase(Narrow(h));
}

void CountDrawMenuBar(Long hwnd) {
  ++S().drawMenuBarCounts[hwnd];
}

bool AppendMenuFails() {
  return S().appendMenuFails;
}

bool ProcedureChangeRefused() {
  return S().procedureChangeRefused;
}

// Each call with a valid kind counts as one creation attempt, whether or not a failure is planned,
// so a creating function should ask exactly once per attempt.
bool CreationRefused(int kind) {
  State& s = S();
  if (kind < 0 || kind >= kCreationKinds) return false;
  const int call = ++s.creationCalls[kind];
  const int at = s.creationFailAt[kind];
  return at != 0 && (call == at || (s.creationFailsLater[kind] && call > at));
}

void SetCreationFailure(int kind, int nth, bool andLater) {
  State& s = S();
  if (kind < 0 || kind >= kCreationKinds) return;
  // nth is relative to the calls already made: after 3 calls, nth = 2 stores 5, so the next call
  // passes and the one after it is refused. Zero or less cancels the plan.
  s.creationFailAt[kind] = nth > 0 ? s.creationCalls[kind] + nth : 0;
  s.creationFailsLater[kind] = andLater;
}

// The call counts are kept, so CreationCalls still reports the attempts made under pressure.
void EndCreationFailures() {
  State& s = S();
  for (int k = 0; k < kCreationKinds; ++k) {
    s.creationFailAt[k] = 0;
    s.creationFailsLater[k] = false;
  }
}

int CreationCalls(int kind) {
  return kind >= 0 && kind < kCreationKinds ? S().creationCalls[kind] : 0;
}

bool SystemParametersFails(UINT action) {
  return S().failingActions.count(action) != 0;
}

std::optional<bool> AsyncKeyOverride(int vKey) {
  const auto& keys = S().keys;
  if (auto it = keys.find(vKey); it != keys.end()) return it->second;
  return std::nullopt;
}

const SettingsOverride& Settings() {
  return S().settings;
}

// Counting also prunes: entries the platform no longer knows are erased on the way, which covers
// submenus destroyed along with their parent.
int LiveCount(Kind kind) {
  std::set<Long>& live = Live(kind);
  for (auto it = live.begin(); it != live.end();) {
    it = StillAlive(kind, *it) ? std::next(it) : live.erase(it);
  }
  return static_cast<int>(live.size());
}

void TrackWindow(HWND hwnd) {
  Created(Kind::Window, Wide(hwnd));
}

int DrawMenuBarCount(HWND hwnd) {
  // The count outlives the window in the map, so a destroyed window is answered here with 0.
  if (!sys::IsWindow(Wide(hwnd))) return 0;
  const auto& counts = S().drawMenuBarCounts;
  auto it = counts.find(hwnd);
  return it == counts.end() ? 0 : it->second;
}

void SetAppendMenuFailure(bool fail) {
  S().appendMenuFails = fail;
}

void SetProcedureChangeRefusal(bool refuse) {
  S().procedureChangeRefused = refuse;
}

void SetSystemParametersFailure(UINT action, bool fail) {
  if (fail) {
    S().failingActions.insert(action);
  } else {
    S().failingActions.erase(action);
  }
}

void SetAsyncKeyState(int vKey, bool down) {
  S().keys[vKey] = down;
}

void SetMenuFont(const LOGFONT& font, Long menuHeight) {
  S().settings.menuFont = std::bit_cast<sys::LogFont>(font);
  // A height of zero or less leaves any height set earlier in place.
  if (menuHeight > 0) S().settings.menuHeight = menuHeight;
}

void SetIconTitleFont(const LOGFONT& font) {
  S().settings.iconTitleFont = std::bit_cast<sys::LogFont>(font);
}

void SetWorkArea(const RECT& workArea) {
  S().settings.workArea = std::bit_cast<sys::Rect>(workArea);
}

void SetSysColor(int index, COLORREF color) {
  S().settings.colors[index] = color;
}

void SetSystemMetric(int index, int value) {
  S().settings.metrics[index] = value;
}

// The platform's own menu loop decides ODS_NOACCEL by the session's setting, so a played
// setting is given to the session as well; Reset puts back what the session had.
static std::optional<bool>& SessionKeyboardCues() {
  static std::optional<bool> before;
  return before;
}

// Forgetting the saved value makes a second call do nothing and lets the next SetKeyboardCues save
// the session's setting afresh.
static void RestoreSessionSettings() {
  if (!SessionKeyboardCues()) return;
  sys::SetBoolSetting(SPI_SETKEYBOARDCUES, *SessionKeyboardCues());
  SessionKeyboardCues().reset();
}

void SetKeyboardCues(bool on) {
  S().settings.keyboardCues = on;
  bool now = true;
  // Saved only before the first change; a second call would otherwise record the played value as
  // the session's own.
  if (!SessionKeyboardCues() && sys::BoolSetting(SPI_GETKEYBOARDCUES, &now)) {
    SessionKeyboardCues() = now;
  }
  sys::SetBoolSetting(SPI_SETKEYBOARDCUES, on);
}

void SetScreenReader(bool on) {
  S().settings.screenReader = on;
}

void SetHighContrast(bool on) {
  S().settings.highContrast = on;
}

namespace {

// The brushes of changed colours, one per colour, kept for the life of the process as the
// system keeps its own colour brushes.
std::map<COLORREF, sys::Handle>& OverrideBrushes() {
  static std::map<COLORREF, sys::Handle> brushes;
  return brushes;
}

}  // namespace

bool IsSysColorBrushOverride(sys::Handle h) {
  // The map can hold 0 for a colour whose brush could not be created, so 0 must not be searched
  // for.
  if (h == 0) return false;
  for (const auto& [color, brush] : OverrideBrushes())
    if (brush == h) return true;
  return false;
}

// Answers 0 when the index has no changed colour. Brushes are keyed by colour, so two indexes set
// to the same colour share one.
sys::Handle SysColorBrushOverride(int index) {
  auto& brushes = OverrideBrushes();
  const auto& colors = S().settings.colors;
  auto it = colors.find(index);
  if (it == colors.end()) return 0;
  // A new colour starts as 0 in the map, and the reference stores the created brush there. If
  // creation fails the 0 stays, and the next call tries again.
  sys::Handle& brush = brushes[it->second];
  if (brush == 0) brush = sys::CreateSolidBrush(it->second);
  return brush;
}

void SetMenuVisualStyle(bool active) {
  S().visualStyleOff = !active;
}

void SetAppsUseLightTheme(bool light) {
  S().appsUseLightTheme = light ? 1 : 0;
}

// Answers -1 when no preference was recorded for the window.
Long WindowCornerPreference(HWND hwnd) {
  const auto& corners = S().corners;
  const auto it = corners.find(hwnd);
  return it == corners.end() ? -1 : static_cast<Long>(it->second);
}

bool MenuVisualStyleOff() {
  return S().visualStyleOff;
}

std::optional<DWORD> AppsUseLightThemeOverride() {
  return S().appsUseLightTheme;
}

void RecordCornerPreference(Long hwnd, DWORD preference) {
  S().corners[hwnd] = preference;
}

// Narrower than Reset: visual style, light theme, keys and planned failures stay as they are.
void RestoreDefaultSettings() {
  S().settings = {};
  RestoreSessionSettings();
}

void Reset() {
  State& s = S();
  // The objects are only forgotten here, not destroyed.
  for (auto& live : s.live) live.clear();
  s.drawMenuBarCounts.clear();
  s.appendMenuFails = false;
  for (int k = 0; k < kCreationKinds; ++k) {
    // Unlike EndCreationFailures this also restarts the counting, so the next attempt of each kind
    // is call 1.
    s.creationCalls[k] = s.creationFailAt[k] = 0;
    s.creationFailsLater[k] = false;
  }
  s.procedureChangeRefused = false;
  s.failingActions.clear();
  s.keys.clear();
  s.settings = {};
  RestoreSessionSettings();
  s.visualStyleOff = false;
  s.appsUseLightTheme.reset();
  s.corners.clear();
}

}  // namespace qelvra::winbackend
