// What the Windows backend's adapter keeps of its own, for the test host: the objects the
// library created and has not destroyed, the platform failures a test plays and the settings
// a test changes. None of it touches the real desktop: the adapter sees every call the
// library makes and answers from here where a test asked it to.
#pragma once

#include <optional>

#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_gdi.h"

namespace qelvra::winbackend {

enum class Kind {
  Window,
  Menu,
  DC,
  Bitmap,
  Brush,
  Font,
  Pen,
  Icon,
  ImageList,
  RegistryKey,
  Count_
};

// Objects of the kind that the library (or the test host, for windows) created through the
// adapter and that are still alive.
int LiveCount(Kind kind);
// The test host's windows, counted while IsWindow holds for them.
void TrackWindow(HWND hwnd);

// How often DrawMenuBar was called for the window.
int DrawMenuBarCount(HWND hwnd);

// Played platform failures and settings, until changed or Reset.
void SetAppendMenuFailure(bool fail);
void SetSystemParametersFailure(UINT action, bool fail);
void SetAsyncKeyState(int vKey, bool down);
void SetMenuFont(const LOGFONT& font, Long menuHeight);
void SetIconTitleFont(const LOGFONT& font);
void SetWorkArea(const RECT& workArea);
void SetSysColor(int index, COLORREF color);
void SetSystemMetric(int index, int value);
void RestoreDefaultSettings();

// Forgets the counts, failures and settings (a fresh desktop for the next test).
void Reset();

}  // namespace qelvra::winbackend
