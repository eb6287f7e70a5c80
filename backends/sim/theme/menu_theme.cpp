// The stand-in's visual style: a "MENU" class of its own, active unless a test turns it off
// (testhost/desktop/visual_style.h), with the parts menus are drawn with. Its look, at 96 pixels
// per inch:
//
//   part                       state                 draws                               size
//   MENU_POPUPBACKGROUND       any                   fill 249,249,249
//   MENU_POPUPBORDERS          any                   1-pixel frame 204,204,204
//   MENU_POPUPGUTTER           any                   fill 240,240,240, 1-pixel line 226,226,226
//                                                    at its right edge
//   MENU_POPUPITEM             MPI_NORMAL, _DISABLED nothing                             margins
//   4,4,0,0
//                              MPI_HOT               fill 204,232,255, frame 153,209,255
//                              MPI_DISABLEDHOT       fill 230,230,230
//   MENU_POPUPCHECKBACKGROUND  MCB_NORMAL, _BITMAP   fill 174,215,247, frame 98,162,228 margins
//   2,2,2,2
//                              MCB_DISABLED          fill 230,230,230, frame 204,204,204
//   MENU_POPUPCHECK            MC_CHECKMARK*         the tick below, 0,0,0 (disabled     16 x 16,
//                              MC_BULLET*            160,160,160); a bullet likewise     margins
//                              3,3,3,3
//   MENU_POPUPSEPARATOR        any                   1-pixel line 215,215,215, centred   6 high
//   MENU_POPUPSUBMENU          MSM_NORMAL, _DISABLED the arrow below, as the tick        9 x 9,
//                                                                                        margins
//                                                                                        0,4,0,0
//   MENU_BARBACKGROUND         any                   fill 255,255,255
//   MENU_BARITEM               MBI_HOT               fill 229,243,255
//                              MBI_PUSHED            fill 204,232,255
//
// Text (DrawThemeText, TMT_TEXTCOLOR) is 0,0,0, disabled states 109,109,109. Parts and states
// outside the table draw nothing and report no size (E_FAIL), as a style that lacks them.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "backends/sim/core/handles.h"
#include "backends/sim/theme/theme_state.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_theme.h"

namespace sim {
namespace {

// The cast is needed because the value does not fit a positive signed 32-bit HRESULT. Its set top
// bit is what makes it a failure code.
constexpr HRESULT kInvalidHandle = static_cast<HRESULT>(0x80070006);    // E_HANDLE
constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057);  // E_INVALIDARG

// The object behind an HTHEME. The drawing and query calls below only check that it exists: what
// they answer depends on the part and state alone.
struct ThemeObject {
  HWND window = 0;
};

// The entry points below call this first and turn a null result into kInvalidHandle, before they
// look at any other argument.
ThemeObject* Theme(HTHEME h) {
  return HandleTable::Instance().Get<ThemeObject>(h, Kind::Theme);
}

// The glyphs, one string per row, "#" a pixel in the glyph's colour.
constexpr std::array<std::string_view, 7> kTick = {
    "......#", ".....##", "#...##.", "##.##..", ".###...", "..#....", ".......",
};
// The two blank rows count towards the height when Glyph centres it, so the dot sits a pixel above
// the middle: in a 16-pixel square its ink covers rows 5 to 8, not 6 to 9.
constexpr std::array<std::string_view, 6> kBullet = {
    ".##.", "####", "####", ".##.", "....", "....",
};
// In the 9 x 9 square that Size reports, the 4 x 7 arrow starts at column 2 and row 1.
constexpr std::array<std::string_view, 7> kArrow = {
    "#...", "##..", "###.", "####", "###.", "##..", "#...",
};

// Ink colours are for glyphs and text colours for DrawThemeText and GetThemeColor. They agree at
// black but differ when disabled (160 against 109), so the pairs stay separate.
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kDisabledInk = RGB(160, 160, 160);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kDisabledText = RGB(109, 109, 109);

// Makes and deletes a brush per call, so nothing outlives it. FillRect leaves out the right and
// bottom edges, which is why one-pixel lines below are written as x to x + 1.
void Fill(HDC hdc, RECT r, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

// Paints the whole rectangle in the frame colour, then covers all but a one-pixel rim with the
// fill. The order matters: the other way round, the frame would hide the fill. For 0,0,10,10 the
// inner part is 1,1,9,9.
void FillFramed(HDC hdc, const RECT& r, COLORREF fill, COLORREF frame) {
  Fill(hdc, r, frame);
  Fill(hdc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, fill);
}

// Draws the glyph centred in the rectangle.
template <std::size_t N>
void Glyph(HDC hdc, const RECT& r, const std::array<std::string_view, N>& rows, COLORREF color) {
  // The width comes from the first row only, so the rows of a glyph must be equally long; a
  // shorter one would be read past its end. The height is the number of rows, blank ones included.
  const Long width = static_cast<Long>(rows[0].size()), height = static_cast<Long>(N);
  // Halving drops the odd pixel: the 7-wide tick in a 16-wide rectangle starts at (16 - 7) / 2 =
  // 4, leaving 4 pixels on its left and 5 on its right.
  const Long left = r.left + (r.right - r.left - width) / 2;
  const Long top = r.top + (r.bottom - r.top - height) / 2;
  for (Long y = 0; y < height; ++y)
    for (Long x = 0; x < width; ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
        Fill(hdc, RECT{left + x, top + y, left + x + 1, top + y + 1}, color);
}

// The result says whether the style knows the part and state, not whether anything was painted: a
// normal popup item paints nothing and still returns true. DrawThemeBackground turns false into
// E_FAIL.
bool Draw(HDC hdc, int part, int state, const RECT& r) {
  switch (part) {
    case MENU_POPUPBACKGROUND:
      Fill(hdc, r, RGB(249, 249, 249));
      return true;
    case MENU_POPUPBORDERS: {
      // FrameRect paints only the rim, so a background already drawn inside it survives. The brush
      // is deleted here because FrameRect does not take ownership of it.
      const HBRUSH frame = CreateSolidBrush(RGB(204, 204, 204));
      FrameRect(hdc, &r, frame);
      DeleteObject(frame);
      return true;
    }
    case MENU_POPUPGUTTER:
      Fill(hdc, r, RGB(240, 240, 240));
      // Drawn after the fill so that it stays visible. For a gutter from 0 to 28 the line takes
      // column 27, inside the rectangle.
      Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, RGB(226, 226, 226));
      return true;
    case MENU_POPUPITEM:
      if (state == MPI_HOT) FillFramed(hdc, r, RGB(204, 232, 255), RGB(153, 209, 255));
      if (state == MPI_DISABLEDHOT) Fill(hdc, r, RGB(230, 230, 230));
      // A range check on consecutive state numbers: normal and disabled items fall inside it, so
      // they succeed without painting and leave the popup background showing.
      return state >= MPI_NORMAL && state <= MPI_DISABLEDHOT;
    case MENU_POPUPCHECKBACKGROUND:
      if (state == MCB_DISABLED)
        FillFramed(hdc, r, RGB(230, 230, 230), RGB(204, 204, 204));
      else if (state == MCB_NORMAL || state == MCB_BITMAP)
        FillFramed(hdc, r, RGB(174, 215, 247), RGB(98, 162, 228));
      return state >= MCB_DISABLED && state <= MCB_BITMAP;
    case MENU_POPUPCHECK: {
      // Only chooses the ink; the glyph itself is chosen by the pair of states tested below.
      const bool disabled = state == MC_CHECKMARKDISABLED || state == MC_BULLETDISABLED;
      if (state == MC_CHECKMARKNORMAL || state == MC_CHECKMARKDISABLED)
        Glyph(hdc, r, kTick, disabled ? kDisabledInk : kInk);
      else if (state == MC_BULLETNORMAL || state == MC_BULLETDISABLED)
        Glyph(hdc, r, kBullet, disabled ? kDisabledInk : kInk);
      return state >= MC_CHECKMARKNORMAL && state <= MC_BULLETDISABLED;
    }
    case MENU_POPUPSEPARATOR: {
      // For a separator 6 pixels high starting at 0 this gives y = 3, so the line covers row 3
      // alone.
      const Long y = (r.top + r.bottom) / 2;
      Fill(hdc, RECT{r.left, y, r.right, y + 1}, RGB(215, 215, 215));
      return true;
    }
    case MENU_POPUPSUBMENU:
      Glyph(hdc, r, kArrow, state == MSM_DISABLED ? kDisabledInk : kInk);
      return true;
    case MENU_BARBACKGROUND:
      Fill(hdc, r, RGB(255, 255, 255));
      return true;
    case MENU_BARITEM:
      if (state == MBI_HOT) Fill(hdc, r, RGB(229, 243, 255));
      if (state == MBI_PUSHED) Fill(hdc, r, RGB(204, 232, 255));
      return true;
    default:
      return false;
  }
}

// Shared by DrawThemeText and GetThemeColor, so that the colour reported is the colour drawn. For
// bar items a lower bound is enough because the disabled states (plain, hot, pushed) are numbered
// last; popup items name their two.
bool DisabledText(int part, int state) {
  return (part == MENU_POPUPITEM && (state == MPI_DISABLED || state == MPI_DISABLEDHOT)) ||
         (part == MENU_BARITEM && state >= MBI_DISABLED);
}

// Leaves *size untouched when it returns false, which GetThemePartSize reports as E_FAIL. The
// sizes are fixed pixels at 96 per inch; no scaling happens here.
bool Size(int part, SIZE* size) {
  switch (part) {
    case MENU_POPUPCHECK:
      *size = SIZE{16, 16};
      return true;
    case MENU_POPUPSUBMENU:
      *size = SIZE{9, 9};
      return true;
    case MENU_POPUPSEPARATOR:
      *size = SIZE{6, 6};
      return true;
    default:
      return false;
  }
}

// MARGINS is ordered left, right, top, bottom, so 4,4,0,0 pads an item at its sides only, and
// 0,4,0,0 pads the submenu arrow only on its right.
bool Margins(int part, MARGINS* margins) {
  switch (part) {
    case MENU_POPUPITEM:
      *margins = MARGINS{4, 4, 0, 0};
      return true;
    case MENU_POPUPCHECKBACKGROUND:
      *margins = MARGINS{2, 2, 2, 2};
      return true;
    case MENU_POPUPCHECK:
      *margins = MARGINS{3, 3, 3, 3};
      return true;
    case MENU_POPUPSUBMENU:
      *margins = MARGINS{0, 4, 0, 0};
      return true;
    default:
      return false;
  }
}

// Class lists name classes separated by ";", compared without regard to case.
bool ListsMenu(std::u16string_view list) {
  // With "Button;menu" the first pass takes "Button" (0 to 6), the second starts at 7 and takes
  // "menu", which matches.
  std::size_t start = 0;
  while (start <= list.size()) {
    // A missing separator gives npos, which min turns into the end of the list. The start = end +
    // 1 below then passes the size and ends the loop.
    const std::size_t end = std::min(list.find(u';', start), list.size());
    std::u16string_view name = list.substr(start, end - start);
    if (name.size() == 4 &&
        std::equal(name.begin(), name.end(), u"MENU", [](char16_t a, char16_t b) {
          // Only the list's character is folded, since the literal is already upper case. Spaces
          // are not trimmed, so " MENU" has five characters and does not match.
          return (a >= u'a' && a <= u'z' ? static_cast<char16_t>(a - 32) : a) == b;
        }))
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace
}  // namespace sim

using namespace sim;

// Returns 0 when the style is off or the list does not name the menu class, and callers must then
// draw without a theme. A handle already open keeps drawing if the style is turned off later, as
// only opening checks it. Each one is given up through CloseThemeData.
HTHEME OpenThemeData(HWND hwnd, std::u16string_view classList) {
  if (!MenuVisualStyleActive() || !ListsMenu(classList)) return 0;
  auto theme = MakeObject<ThemeObject>();
  theme->window = hwnd;
  return HandleTable::Instance().Add(Kind::Theme, std::move(theme));
}

HRESULT CloseThemeData(HTHEME hTheme) {
  // Remove is given no kind, so the kind is checked first; the && keeps a handle of another kind
  // from being removed here.
  return HandleTable::Instance().Contains(hTheme, Kind::Theme) &&
                 HandleTable::Instance().Remove(hTheme)
             ? S_OK
             : kInvalidHandle;
}

BOOL IsThemeActive() {
  return MenuVisualStyleActive() ? TRUE : FALSE;
}

BOOL IsAppThemed() {
  return MenuVisualStyleActive() ? TRUE : FALSE;
}

HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                            const RECT* pClipRect) {
  if (!Theme(hTheme)) return kInvalidHandle;
  if (!pRect) return kInvalidArgument;
  RECT r = *pRect;
  if (pClipRect) {
    r.left = std::max(r.left, pClipRect->left);
    r.top = std::max(r.top, pClipRect->top);
    r.right = std::min(r.right, pClipRect->right);
    r.bottom = std::min(r.bottom, pClipRect->bottom);
    // An empty intersection is a success with nothing to draw, decided before the part and state
    // are looked at.
    if (r.right <= r.left || r.bottom <= r.top) return S_OK;
  }
  return Draw(hdc, iPartId, iStateId, r) ? S_OK : E_FAIL;
}

HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, std::u16string_view text,
                      DWORD dwTextFlags, DWORD /*dwTextFlags2*/, const RECT* pRect) {
  if (!Theme(hTheme)) return kInvalidHandle;
  if (!pRect) return kInvalidArgument;
  // A copy, because DrawText takes a writable rectangle and the caller's is const.
  RECT r = *pRect;
  // The colour and background mode are put back afterwards, so the caller's DC keeps its settings.
  // The transparent mode lets the item background painted earlier show behind the letters.
  const COLORREF previous =
      SetTextColor(hdc, DisabledText(iPartId, iStateId) ? kDisabledText : kText);
  const int previousMode = SetBkMode(hdc, TRANSPARENT);
  DrawText(hdc, text.data(), static_cast<int>(text.size()), &r, dwTextFlags);
  SetBkMode(hdc, previousMode);
  SetTextColor(hdc, previous);
  return S_OK;
}

HRESULT GetThemePartSize(HTHEME hTheme, HDC /*hdc*/, int iPartId, int /*iStateId*/,
                         const RECT* /*prc*/, THEMESIZE /*eSize*/, SIZE* psz) {
  if (!Theme(hTheme)) return kInvalidHandle;
  if (!psz) return kInvalidArgument;
  return Size(iPartId, psz) ? S_OK : E_FAIL;
}

HRESULT GetThemeMargins(HTHEME hTheme, HDC /*hdc*/, int iPartId, int /*iStateId*/, int iPropId,
                        const RECT* /*prc*/, MARGINS* pMargins) {
  if (!Theme(hTheme)) return kInvalidHandle;
  if (!pMargins) return kInvalidArgument;
  // Content margins are the only margin property this style has; they do not depend on the state.
  if (iPropId != TMT_CONTENTMARGINS) return E_FAIL;
  return Margins(iPartId, pMargins) ? S_OK : E_FAIL;
}

HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor) {
  if (!Theme(hTheme)) return kInvalidHandle;
  if (!pColor) return kInvalidArgument;
  // Only popup and bar items carry text, so the other parts have no text colour to report.
  if (iPropId != TMT_TEXTCOLOR || (iPartId != MENU_POPUPITEM && iPartId != MENU_BARITEM))
    return E_FAIL;
  *pColor = DisabledText(iPartId, iStateId) ? kDisabledText : kText;
  return S_OK;
}
