// Answering the platform's measure requests for the control's owner-drawn entries.
//
// Menu-bar entries are as wide as their own caption (and icon) and SM_CYMENU high. Popup
// entries all report one width per popup, built from the popup's longest caption and longest
// shortcut (longest in characters), and the standard item height; measuring also writes the x
// where the popup's shortcut column starts into every row of that popup (lShortcutWidth),
// which the drawing code lines the shortcuts up on.
//
// What every entry of one popup shares (its rows, its longest caption and shortcut and their
// widths in the normal and the bold menu font) is worked out once and kept until the table or
// the menu font changes, so measuring a whole popup costs in proportion to its size.
#pragma once

#include <cstdint>
#include <vector>

#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

// The distances below are those of 96 DPI; at another scale each is ScaleForDpi of it.
inline constexpr Long kMenuBarIconAllowance = 18;  // added to a menu-bar item with an icon
inline constexpr Long kMenuBarEmptyWidth = 4;      // a menu-bar item with a blank or "-" caption
inline constexpr Long kPopupBaseWidth = 32;        // popup item with a caption; a separator
inline constexpr Long kSeparatorHeight = 6;
inline constexpr Long kCaptionShortcutGap = 8;
// A popup item without caption starts from the icon height less this.
inline constexpr Long kEmptyCaptionReduction = 6;

class ItemMeasure {
 public:
  ItemMeasure(const ControlState& state, ItemModel& model, RenderState& render)
      : state_(state), model_(model), render_(render) {}
  ItemMeasure(const ItemMeasure&) = delete;
  ItemMeasure& operator=(const ItemMeasure&) = delete;

  // The size of the entry with the platform ID itemID, measured on m_hMemDC in the menu font
  // (bold for a default item). An ID that matches no row leaves both values as they came. The
  // DC's font is the same before and after.
  void MeasureItem(Long itemID, Long& itemWidth, Long& itemHeight);

  // True when the row's entry is on the owner window's menu bar: GetMenu(m_hWndOwner) is its
  // hOwnerMenu. A row without a platform menu (0) counts only while the owner has no bar.
  bool IsMenuBarItem(Long index) const;

 private:
  void MeasureMenuBarItem(const tMenuItem& row, Long& itemWidth);
  void MeasurePopupItem(const tMenuItem& row, bool bold, Long& itemWidth);

  // Widths of the popup's longest caption and shortcut in one font, measured as the width
  // calculation always has: one RECT, the caption first.
  struct TextWidths {
    bool measured = false;
    Long caption = 0;
    Long shortcut = 0;
  };
  // What the rows of one popup (all rows whose hOwnerMenu is `popup`) have in common.
  struct PopupWidths {
    HMENU popup = 0;
    std::vector<Long> rows;   // in table order
    Long longestCaption = 0;  // row index, 0 for none (an empty text)
    Long longestShortcut = 0;
    TextWidths normal;
    TextWidths bold;
    // The shortcut column every row of the popup holds now, once one was written.
    bool columnWritten = false;
    Long column = 0;
  };
  PopupWidths& WidthsOf(HMENU popup);
  const TextWidths& MeasuredWidths(PopupWidths& widths, bool bold);

  // Kept for the table version and metrics generation they were worked out at.
  std::vector<PopupWidths> popups_;
  std::size_t popupsInUse_ = 0;
  std::uint64_t tableVersion_ = 0;
  HDC measuredOn_ = 0;
  std::uint64_t metricsGeneration_ = 0;

  const ControlState& state_;
  ItemModel& model_;
  RenderState& render_;
};

}  // namespace qelvra
