// What the native highlight style keeps between requests: the menu theme handles of the
// platform's visual style, one per window and DPI, the part sizes and margins read from each,
// and the user's app mode (light or dark) as last read.
//
// Handles are opened on the first request that needs one and closed when the theme may have
// changed (a settings or theme change) and when the control goes, so measuring and drawing a
// popup allocates nothing per entry after its first showing.
#pragma once

#include <vector>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_theme.h"
#include "qelvra10/render/appearance_values.h"

namespace qelvra {

// The sizes the native style lays an entry out with, read from the menu theme (or, without
// one, the style's own).
struct NativeMetrics {
  SIZE check{};                      // the check mark part (MENU_POPUPCHECK, TS_TRUE)
  MARGINS checkMargins{};            // around the check mark (content margins)
  MARGINS checkBackgroundMargins{};  // around the check background (content margins)
  MARGINS itemMargins{};             // of the popup item (content margins)
  SIZE submenu{};                    // the submenu arrow part
  MARGINS submenuMargins{};          // around the arrow (content margins)
  Long separatorHeight = 0;          // the separator part's height
};

class NativeTheme {
 public:
  NativeTheme() = default;
  ~NativeTheme() { CloseAll(); }
  NativeTheme(const NativeTheme&) = delete;
  NativeTheme& operator=(const NativeTheme&) = delete;

  // The "MENU" theme of the window at the DPI, opened on first use; 0 without a visual style.
  // `metrics` then holds its sizes (or the style's own sizes when there is no theme).
  HTHEME MenuTheme(HWND hwnd, UINT dpi, HDC hDC, const NativeMetrics** metrics);
  // Closes every handle; the next request opens them again.
  void CloseAll();
  // A settings change: the theme and the app mode are read again on the next request.
  void SettingsChanged();
  // Whether the native style draws dark for the colour mode: dark, light, or the user's app
  // mode (read once, and again after a settings change).
  bool Dark(CSPColorModeConstants mode);
  // Asks once per popup window for the platform's small rounded corners.
  void RoundCorners(HWND popup);

  // Theme handles open now (for tests of the cache).
  std::size_t OpenHandles() const { return entries_.size(); }

 private:
  struct Entry {
    HWND hwnd = 0;
    UINT dpi = 0;
    HTHEME theme = 0;
    NativeMetrics metrics;
  };
  std::vector<Entry> entries_;
  NativeMetrics fallback_;
  bool fallbackRead_ = false;
  bool appModeRead_ = false;
  bool systemDark_ = false;
  HWND roundedPopup_ = 0;
};

// The style's own sizes, used without a visual style (and for the dark palette).
NativeMetrics OwnNativeMetrics();

}  // namespace qelvra
