// The stand-in's user settings: the system colours, metrics and non-client fonts that
// GetSysColor, GetSystemMetrics and SystemParametersInfo report. Tests and the demo change
// them here to play a settings change; ResetDesktop restores the defaults.
#pragma once

#include <string_view>

#include "qelvra10/platform/log_font.h"  // MakeLogFont
#include "qelvra10/platform/win_gdi.h"

namespace testhost {

// The menu font of SPI_GETNONCLIENTMETRICS. The menu bar height (iMenuHeight, SM_CYMENU - 1)
// is left alone unless menuHeight is positive.
void SetMenuFont(const LOGFONT& font, Long menuHeight = 0);
void SetIconTitleFont(const LOGFONT& font);
void SetSysColor(int index, COLORREF color);
void SetSystemMetric(int index, int value);
// The work area SPI_GETWORKAREA reports: the screen less the task bar (0, 0, 1024, 738 until
// set).
void SetWorkArea(const RECT& workArea);
// Makes SystemParametersInfo fail (return 0) for one action until restored, to play a platform
// that refuses the query.
void SetSystemParametersFailure(UINT action, bool fail);
// The accessibility settings SystemParametersInfo reports: keyboard cues (SPI_GETKEYBOARDCUES;
// off means "underline access keys only when Alt is pressed", and menus opened by the mouse
// then draw without underlines), a screen reader running (SPI_GETSCREENREADER) and a high
// contrast theme (SPI_GETHIGHCONTRAST with HCF_HIGHCONTRASTON; the theme's colours are set
// apart, with SetSysColor). The stand-in starts with cues on and the other two off; tell the
// windows of a change with BroadcastSettingChange. On Windows a played keyboard-cues setting
// is also the session's until the desktop is reset, as the platform's menu loop reads that.
void SetKeyboardCues(bool on);
void SetScreenReader(bool on);
void SetHighContrast(bool on);
// Back to the classic scheme, 1024 x 768 screen, 8-point menu font.
void RestoreDefaultSettings();

}  // namespace testhost
