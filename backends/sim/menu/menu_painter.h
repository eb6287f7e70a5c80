// How the stand-in paints menus: owner-drawn entries through WM_DRAWITEM to the owner, with
// the submenu arrow the platform adds beside them; its own string, separator and bitmap
// entries in the classic look; popup frames with their column lines; the frame and caption of
// a top-level window.
#pragma once

#include <string_view>
#include <vector>

#include "qelvra10/platform/win_dpi.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"

namespace sim {

// A font of the non-client metrics (the menu font, bold for a default entry, or the caption
// font) selected into a DC for as long as this lives.
class ScopedNonClientFont {
 public:
  enum class Which { Menu, MenuBold, Caption };
  // At the DPI when one is given (the owner window's, as the platform gives a per-monitor-aware
  // window its menus' fonts), else at the system's.
  ScopedNonClientFont(HDC dc, Which which, UINT dpi = 0);
  ~ScopedNonClientFont();
  ScopedNonClientFont(const ScopedNonClientFont&) = delete;
  ScopedNonClientFont& operator=(const ScopedNonClientFont&) = delete;

 private:
  HDC dc_;
  HFONT font_ = 0;
  HGDIOBJ previous_ = 0;
};

// A memory DC to measure menu text on.
class MeasuringDc {
 public:
  MeasuringDc() : dc_(CreateCompatibleDC(0)) {}
  ~MeasuringDc() { DeleteDC(dc_); }
  MeasuringDc(const MeasuringDc&) = delete;
  MeasuringDc& operator=(const MeasuringDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Size of a single line of text in the DC's font; "&" marks a mnemonic and takes no room.
SIZE MenuTextSize(HDC dc, std::u16string_view text);
// Height of one line of the menu font, and of a string entry of a popup.
Long MenuTextHeight(HDC dc);
Long StringEntryHeight(HDC dc);

// Readies a DC that shows a menu as the platform hands it to an owner: the menu font is
// selected (the owner draws in it unless it picks a font itself) and the colours are the
// menu's. Lives as long as the DC shows the menu.
class MenuDcSetup {
 public:
  explicit MenuDcSetup(HDC dc, UINT dpi = 0);
  MenuDcSetup(const MenuDcSetup&) = delete;
  MenuDcSetup& operator=(const MenuDcSetup&) = delete;

 private:
  ScopedNonClientFont font_;
};

// The ODS_ state an owner-drawn entry is drawn with; hideAccel adds ODS_NOACCEL.
UINT OwnerDrawState(UINT entryState, bool selected, bool hideAccel = false);
// With "underline access keys only when Alt is pressed" (keyboard cues off), menus the mouse
// opened show no underlines; the keyboard brings them back.
bool KeyboardCuesOn();

struct EntryPaint {
  HWND owner = 0;
  HMENU menu = 0;
  int position = 0;
  HDC dc = 0;
  RECT rect;  // in the DC's coordinates
  bool selected = false;
  bool onBar = false;
  UINT action = ODA_DRAWENTIRE;
  bool hideAccel = false;  // mnemonics not underlined (ODS_NOACCEL, DT_HIDEPREFIX)
};
// Paints one entry as it stands now.
void PaintEntry(const EntryPaint& paint);

// Background, raised frame and the MF_MENUBARBREAK lines of a popup of that size.
void PaintPopupFrame(HDC dc, SIZE size, const std::vector<Long>& dividers);
// The whole menu bar band in the menu colour.
void PaintBarBackground(HDC dc, const RECT& bar);
// Frame, caption with icon, title and buttons, drawn at the window's place in the DC
// (origin: where the window's top-left corner is).
void PaintWindowFrame(HDC dc, HWND hWnd, POINT origin);

}  // namespace sim
