#include "backends/sim/menu/menu_painter.h"

#include <algorithm>
#include <string>

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_layout.h"
#include "backends/sim/menu/menu_store.h"
#include "qelvra10/platform/win_dpi.h"
#include "qelvra10/platform/win_window.h"

namespace sim {
namespace {

NONCLIENTMETRICS NonClientMetrics(UINT dpi) {
  NONCLIENTMETRICS ncm;
  ncm.cbSize = sizeof(NONCLIENTMETRICS);
  if (dpi == 0)
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  else
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0, dpi);
  return ncm;
}

void Fill(HDC dc, RECT r, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void FillSys(HDC dc, RECT r, int colorIndex) {
  FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

// The arrow the platform puts at the right of a popup entry that opens a submenu: a small
// solid triangle pointing right, centred in the arrow column. Its size follows the check
// mark's at the owner's scale (13 pixels at 96 DPI draw a 7-pixel arrow).
void PaintSubmenuArrow(HDC dc, const RECT& rect, COLORREF color, HWND owner) {
  const Long check = GetSystemMetricsForDpi(SM_CXMENUCHECK, GetDpiForWindow(owner));
  const Long halfHeight = std::max<Long>(3, (check * 3 + 6) / 13);
  const Long column = std::max<Long>(kArrowColumn, check + 4);
  const Long cx = rect.right - column / 2 - 1 - (halfHeight - 3) / 2;
  const Long cy = (rect.top + rect.bottom) / 2;
  for (Long i = 0; i <= halfHeight; ++i) {
    Fill(dc, RECT{cx + i - 1, cy - halfHeight + i, cx + i, cy + halfHeight - i + 1}, color);
  }
}

// The classic tick of a checked string entry, centred in the check column: a short stroke
// down to the right, then a longer one up, each three pixels thick.
void PaintTick(HDC dc, const RECT& rect, COLORREF color) {
  const Long x = rect.left + (kCheckColumn - 7) / 2;
  const Long y = (rect.top + rect.bottom) / 2;
  for (Long i = 0; i < 7; ++i) {
    const Long bottom = i <= 2 ? y + i : y + 4 - i;
    Fill(dc, RECT{x + i, bottom - 2, x + i + 1, bottom + 1}, color);
  }
}

void DrawLabel(HDC dc, std::u16string_view text, RECT r, UINT format) {
  DrawText(dc, text.data(), static_cast<int>(text.size()), &r,
           format | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

// String entries of a popup: label after the check column, shortcut right-aligned before the
// arrow column; grayed text embossed as the classic look does.
void PaintStringEntry(const EntryPaint& p, const MenuEntry& entry) {
  const bool grayed = (entry.state & (MF_GRAYED | MF_DISABLED)) != 0;
  const bool selected = p.selected && !(entry.type & MF_SEPARATOR);
  FillSys(p.dc, p.rect, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  if ((entry.type & MF_SEPARATOR) != 0) {
    const Long mid = (p.rect.top + p.rect.bottom) / 2;
    RECT line{p.rect.left + 1, mid - 1, p.rect.right - 1, mid + 1};
    DrawEdge(p.dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  ScopedNonClientFont font(p.dc,
                           (entry.state & MF_DEFAULT) != 0 ? ScopedNonClientFont::Which::MenuBold
                                                           : ScopedNonClientFont::Which::Menu,
                           GetDpiForWindow(p.owner));
  SetBkMode(p.dc, TRANSPARENT);
  const EntryText text = SplitEntryText(entry.text);
  RECT labelRect = p.rect;
  RECT shortcutRect = p.rect;
  if (p.onBar) {
    labelRect.left += kBarTextPadding;
  } else {
    labelRect.left += kCheckColumn;
    shortcutRect.right -= kArrowColumn;
  }
  auto draw = [&](COLORREF color, Long offset) {
    SetTextColor(p.dc, color);
    RECT l{labelRect.left + offset, labelRect.top + offset, labelRect.right + offset,
           labelRect.bottom + offset};
    DrawLabel(p.dc, text.label, l, DT_LEFT | (p.hideAccel ? DT_HIDEPREFIX : 0));
    if (!text.shortcut.empty()) {
      RECT s{shortcutRect.left + offset, shortcutRect.top + offset, shortcutRect.right + offset,
             shortcutRect.bottom + offset};
      DrawLabel(p.dc, text.shortcut, s, DT_RIGHT | DT_NOPREFIX);
    }
  };
  COLORREF color = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  if (grayed && !selected) {
    draw(GetSysColor(COLOR_BTNHIGHLIGHT), 1);
    color = GetSysColor(COLOR_GRAYTEXT);
  } else if (grayed) {
    color = GetSysColor(COLOR_GRAYTEXT);
  }
  draw(color, 0);
  if (!p.onBar && (entry.state & MF_CHECKED) != 0) PaintTick(p.dc, p.rect, color);
  if (!p.onBar && entry.IsPopup()) PaintSubmenuArrow(p.dc, p.rect, color, p.owner);
}

void PaintBitmapEntry(const EntryPaint& p, const MenuEntry& entry) {
  FillSys(p.dc, p.rect, p.selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  BITMAP bm;
  if (GetObject(entry.bitmap, sizeof(bm), &bm) == 0) return;
  const HDC source = CreateCompatibleDC(p.dc);
  const HGDIOBJ previous = SelectObject(source, entry.bitmap);
  const Long left = p.onBar ? p.rect.left + kBarOwnerDrawPadding / 2 : p.rect.left + kCheckColumn;
  BitBlt(p.dc, left, p.rect.top + (p.rect.bottom - p.rect.top - bm.bmHeight) / 2, bm.bmWidth,
         bm.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace

ScopedNonClientFont::ScopedNonClientFont(HDC dc, Which which, UINT dpi) : dc_(dc) {
  const NONCLIENTMETRICS ncm = NonClientMetrics(dpi);
  LOGFONT lf = which == Which::Caption ? ncm.lfCaptionFont : ncm.lfMenuFont;
  if (which == Which::MenuBold) lf.lfWeight = FW_BOLD;
  font_ = CreateFontIndirect(&lf);
  if (font_ != 0) previous_ = SelectObject(dc_, font_);
}

ScopedNonClientFont::~ScopedNonClientFont() {
  if (font_ == 0) return;
  if (previous_ != 0) SelectObject(dc_, previous_);
  DeleteObject(font_);
}

MenuDcSetup::MenuDcSetup(HDC dc, UINT dpi) : font_(dc, ScopedNonClientFont::Which::Menu, dpi) {
  SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
  SetBkColor(dc, GetSysColor(COLOR_MENU));
}

SIZE MenuTextSize(HDC dc, std::u16string_view text) {
  if (text.empty()) return SIZE{0, MenuTextHeight(dc)};
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

Long MenuTextHeight(HDC dc) {
  TEXTMETRIC tm;
  return GetTextMetrics(dc, &tm) ? tm.tmHeight : 13;
}

Long StringEntryHeight(HDC dc) {
  return std::max<Long>(MenuTextHeight(dc) + 4, GetSystemMetrics(SM_CYMENUCHECK) + 4);
}

bool KeyboardCuesOn() {
  BOOL on = TRUE;
  return SystemParametersInfo(SPI_GETKEYBOARDCUES, 0, &on, 0) == 0 || on != FALSE;
}

UINT OwnerDrawState(UINT entryState, bool selected, bool hideAccel) {
  UINT state = selected ? ODS_SELECTED : 0;
  if (hideAccel) state |= ODS_NOACCEL;
  // A grayed entry is disabled as well, and the owner is told both.
  if ((entryState & MF_GRAYED) != 0) state |= ODS_GRAYED | ODS_DISABLED;
  if ((entryState & MF_DISABLED) != 0) state |= ODS_DISABLED;
  if ((entryState & MF_CHECKED) != 0) state |= ODS_CHECKED;
  if ((entryState & MF_DEFAULT) != 0) state |= ODS_DEFAULT;
  return state;
}

void PaintEntry(const EntryPaint& p) {
  const Menu* menu = FindMenu(p.menu);
  if (menu == nullptr || p.position < 0 ||
      static_cast<std::size_t>(p.position) >= menu->entries.size()) {
    return;
  }
  // A copy: the owner may change the menu while it draws.
  const MenuEntry entry = menu->entries[static_cast<std::size_t>(p.position)];
  if ((entry.type & MF_OWNERDRAW) == 0) {
    if ((entry.type & MF_BITMAP) != 0) {
      PaintBitmapEntry(p, entry);
    } else {
      PaintStringEntry(p, entry);
    }
    return;
  }
  // Each entry starts from the colours of its state, whatever the last owner draw left.
  SetTextColor(p.dc, GetSysColor(p.selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  SetBkColor(p.dc, GetSysColor(p.selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.CtlID = 0;
  dis.itemID = static_cast<UINT>(entry.id);
  dis.itemAction = p.action;
  dis.itemState = OwnerDrawState(entry.state, p.selected, p.hideAccel);
  dis.hwndItem = p.menu;
  dis.hDC = p.dc;
  dis.rcItem = p.rect;
  dis.itemData = entry.itemData;
  SendMessage(p.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  // The owner draws the entry, the platform the arrow of a submenu on top of it, in the colour
  // the owner left for the text so that it reads on whatever highlight the owner painted.
  if (!p.onBar && entry.IsPopup()) PaintSubmenuArrow(p.dc, p.rect, GetTextColor(p.dc), p.owner);
}

void PaintPopupFrame(HDC dc, SIZE size, const std::vector<Long>& dividers) {
  RECT all{0, 0, size.cx, size.cy};
  FillSys(dc, all, COLOR_MENU);
  DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
  for (const Long x : dividers) {
    RECT line{x, kPopupBorder, x + 2, size.cy - kPopupBorder};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
  }
}

void PaintBarBackground(HDC dc, const RECT& bar) {
  FillSys(dc, bar, COLOR_MENU);
}

void PaintWindowFrame(HDC dc, HWND hWnd, POINT origin) {
  RECT window;
  if (!GetWindowRect(hWnd, &window)) return;
  const Long width = window.right - window.left;
  const Long height = window.bottom - window.top;
  auto at = [&](RECT r) {
    return RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  };
  // The sizing border: raised edge, then the border colour up to the caption.
  RECT frame = at(RECT{0, 0, width, height});
  for (Long i = 2; i < kWindowFrame; ++i) {
    RECT ring{frame.left + i, frame.top + i, frame.right - i, frame.bottom - i};
    FrameRect(dc, &ring, GetSysColorBrush(COLOR_ACTIVEBORDER));
  }
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);

  // The caption: a gradient from the active caption colour to its gradient partner.
  const RECT caption = at(CaptionRect(hWnd));
  const COLORREF from = GetSysColor(COLOR_ACTIVECAPTION);
  const COLORREF to = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
  const Long span = std::max<Long>(1, caption.right - caption.left - 1);
  for (Long x = caption.left; x < caption.right; ++x) {
    const Long t = x - caption.left;
    auto mix = [&](BYTE a, BYTE b) { return static_cast<BYTE>(a + (b - a) * t / span); };
    Fill(dc, RECT{x, caption.top, x + 1, caption.bottom},
         RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to))));
  }
  // A line of menu colour between the caption and what lies below it.
  FillSys(dc, RECT{caption.left, caption.bottom, caption.right, caption.bottom + 1}, COLOR_MENU);

  const Window* w = FindWindowRecord(hWnd);
  if (w != nullptr && w->hasSystemMenu) {
    // The window-menu icon: a small window picture.
    const RECT icon = at(WindowMenuIconRect(hWnd));
    FillSys(dc, icon, COLOR_WINDOW);
    FrameRect(dc, &icon, GetSysColorBrush(COLOR_BTNTEXT));
    FillSys(dc, RECT{icon.left + 1, icon.top + 1, icon.right - 1, icon.top + 4},
            COLOR_ACTIVECAPTION);
  }

  // The three caption buttons: minimize, maximize, close.
  const Long button = caption.bottom - caption.top - 4;
  Long right = caption.right - 2;
  for (int i = 0; i < 3; ++i) {
    RECT b{right - button - 2, caption.top + 2, right, caption.bottom - 2};
    FillSys(dc, b, COLOR_BTNFACE);
    DrawEdge(dc, &b, EDGE_RAISED, BF_RECT);
    const Long cx = (b.left + b.right) / 2;
    const Long cy = (b.top + b.bottom) / 2;
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    if (i == 0) {  // close: a cross
      for (Long d = -3; d <= 3; ++d) {
        Fill(dc, RECT{cx + d - 1, cy + d, cx + d + 1, cy + d + 1}, ink);
        Fill(dc, RECT{cx + d - 1, cy - d, cx + d + 1, cy - d + 1}, ink);
      }
      right = b.left - 2;
    } else if (i == 1) {  // maximize: a window outline
      RECT box{cx - 4, cy - 4, cx + 5, cy + 4};
      FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNTEXT));
      Fill(dc, RECT{box.left, box.top + 1, box.right, box.top + 2}, ink);
      right = b.left;
    } else {  // minimize: a bar at the bottom
      Fill(dc, RECT{cx - 3, cy + 2, cx + 3, cy + 4}, ink);
    }
  }

  if (w != nullptr && !w->title.empty()) {
    ScopedNonClientFont font(dc, ScopedNonClientFont::Which::Caption);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT text{caption.left + 22, caption.top, right - 3 * button, caption.bottom};
    DrawLabel(dc, w->title, text, DT_LEFT | DT_NOPREFIX);
  }
}

}  // namespace sim
