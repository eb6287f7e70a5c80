// The platform flags of an item's entry that follow from its row.
#pragma once

#include "model/item_table.h"
#include "platform/types.h"

namespace qelvra {

// MF_CHECKED, MF_GRAYED, MF_SEPARATOR (caption "-" once trimmed of spaces), MF_MENUBARBREAK and
// MF_MENUBREAK as the row says. Callers add MF_OWNERDRAW and MF_BYPOSITION or MF_POPUP.
UINT ItemMenuFlags(const tMenuItem& row);

// The caption without leading and trailing spaces is "-".
bool IsSeparatorCaption(const std::u16string& caption);

}  // namespace qelvra
