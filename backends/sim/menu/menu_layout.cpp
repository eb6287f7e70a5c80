#include "backends/sim/menu/menu_layout.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "backends/sim/menu/menu_loop_internal.h"
#include "backends/sim/menu/menu_painter.h"
#include "backends/sim/menu/menu_store.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_window.h"

namespace sim {
namespace {

// Asks the owner for the size of an owner-drawn entry that has not been measured since it was
// created or modified, and keeps the answer with the entry.
void MeasureIfNeeded(HWND owner, HMENU hMenu, std::size_t position, UINT prefill) {
  Menu* menu = FindMenu(hMenu);
  if (menu == nullptr || position >= menu->entries.size()) return;
  const MenuEntry& entry = menu->entries[position];
  if ((entry.type & MF_OWNERDRAW) == 0 || !entry.modified) return;
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_MENU;
  mis.CtlID = 0;
  mis.itemID = static_cast<UINT>(entry.id);
  mis.itemWidth = 0;
  mis.itemHeight = prefill;
  mis.itemData = entry.itemData;
  SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  // The owner may have changed the menu while it measured.
  menu = FindMenu(hMenu);
  if (menu == nullptr || position >= menu->entries.size()) return;
  MenuEntry& measured = menu->entries[position];
  measured.measuredWidth = mis.itemWidth;
  measured.measuredHeight = mis.itemHeight;
  measured.modified = false;
}

// The height an owner-drawn entry's first WM_MEASUREITEM comes with, bar and popup entries
// alike: the platform pre-fills the height of the dialog base unit (HIWORD of
// GetDialogBaseUnits), whatever the menu font or SM_CYMENU. That is the system font's
// character height, 16 at the stand-in's 96 DPI. (Wine at 144 DPI pre-fills 35, its dialog
// base unit there, against a menu font of 19 and SM_CYMENU of 28.)
UINT MeasurePrefill() {
  MeasuringDc measuring;
  const HGDIOBJ previous = SelectObject(measuring.get(), GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(measuring.get(), &tm);
  SelectObject(measuring.get(), previous);
  return static_cast<UINT>(tm.tmHeight);
}

// The menu bar's first row lies below the line of menu colour under the caption.
Long MenuBarTop(HWND hWnd) {
  return CaptionRect(hWnd).bottom + 1;
}

// A run of popup entries stacked in one column: width grows to the widest entry, height is the sum
// of them all.
struct Column {
  std::size_t first = 0;  // entries [first, end)
  std::size_t end = 0;
  bool barBreak = false;  // started by MF_MENUBARBREAK
  Long width = 0;
  Long height = 0;
};

}  // namespace

RECT CaptionRect(HWND hWnd) {
  RECT window{};
  GetWindowRect(hWnd, &window);
  const Long width = window.right - window.left;
  // The right edge never falls left of the left one, so a window narrower than its two frames gets
  // an empty caption, not an inverted one.
  return RECT{kWindowFrame, kWindowFrame, std::max(kWindowFrame, width - kWindowFrame),
              kWindowFrame + GetSystemMetrics(SM_CYCAPTION) - 1};
}

RECT WindowMenuIconRect(HWND hWnd) {
  const RECT caption = CaptionRect(hWnd);
  // The icon is a square no taller than the caption, centred in it: 16 pixels in a caption of 19
  // leave (19 - 16) / 2 = 1 above and 2 below.
  const Long size = std::min<Long>(GetSystemMetrics(SM_CXSMICON), caption.bottom - caption.top);
  const Long top = caption.top + (caption.bottom - caption.top - size) / 2;
  return RECT{caption.left + 2, top, caption.left + 2 + size, top + size};
}

RECT ClientAreaRect(HWND hWnd) {
  RECT window{};
  if (!GetWindowRect(hWnd, &window)) return RECT{};
  const Long width = window.right - window.left;
  const Long height = window.bottom - window.top;
  if (GetParent(hWnd) != 0) return RECT{0, 0, width, height};
  Long top = MenuBarTop(hWnd);
  if (GetMenu(hWnd) != 0) {
    // Asks for the bar as last painted, which sends no messages. A wrapped bar counts with all its
    // rows; until one has been painted, a single row is assumed.
    const BarLayout* shown = ShownMenuBar(hWnd);
    top = shown != nullptr ? shown->bar.bottom : top + GetSystemMetrics(SM_CYMENU);
  }
  const Long right = std::max(kWindowFrame, width - kWindowFrame);
  return RECT{kWindowFrame, top, right, std::max(top, height - kWindowFrame)};
}

// Both parts are views into the caller's text and must not outlive it. The first tab splits:
// "Open\tCtrl+O" gives "Open" and "Ctrl+O", and further tabs stay in the shortcut.
EntryText SplitEntryText(std::u16string_view text) {
  const std::size_t tab = text.find(u'\t');
  if (tab == std::u16string_view::npos) return EntryText{text, {}};
  return EntryText{text.substr(0, tab), text.substr(tab + 1)};
}

// Maps one character to one character, so a letter whose capital form needs two, such as "ß",
// comes back unchanged.
char16_t UpperCase(char16_t ch) {
  return static_cast<char16_t>(u_toupper(ch));
}

char16_t Mnemonic(std::u16string_view label) {
  // Stopping one short of the end ignores a trailing "&". In "A&&B&c" the pair is skipped as a
  // whole, so its second "&" does not mark "B", and the result is "C".
  for (std::size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != u'&') continue;
    if (label[i + 1] == u'&') {
      ++i;  // "&&" is a plain ampersand
      continue;
    }
    return UpperCase(label[i + 1]);
  }
  return 0;
}

PopupLayout LayoutPopup(HWND owner, HMENU hMenu) {
  PopupLayout layout;
  MeasuringDc measuring;
  ScopedNonClientFont font(measuring.get(), ScopedNonClientFont::Which::Menu);
  const std::size_t count = FindMenu(hMenu) != nullptr ? FindMenu(hMenu)->entries.size() : 0;
  const UINT prefill = MeasurePrefill();
  for (std::size_t i = 0; i < count; ++i) MeasureIfNeeded(owner, hMenu, i, prefill);
  const Menu* menu = FindMenu(hMenu);
  if (menu == nullptr) return layout;
  const std::vector<MenuEntry>& entries = menu->entries;
  const Long stringHeight = StringEntryHeight(measuring.get());

  // Sizes first, then columns: the shortcut texts of a column line up, so a column's string
  // entries all take the width of its longest label and its longest shortcut.
  std::vector<SIZE> sizes(entries.size());
  std::vector<Column> columns;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MenuEntry& e = entries[i];
    if (columns.empty() || (i > 0 && (e.type & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0)) {
      columns.push_back(Column{i, i, (e.type & MF_MENUBARBREAK) != 0});
    }
    columns.back().end = i + 1;
  }
  for (Column& column : columns) {
    Long label = 0;
    Long shortcut = 0;
    for (std::size_t i = column.first; i < column.end; ++i) {
      const MenuEntry& e = entries[i];
      if ((e.type & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP)) != 0) continue;
      const EntryText text = SplitEntryText(e.text);
      label = std::max(label, MenuTextSize(measuring.get(), text.label).cx);
      if (!text.shortcut.empty()) {
        shortcut = std::max(shortcut, MenuTextSize(measuring.get(), text.shortcut).cx);
      }
    }
    const Long stringWidth =
        kCheckColumn + label + (shortcut > 0 ? kShortcutGap + shortcut : 0) + kArrowColumn;
    for (std::size_t i = column.first; i < column.end; ++i) {
      const MenuEntry& e = entries[i];
      SIZE& size = sizes[i];
      if ((e.type & MF_OWNERDRAW) != 0) {
        // The platform adds room for a check mark beside what the owner asked for; that is
        // where it puts the arrow of an entry that opens a submenu.
        size = SIZE{static_cast<Long>(e.measuredWidth) + GetSystemMetrics(SM_CXMENUCHECK) - 1,
                    static_cast<Long>(e.measuredHeight)};
      } else if ((e.type & MF_SEPARATOR) != 0) {
        size = SIZE{0, kSeparatorHeight};
      } else if ((e.type & MF_BITMAP) != 0) {
        BITMAP bm;
        if (GetObject(e.bitmap, sizeof(bm), &bm) == 0) bm = BITMAP{};
        size = SIZE{kCheckColumn + bm.bmWidth + kArrowColumn, std::max(bm.bmHeight, stringHeight)};
      } else {
        size = SIZE{stringWidth, stringHeight};
      }
      column.width = std::max(column.width, size.cx);
      column.height += size.cy;
    }
  }

  layout.items.resize(entries.size());
  Long x = kPopupBorder;
  Long tallest = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    if (c > 0) {
      const Long gap = column.barBreak ? kBarBreakGap : kBreakGap;
      if (column.barBreak) layout.dividers.push_back(x + gap / 2 - 1);
      x += gap;
    }
    Long y = kPopupBorder;
    for (std::size_t i = column.first; i < column.end; ++i) {
      layout.items[i] = RECT{x, y, x + column.width, y + sizes[i].cy};
      y += sizes[i].cy;
    }
    x += column.width;
    tallest = std::max(tallest, column.height);
  }
  layout.size = SIZE{x + kPopupBorder, tallest + 2 * kPopupBorder};
  return layout;
}

POINT TrackPlacement(SIZE size, int x, int y, UINT flags) {
  POINT at{x, y};
  if ((flags & TPM_CENTERALIGN) != 0) {
    at.x = x - size.cx / 2;
  } else if ((flags & TPM_RIGHTALIGN) != 0) {
    at.x = x - size.cx;
  }
  if ((flags & TPM_VCENTERALIGN) != 0) {
    at.y = y - size.cy / 2;
  } else if ((flags & TPM_BOTTOMALIGN) != 0) {
    at.y = y - size.cy;
  }
  // A popup that would leave the screen opens on the other side of the point.
  const Long width = GetSystemMetrics(SM_CXSCREEN);
  const Long height = GetSystemMetrics(SM_CYSCREEN);
  // An unchanged coordinate means the popup starts at the point, so it flips to the other side; an
  // aligned one is pushed back to the edge. On a screen 1000 wide, a popup of 200 at x = 950 goes
  // to 750, but centred there it goes from 850 to 800.
  if (at.x + size.cx > width) at.x = at.x == x ? x - size.cx : width - size.cx;
  if (at.y + size.cy > height) at.y = at.y == y ? y - size.cy : height - size.cy;
  // Comes last, so a popup larger than the screen keeps its top left corner visible.
  at.x = std::max<Long>(0, at.x);
  at.y = std::max<Long>(0, at.y);
  return at;
}

POINT DropPlacement(SIZE size, const RECT& anchor) {
  const Long width = GetSystemMetrics(SM_CXSCREEN);
  const Long height = GetSystemMetrics(SM_CYSCREEN);
  POINT at{anchor.left, anchor.bottom};
  // Opens above the anchor only if it fits there completely; otherwise it stays below, even when
  // cut off.
  if (at.y + size.cy > height && anchor.top - size.cy >= 0) at.y = anchor.top - size.cy;
  // The inner max keeps the upper bound from going below 0, which std::clamp does not allow.
  at.x = std::clamp<Long>(at.x, 0, std::max<Long>(0, width - size.cx));
  return at;
}

// Beside the parent's entry, overlapping the parent's frame; on the left when the right
// has no room.
POINT SubmenuPlacement(SIZE size, const RECT& parent, const RECT& entry) {
  const Long width = GetSystemMetrics(SM_CXSCREEN);
  const Long height = GetSystemMetrics(SM_CYSCREEN);
  // Going up by the border puts the submenu's first entry level with the entry that opens it.
  POINT at{entry.right - kPopupBorder + 1, entry.top - kPopupBorder};
  if (at.x + size.cx > width) at.x = parent.left - size.cx + kPopupBorder;
  at.x = std::max<Long>(0, at.x);
  at.y = std::clamp<Long>(at.y, 0, std::max<Long>(0, height - size.cy));
  return at;
}

BarLayout LayoutMenuBar(HWND hWnd, HMENU hBar) {
  BarLayout layout;
  RECT window{};
  GetWindowRect(hWnd, &window);
  const Long left = kWindowFrame;
  const Long right = std::max(left, window.right - window.left - kWindowFrame);
  const Long top = MenuBarTop(hWnd);
  const Long rowHeight = GetSystemMetrics(SM_CYMENU);
  layout.bar = RECT{left, top, right, top};
  const std::size_t count = FindMenu(hBar) != nullptr ? FindMenu(hBar)->entries.size() : 0;
  const UINT prefill = MeasurePrefill();
  for (std::size_t i = 0; i < count; ++i) MeasureIfNeeded(hWnd, hBar, i, prefill);
  const Menu* menu = FindMenu(hBar);
  if (menu == nullptr) return layout;

  MeasuringDc measuring;
  ScopedNonClientFont font(measuring.get(), ScopedNonClientFont::Which::Menu);
  Long x = left;
  Long y = top;
  for (const MenuEntry& e : menu->entries) {
    Long width = 0;
    if ((e.type & MF_OWNERDRAW) != 0) {
      width = static_cast<Long>(e.measuredWidth) + kBarOwnerDrawPadding;
    } else if ((e.type & MF_SEPARATOR) != 0) {
      width = kBarOwnerDrawPadding;
    } else if ((e.type & MF_BITMAP) != 0) {
      BITMAP bm;
      width = (GetObject(e.bitmap, sizeof(bm), &bm) != 0 ? bm.bmWidth : 0) + kBarOwnerDrawPadding;
    } else {
      width = MenuTextSize(measuring.get(), SplitEntryText(e.text).label).cx + 2 * kBarTextPadding;
    }
    // A bar too narrow for its entries goes on in a new row, as the platform wraps it.
    if (x > left && x + width > right) {
      x = left;
      y += rowHeight;
    }
    layout.items.push_back(RECT{x, y, x + width, y + rowHeight});
    x += width;
  }
  layout.bar.bottom = y + rowHeight;
  return layout;
}

}  // namespace sim
