#include "qelvra10/render/native_theme.h"

#include "qelvra10/platform/win_registry.h"

namespace qelvra {
namespace {

constexpr std::u16string_view kMenuClass = u"MENU";

// The style's own sizes, at 96 pixels per inch: a 16-pixel mark with 3 pixels around it and
// 2 around its background, item text 2 pixels from the gutter, a 9-pixel arrow with 4 pixels
// before the right edge, a 7-pixel separator.
constexpr Long kOwnCheckSize = 16;
constexpr int kOwnCheckMargin = 3;
constexpr int kOwnCheckBackgroundMargin = 2;
constexpr int kOwnItemMarginLeft = 2;
constexpr int kOwnItemMarginRight = 2;
constexpr Long kOwnSubmenuSize = 9;
constexpr int kOwnSubmenuMargin = 4;
constexpr Long kOwnSeparatorHeight = 7;

// A size the theme reports, or the style's own where it has none (a part missing from the
// visual style answers an error or nothing).
SIZE PartSize(HTHEME theme, HDC hDC, int part, int state, SIZE own) {
  SIZE size{};
  if (GetThemePartSize(theme, hDC, part, state, nullptr, TS_TRUE, &size) != S_OK || size.cx <= 0 ||
      size.cy <= 0)
    return own;
  return size;
}

MARGINS Margins(HTHEME theme, HDC hDC, int part, int state, MARGINS own) {
  MARGINS margins{};
  if (GetThemeMargins(theme, hDC, part, state, TMT_CONTENTMARGINS, nullptr, &margins) != S_OK)
    return own;
  return margins;
}

NativeMetrics ReadMetrics(HTHEME theme, HDC hDC) {
  const NativeMetrics own = OwnNativeMetrics();
  NativeMetrics m;
  m.check = PartSize(theme, hDC, MENU_POPUPCHECK, MC_CHECKMARKNORMAL, own.check);
  m.checkMargins = Margins(theme, hDC, MENU_POPUPCHECK, MC_CHECKMARKNORMAL, own.checkMargins);
  m.checkBackgroundMargins =
      Margins(theme, hDC, MENU_POPUPCHECKBACKGROUND, MCB_NORMAL, own.checkBackgroundMargins);
  m.itemMargins = Margins(theme, hDC, MENU_POPUPITEM, MPI_NORMAL, own.itemMargins);
  m.submenu = PartSize(theme, hDC, MENU_POPUPSUBMENU, MSM_NORMAL, own.submenu);
  m.submenuMargins = Margins(theme, hDC, MENU_POPUPSUBMENU, MSM_NORMAL, own.submenuMargins);
  m.separatorHeight = PartSize(theme, hDC, MENU_POPUPSEPARATOR, 0, SIZE{1, own.separatorHeight}).cy;
  return m;
}

}  // namespace

NativeMetrics OwnNativeMetrics() {
  NativeMetrics m;
  m.check = SIZE{kOwnCheckSize, kOwnCheckSize};
  m.checkMargins = MARGINS{kOwnCheckMargin, kOwnCheckMargin, kOwnCheckMargin, kOwnCheckMargin};
  m.checkBackgroundMargins = MARGINS{kOwnCheckBackgroundMargin, kOwnCheckBackgroundMargin,
                                     kOwnCheckBackgroundMargin, kOwnCheckBackgroundMargin};
  m.itemMargins = MARGINS{kOwnItemMarginLeft, kOwnItemMarginRight, 0, 0};
  m.submenu = SIZE{kOwnSubmenuSize, kOwnSubmenuSize};
  m.submenuMargins = MARGINS{0, kOwnSubmenuMargin, 0, 0};
  m.separatorHeight = kOwnSeparatorHeight;
  return m;
}

HTHEME NativeTheme::MenuTheme(HWND hwnd, UINT dpi, HDC hDC, const NativeMetrics** metrics) {
  // Visual styles can go off without a message reaching the control (a program that turns
  // them off for itself): the handles kept for them go too.
  const bool themed = IsAppThemed() != 0;
  if (!themed) CloseAll();
  for (const Entry& entry : entries_) {
    if (entry.hwnd == hwnd && entry.dpi == dpi) {
      *metrics = &entry.metrics;
      return entry.theme;
    }
  }
  const HTHEME theme = themed ? OpenThemeData(hwnd, kMenuClass) : 0;
  if (theme == 0) {
    // No visual style: nothing to keep open, and asked again after the next settings change.
    if (!fallbackRead_) {
      fallback_ = OwnNativeMetrics();
      fallbackRead_ = true;
    }
    *metrics = &fallback_;
    return 0;
  }
  entries_.push_back(Entry{hwnd, dpi, theme, ReadMetrics(theme, hDC)});
  *metrics = &entries_.back().metrics;
  return theme;
}

void NativeTheme::CloseAll() {
  for (const Entry& entry : entries_) CloseThemeData(entry.theme);
  entries_.clear();
}

void NativeTheme::SettingsChanged() {
  CloseAll();
  appModeRead_ = false;
  roundedPopup_ = 0;
}

bool NativeTheme::Dark(CSPColorModeConstants mode) {
  if (mode == cspColorModeDark) return true;
  if (mode == cspColorModeLight) return false;
  // Any other stored value follows the system, as the default does.
  if (!appModeRead_) {
    DWORD light = 1;
    systemDark_ = RegGetValue(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightTheme,
                              RRF_RT_REG_DWORD, &light) == ERROR_SUCCESS &&
                  light == 0;
    appModeRead_ = true;
  }
  return systemDark_;
}

void NativeTheme::RoundCorners(HWND popup) {
  if (popup == 0 || popup == roundedPopup_) return;
  roundedPopup_ = popup;
  // Fails, changing nothing, where the window manager does not round windows.
  const DWORD preference = DWMWCP_ROUNDSMALL;
  DwmSetWindowAttribute(popup, DWMWA_WINDOW_CORNER_PREFERENCE, &preference, sizeof preference);
}

}  // namespace qelvra
