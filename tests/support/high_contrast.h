// A high-contrast theme for tests: the platform's black theme colours with the theme flag on,
// as a user who switches to it gets them.
#pragma once

#include "qelvra10/platform/win_gdi.h"
#include "testhost/desktop/settings.h"

namespace qelvra::test {

struct ThemeColour {
  int index;
  COLORREF color;
};
inline constexpr ThemeColour kHighContrastBlack[] = {
    {COLOR_MENU, RGB(0, 0, 0)},
    {COLOR_MENUTEXT, RGB(255, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
    {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_GRAYTEXT, RGB(63, 242, 63)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    {COLOR_BTNSHADOW, RGB(255, 255, 255)},
    {COLOR_3DDKSHADOW, RGB(255, 255, 255)},
    {COLOR_3DLIGHT, RGB(255, 255, 255)},
    {COLOR_MENUBAR, RGB(0, 0, 0)},
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
};

inline void UseHighContrastBlack() {
  for (const ThemeColour& c : kHighContrastBlack) testhost::SetSysColor(c.index, c.color);
  testhost::SetHighContrast(true);
}

}  // namespace qelvra::test
