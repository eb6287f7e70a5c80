// Colours, metrics and non-client fonts of the stand-in desktop: the classic 3-D scheme of a
// 1024 x 768 screen with 8-point menu fonts.
#include "backends/sim/backend_state.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include "backends/sim/core/handles.h"
#include "qelvra10/platform/log_font.h"

namespace sim {
namespace {

// Colour indexes run from 0 to COLOR_MENUBAR, so the count is one more than the last.
constexpr int kColorCount = COLOR_MENUBAR + 1;

// The whole state sits in one value, so assigning Defaults() restores every setting at once,
// including one added here later.
struct Settings {
  std::array<COLORREF, kColorCount> colors{};
  std::unordered_map<int, int> metrics;
  NONCLIENTMETRICS ncm;
  LOGFONT iconTitleFont;
  RECT workArea{0, 0, 1024, 738};
  // Actions that SystemParametersInfo must refuse for now.
  std::set<UINT> failing;
};

Settings Defaults() {
  Settings s;
  // The position in this list is the colour index, so the order must follow the COLOR_ constants.
  // Without the filler at 25, COLOR_HOTLIGHT and those after it would each read their neighbour's
  // colour.
  s.colors = {
      RGB(192, 192, 192),  // COLOR_SCROLLBAR
      RGB(0, 128, 128),    // COLOR_BACKGROUND
      RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(192, 192, 192),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
      RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(0, 0, 128),      // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(192, 192, 192),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(0, 0, 0),        // COLOR_3DDKSHADOW
      RGB(223, 223, 223),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
      RGB(192, 192, 192),  // 25, unused by the platform
      RGB(0, 0, 255),      // COLOR_HOTLIGHT
      RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
      RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
      RGB(0, 0, 128),      // COLOR_MENUHILIGHT
      RGB(192, 192, 192),  // COLOR_MENUBAR
  };
  // SM_CYMENU is one more than iMenuHeight below (19 against 18); SetMenuFont keeps the two in
  // that relation.
  s.metrics = {
      {SM_CXSCREEN, 1024},  {SM_CYSCREEN, 768},   {SM_CYCAPTION, 19},  {SM_CXBORDER, 1},
      {SM_CYBORDER, 1},     {SM_CXEDGE, 2},       {SM_CYEDGE, 2},      {SM_CXICON, 32},
      {SM_CYICON, 32},      {SM_CYMENU, 19},      {SM_CXSMICON, 16},   {SM_CYSMICON, 16},
      {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13}, {SM_CXMENUSIZE, 18}, {SM_CYMENUSIZE, 18}};
  // A negative height asks for character height in pixels: 8 points at 96 dots per inch are 8 * 96
  // / 72 = 10.67, rounded to 11.
  const LOGFONT normal = MakeLogFont(u"Tahoma", -11);
  const LOGFONT bold = MakeLogFont(u"Tahoma", -11, FW_BOLD);
  NONCLIENTMETRICS& n = s.ncm;
  n.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
  n.iBorderWidth = 1;
  n.iScrollWidth = 16;
  n.iScrollHeight = 16;
  n.iCaptionWidth = 18;
  n.iCaptionHeight = 18;
  n.lfCaptionFont = bold;
  n.iSmCaptionWidth = 12;
  n.iSmCaptionHeight = 15;
  n.lfSmCaptionFont = bold;
  n.iMenuWidth = 18;
  n.iMenuHeight = 18;
  n.lfMenuFont = normal;
  n.lfStatusFont = normal;
  n.lfMessageFont = normal;
  s.iconTitleFont = normal;
  return s;
}

Settings& Current() {
  static Settings settings = Defaults();
  return settings;
}

// Exists for its initializer, which hooks the defaults into the handle table's reset before any
// test changes a setting.
const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { Current() = Defaults(); });
  return true;
}();

}  // namespace
}  // namespace sim

namespace qelvra::simbackend {

using namespace sim;

// A menuHeight of zero or less changes the font alone. A height of 20 gives iMenuHeight 20 and
// SM_CYMENU 21.
void SetMenuFont(const LOGFONT& font, Long menuHeight) {
  Current().ncm.lfMenuFont = font;
  if (menuHeight > 0) {
    Current().ncm.iMenuHeight = menuHeight;
    Current().metrics[SM_CYMENU] = menuHeight + 1;
  }
}

void SetIconTitleFont(const LOGFONT& font) {
  Current().iconTitleFont = font;
}

void SetSysColor(int index, COLORREF color) {
  // The mask keeps the three colour bytes and drops the top one, so 0xFF0000FF is stored as
  // 0x000000FF. An index outside the table is ignored.
  if (index >= 0 && index < kColorCount) Current().colors[index] = color & 0x00FFFFFF;
}

void SetSystemMetric(int index, int value) {
  Current().metrics[index] = value;
}

void SetWorkArea(const RECT& workArea) {
  Current().workArea = workArea;
}

// The actions form a set, so a single call with false lifts the failure however often it was asked
// for.
void SetSystemParametersFailure(UINT action, bool fail) {
  if (fail)
    Current().failing.insert(action);
  else
    Current().failing.erase(action);
}

// The system brushes keep their handles and take the restored colours.
void RestoreDefaultSettings() {
  Current() = Defaults();
}

}  // namespace qelvra::simbackend

using namespace sim;

DWORD GetSysColor(int nIndex) {
  // The 0 for an unknown index is also the value of black, so a caller cannot tell the two apart.
  if (nIndex < 0 || nIndex >= kColorCount) return 0;
  return Current().colors[nIndex];
}

int GetSystemMetrics(int nIndex) {
  // Looks up with find, since operator[] would add an entry for each unknown index asked about. A
  // metric without an entry reads as 0.
  auto it = Current().metrics.find(nIndex);
  return it == Current().metrics.end() ? 0 : it->second;
}

BOOL SystemParametersInfo(UINT uiAction, UINT /*uiParam*/, void* pvParam, UINT /*fWinIni*/) {
  Settings& s = Current();
  // Checked before the switch, so a refused action leaves the caller's buffer untouched.
  if (!pvParam || s.failing.count(uiAction)) return FALSE;
  switch (uiAction) {
    case SPI_GETNONCLIENTMETRICS: {
      auto* ncm = static_cast<NONCLIENTMETRICS*>(pvParam);
      // Callers announce the record by its size; the ANSI size and our own both name it.
      if (ncm->cbSize != NONCLIENTMETRICS_ANSI_SIZE && ncm->cbSize != sizeof(NONCLIENTMETRICS))
        return FALSE;
      // The copy overwrites cbSize with the stored one, so the size the caller announced is kept
      // aside and put back.
      const UINT cb = ncm->cbSize;
      *ncm = s.ncm;
      ncm->cbSize = cb;
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
      *static_cast<LOGFONT*>(pvParam) = s.iconTitleFont;
      return TRUE;
    case SPI_GETWORKAREA:
      *static_cast<RECT*>(pvParam) = s.workArea;
      return TRUE;
    default:
      return FALSE;
  }
}
