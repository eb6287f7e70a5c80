// The marks of a menu entry that the painters draw last, over background and text: the check
// box with its pattern and tick, the raised button around a highlighted icon, the XP checked
// box, and the item's icon. Each draws what the resolved look says, where it says.
#pragma once

#include "qelvra10/render/draw_look.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

// The sunken check box; inside it, unless the entry is disabled, the button face (highlighted
// entry), the checked pattern (HighlightCheckedItems) or a solid button face; and the tick
// when the item has no icon.
void DrawCheckBox(HDC hDC, const EntryLook& look, const RenderState& render);
// The raised button around the icon column of a highlighted entry.
void DrawRaisedIconButton(HDC hDC, const EntryLook& look);
// The XP checked box: a frame in the border colour around the highlight colour.
void DrawXPCheckBox(HDC hDC, const EntryLook& look);
// The item's icon, if it has one, in the disabled look for a disabled entry.
void DrawItemIcon(HDC hDC, const EntryLook& look, const RenderState& render);

}  // namespace qelvra
