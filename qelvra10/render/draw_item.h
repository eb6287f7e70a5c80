// Painting one owner-drawn menu entry: background or tiled picture, separator, the highlight of
// the configured style, caption and shortcut, check box, tick and icon.
//
// The message handler calls DrawItem for every WM_DRAWITEM the owner window receives; every
// request repaints the whole entry, whatever the platform says changed. A request leaves the
// DC in transparent background mode, with the font it had when the request began and the text
// colour the request set last (the menu-text colour after a disabled item). It changes no
// state of the control.
#pragma once

#include "qelvra10/model/item_model.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/render/appearance_values.h"
#include "qelvra10/render/measure_item.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

class ItemPainter {
 public:
  // The painter reads the item table, the menu-bar test, the rendering members (item height,
  // image list, picture, checked pattern, fonts) and the appearance values; it owns none of them.
  ItemPainter(const ItemModel& model, const ItemMeasure& measure, RenderState& render,
              const AppearanceValues& look)
      : model_(model), measure_(measure), render_(render), look_(look) {}
  ItemPainter(const ItemPainter&) = delete;
  ItemPainter& operator=(const ItemPainter&) = delete;

  // Paints the entry the record describes on its DC. Records of other control types, and IDs
  // that match no row, draw nothing. The bold font of a default item is made and deleted here.
  // The entry's look is resolved first (ResolveEntryLook, draw_look.h), then the painter of its
  // style draws it: one function per highlight style.
  void DrawItem(const DRAWITEMSTRUCT& dis);

 private:
  const ItemModel& model_;
  const ItemMeasure& measure_;
  RenderState& render_;
  const AppearanceValues& look_;
};

}  // namespace qelvra
