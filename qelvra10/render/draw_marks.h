// The marks of a menu entry that the painter draws last, over background and text: the check
// box with its pattern and tick, the raised button around a highlighted icon, the XP checked
// box, and the item's icon.
#pragma once

#include "qelvra10/model/item_table.h"
#include "qelvra10/render/appearance_values.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

// The entry's geometry and state, as the painter worked them out before anything moved.
struct MarkState {
  Long L = 0;  // the entry's left and top edges
  Long T = 0;
  Long H = 0;  // the standard item height: the icon column's size
  bool onBar = false;
  bool selected = false;
  bool disabled = false;
  bool checked = false;
};

void DrawItemMarks(HDC hDC, const tMenuItem& item, const MarkState& m, const RenderState& render,
                   const AppearanceValues& look);

}  // namespace qelvra
