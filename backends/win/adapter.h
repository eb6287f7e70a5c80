// Shared by the adapter files: turning the library's 32-bit handles into the platform's and
// back, the table of pointer-valued handles, and the adapter's bookkeeping.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "backends/win/backend_state.h"
#include "backends/win/system.h"
#include "qelvra10/platform/types.h"

namespace qelvra::winbackend {

// User and GDI handles are 32-bit values on both architectures; on 64-bit Windows the platform
// passes them sign-extended, so narrowing and widening lose nothing.
inline sys::Handle Wide(Long h) {
  return static_cast<sys::Handle>(h);
}
inline Long Narrow(sys::Handle h) {
  return static_cast<Long>(h);
}

// Image lists and module handles are pointers, which do not fit a Long on 64-bit Windows: the
// library gets a small number from this table instead. A value the table does not know is taken
// as the platform's own (a 32-bit host's image-list handle).
Long TableHandle(sys::Handle pointer);
// The handle for a value a host gives: one of the table's own handles stays itself (a list the
// library made), any other value is the platform's pointer and gets its table handle.
Long HostTableHandle(LONG_PTR value);
sys::Handle TablePointer(Long h);
void ForgetTableHandle(Long h);

// Live objects the library created.
void Created(Kind kind, sys::Handle h);
void Destroyed(Kind kind, sys::Handle h);
void CountDrawMenuBar(Long hwnd);

bool AppendMenuFails();
bool ProcedureChangeRefused();
// Counts a creation of the kind (testhost::Creation's number) and answers whether it must fail.
bool CreationRefused(int kind);
bool SystemParametersFails(UINT action);
std::optional<bool> AsyncKeyOverride(int vKey);
struct SettingsOverride {
  std::optional<sys::LogFont> menuFont;
  Long menuHeight = 0;
  std::optional<sys::LogFont> iconTitleFont;
  std::optional<sys::Rect> workArea;
  std::map<int, COLORREF> colors;
  std::map<int, int> metrics;
  // The accessibility settings a test plays; unset, the platform's own.
  std::optional<bool> keyboardCues;
  std::optional<bool> screenReader;
  std::optional<bool> highContrast;
};
// The system's brush for a colour, or one of the adapter's own for a colour a test changed.
sys::Handle SysColorBrushOverride(int index);
// True for a brush SysColorBrushOverride handed out. Like the system's colour brushes it is not
// the caller's to delete: DeleteObject leaves it alone and reports success.
bool IsSysColorBrushOverride(sys::Handle h);
const SettingsOverride& Settings();
// The visual-style settings a test played (SetMenuVisualStyle, SetAppsUseLightTheme), and
// the corner preferences the library asked for.
bool MenuVisualStyleOff();
std::optional<DWORD> AppsUseLightThemeOverride();
void RecordCornerPreference(Long hwnd, DWORD preference);

}  // namespace qelvra::winbackend
