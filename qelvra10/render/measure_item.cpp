#include "qelvra10/render/measure_item.h"

#include <string>
#include <utility>

#include "qelvra10/platform/win_dpi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/render/dpi_scale.h"
#include "qelvra10/render/gdi_raii.h"
#include "qelvra10/render/trim.h"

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
  return GetMenu(state_.m_hWndOwner) == std::as_const(model_.m_tItems)(index).hOwnerMenu;
}

void ItemMeasure::MeasureItem(Long itemID, Long& itemWidth, Long& itemHeight) {
  const Long index = model_.FindItemById(itemID);
  if (index == 0) return;
  const tMenuItem& row = std::as_const(model_.m_tItems)(index);
  const bool onBar = IsMenuBarItem(index);

  const UINT dpi = render_.m_lDpi;
  itemHeight = onBar ? GetSystemMetricsForDpi(SM_CYMENU, dpi) : render_.m_lItemHeight;
  if (onBar) {
    const std::u16string_view trimmed = TrimSpaces(row.sCaption);
    if (trimmed.empty() || trimmed == u"-") {
      itemWidth = ScaleForDpi(kMenuBarEmptyWidth, dpi);
      return;
    }
    itemWidth = row.lIconIndex >= 0 ? ScaleForDpi(kMenuBarIconAllowance, dpi) : 0;
    // A default item is measured in bold. The bold font dies with this request; the
    // selection, declared after it, ends first.
    GdiObject bold;
    if (row.bDefault) bold.Reset(render_.m_cNCMetrics.BoldenedFontHandle(ncmfMenu));
    const ScopedSelect select(render_.m_hMemDC, bold.get());
    MeasureMenuBarItem(row, itemWidth);
    return;
  }
  if (row.sCaption == u"-") {  // untrimmed: " - " is an item, not a separator
    itemHeight = ScaleForDpi(kSeparatorHeight, dpi);
    itemWidth = ScaleForDpi(kPopupBaseWidth, dpi);
    return;
  }
  itemWidth = row.sCaption.empty() ? render_.IconSize() - ScaleForDpi(kEmptyCaptionReduction, dpi)
                                   : ScaleForDpi(kPopupBaseWidth, dpi);
  MeasurePopupItem(row, row.bDefault, itemWidth);
}

void ItemMeasure::MeasureMenuBarItem(const tMenuItem& row, Long& itemWidth) {
  RECT rc{};
  itemWidth += TextWidth(render_.m_hMemDC, row.sCaption, rc);
}

ItemMeasure::PopupWidths& ItemMeasure::WidthsOf(HMENU popup) {
  const ItemTable& table = model_.m_tItems;
  if (table.Version() != tableVersion_) {
    // The entries keep their row lists' storage for the next popups.
    popupsInUse_ = 0;
    tableVersion_ = table.Version();
  }
  if (render_.m_hMemDC != measuredOn_ || render_.m_lMetricsGeneration != metricsGeneration_) {
    for (std::size_t i = 0; i < popupsInUse_; ++i) {
      popups_[i].normal = {};
      popups_[i].bold = {};
    }
    measuredOn_ = render_.m_hMemDC;
    metricsGeneration_ = render_.m_lMetricsGeneration;
  }
  for (std::size_t i = 0; i < popupsInUse_; ++i) {
    if (popups_[i].popup == popup) return popups_[i];
  }

  if (popupsInUse_ == popups_.size()) popups_.emplace_back();
  PopupWidths& widths = popups_[popupsInUse_++];
  widths.popup = popup;
  widths.rows.clear();
  widths.longestCaption = 0;
  widths.longestShortcut = 0;
  widths.normal = {};
  widths.bold = {};
  widths.columnWritten = false;
  // Longest means most characters, not widest: only the two winners are measured. A later row
  // must be strictly longer to win, so on ties the first in table order stands.
  const auto& rows = table.Rows();
  std::size_t captionLength = 0;
  std::size_t shortcutLength = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const tMenuItem& other = rows[i];
    if (other.hOwnerMenu != popup) continue;
    const Long index = static_cast<Long>(i + 1);
    widths.rows.push_back(index);
    if (other.sCaption.size() > captionLength) {
      captionLength = other.sCaption.size();
      widths.longestCaption = index;
    }
    if (other.sShortcut.size() > shortcutLength) {
      shortcutLength = other.sShortcut.size();
      widths.longestShortcut = index;
    }
  }
  return widths;
}

const ItemMeasure::TextWidths& ItemMeasure::MeasuredWidths(PopupWidths& widths, bool bold) {
  TextWidths& fontWidths = bold ? widths.bold : widths.normal;
  if (fontWidths.measured) return fontWidths;
  // The bold font dies with this request; the selection, declared after it, ends first.
  GdiObject boldFont;
  if (bold) boldFont.Reset(render_.m_cNCMetrics.BoldenedFontHandle(ncmfMenu));
  const ScopedSelect select(render_.m_hMemDC, boldFont.get());
  static const std::u16string kNone;
  const ItemTable& table = model_.m_tItems;
  const std::u16string& caption =
      widths.longestCaption != 0 ? table(widths.longestCaption).sCaption : kNone;
  RECT rc{};
  fontWidths.caption = TextWidth(render_.m_hMemDC, caption, rc);
  fontWidths.shortcut =
      widths.longestShortcut != 0
          ? TextWidth(render_.m_hMemDC, table(widths.longestShortcut).sShortcut, rc)
          : 0;
  // Without a bold font the item is measured in the normal one; that is no answer to keep, as
  // the bold font may be there the next time.
  fontWidths.measured = !bold || boldFont.get() != 0;
  return fontWidths;
}

void ItemMeasure::MeasurePopupItem(const tMenuItem& row, bool bold, Long& itemWidth) {
  PopupWidths& widths = WidthsOf(row.hOwnerMenu);
  const TextWidths& measured = MeasuredWidths(widths, bold);
  itemWidth += measured.caption;
  if (widths.longestShortcut == 0) return;  // no shortcut column: lShortcutWidth stays

  itemWidth += ScaleForDpi(kCaptionShortcutGap, render_.m_lDpi);
  // The column starts where this width stands before the shortcut's own width; every row of
  // the popup (separators and this row included) gets it. The rows already hold it when the
  // entry measured before wrote the same value and nothing changed since.
  if (!widths.columnWritten || widths.column != itemWidth) {
    for (Long index : widths.rows) model_.m_tItems.SetShortcutWidth(index, itemWidth);
    widths.columnWritten = true;
    widths.column = itemWidth;
  }
  itemWidth += measured.shortcut;
}

}  // namespace qelvra
