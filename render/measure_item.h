// Answering the platform's measure requests for the control's owner-drawn entries.
//
// Menu-bar entries are as wide as their own caption (and icon) and SM_CYMENU high. Popup
// entries all report one width per popup, built from the popup's longest caption and longest
// shortcut (longest in characters), and the standard item height; measuring also writes the x
// where the popup's shortcut column starts into every row of that popup (lShortcutWidth),
// which the drawing code lines the shortcuts up on.
#pragma once

#include "model/item_model.h"
#include "model/shared_state.h"
#include "render/render_state.h"

namespace qelvra {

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
  void MeasurePopupItem(const tMenuItem& row, Long& itemWidth);

  const ControlState& state_;
  ItemModel& model_;
  RenderState& render_;
};

}  // namespace qelvra
