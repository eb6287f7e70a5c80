// The scale the menus are measured and drawn at.
//
// Every fixed distance of the menus (gaps, indents, the icon column's margins, the XP box and
// its shadow, separator lines) is written for 96 DPI and scaled by one rule: v x DPI / 96,
// rounded to the nearest pixel, halves away from zero (the platform's MulDiv). At 96 DPI every
// distance is what it always was; at 120 a 1-pixel distance stays 1 (1.25), at 144 it becomes 2
// (1.5), at 192 every distance doubles.
#pragma once

#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_dpi.h"

namespace qelvra {

constexpr Long ScaleForDpi(Long value, UINT dpi) {
  const long long scaled = static_cast<long long>(value) * dpi;
  constexpr long long kBase = USER_DEFAULT_SCREEN_DPI;
  return static_cast<Long>(scaled >= 0 ? (scaled + kBase / 2) / kBase
                                       : -((-scaled + kBase / 2) / kBase));
}

// The DPI the owner window's menus are shown at: its own (its monitor's, for a per-monitor-aware
// host), the system's where the platform has no per-window DPI or the window is gone.
inline UINT DpiOfOwner(HWND owner) {
  const UINT dpi = owner != 0 ? GetDpiForWindow(owner) : 0;
  if (dpi != 0) return dpi;
  const UINT system = GetDpiForSystem();
  return system != 0 ? system : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace qelvra
