#include "render/measure_item.h"

#include <string>

#include "platform/win_menu.h"
#include "render/gdi_raii.h"
#include "render/trim.h"

namespace qelvra {

namespace {

// The width of the text in the DC's font; "&" marks a mnemonic and takes no width. The RECT is
// the caller's, reused from one measure to the next with its left edge at 0.
Long TextWidth(HDC hdc, const std::u16string& text, RECT& rc) {
  DrawText(hdc, text.data(), static_cast<int>(text.size()), &rc, DT_CALCRECT);
  return rc.right;
}

}  // namespace

bool ItemMeasure::IsMenuBarItem(Long index) const {
  return GetMenu(state_.m_hWndOwner) == model_.m_tItems(index).hOwnerMenu;
}

void ItemMeasure::MeasureItem(Long itemID, Long& itemWidth, Long& itemHeight) {
  const Long index = model_.FindItemById(itemID);
  if (index == 0) return;
  const tMenuItem& row = model_.m_tItems(index);
  const bool onBar = IsMenuBarItem(index);

  itemHeight = onBar ? GetSystemMetrics(SM_CYMENU) : render_.m_lItemHeight;
  if (onBar) {
    const std::u16string_view trimmed = TrimSpaces(row.sCaption);
    if (trimmed.empty() || trimmed == u"-") {
      itemWidth = kMenuBarEmptyWidth;
      return;
    }
    itemWidth = row.lIconIndex >= 0 ? kMenuBarIconAllowance : 0;
  } else {
    if (row.sCaption == u"-") {  // untrimmed: " - " is an item, not a separator
      itemHeight = kSeparatorHeight;
      itemWidth = kPopupBaseWidth;
      return;
    }
    itemWidth =
        row.sCaption.empty() ? render_.m_lIconHeight - kEmptyCaptionReduction : kPopupBaseWidth;
  }

  // A default item is measured in bold. The bold font dies with this request; the selection,
  // declared after it, ends first.
  GdiObject bold;
  if (row.bDefault) bold.Reset(render_.m_cNCMetrics.BoldenedFontHandle(ncmfMenu));
  const ScopedSelect select(render_.m_hMemDC, bold.get());

  if (onBar) {
    MeasureMenuBarItem(row, itemWidth);
  } else {
    MeasurePopupItem(row, itemWidth);
  }
}

void ItemMeasure::MeasureMenuBarItem(const tMenuItem& row, Long& itemWidth) {
  RECT rc{};
  itemWidth += TextWidth(render_.m_hMemDC, row.sCaption, rc);
}

void ItemMeasure::MeasurePopupItem(const tMenuItem& row, Long& itemWidth) {
  // Longest means most characters, not widest: only the two winners are measured. A later row
  // must be strictly longer to win, so on ties the first in table order stands.
  static const std::u16string kNone;
  const std::u16string* longestCaption = &kNone;
  const std::u16string* longestShortcut = &kNone;
  const HMENU popup = row.hOwnerMenu;
  auto& rows = model_.m_tItems.Rows();
  const std::size_t count = rows.size();  // read once, before the walk
  for (std::size_t i = 0; i < count; ++i) {
    const tMenuItem& other = rows[i];
    if (other.hOwnerMenu != popup) continue;
    if (other.sCaption.size() > longestCaption->size()) longestCaption = &other.sCaption;
    if (other.sShortcut.size() > longestShortcut->size()) longestShortcut = &other.sShortcut;
  }

  RECT rc{};
  itemWidth += TextWidth(render_.m_hMemDC, *longestCaption, rc);
  if (longestShortcut->empty()) return;  // no shortcut column: lShortcutWidth stays

  const Long shortcutWidth = TextWidth(render_.m_hMemDC, *longestShortcut, rc);
  itemWidth += kCaptionShortcutGap;
  // The column starts where this width stands before the shortcut's own width; every row of
  // the popup (separators and this row included) gets it. The same rows as the walk above.
  for (std::size_t i = 0; i < count; ++i) {
    if (rows[i].hOwnerMenu == popup) rows[i].lShortcutWidth = itemWidth;
  }
  itemWidth += shortcutWidth;
}

}  // namespace qelvra
