// The stand-in's visual-style settings, shared by its theme, window-manager and registry
// answers: whether the menu visual style is active, the user's app mode, and the corner
// preference each window was given. Reset with the desktop.
#pragma once

#include <optional>

#include "qelvra10/platform/types.h"

namespace sim {

bool MenuVisualStyleActive();
// AppsUseLightTheme as the personalisation settings hold it; none until a test sets it.
std::optional<DWORD> AppsUseLightThemeValue();

}  // namespace sim
