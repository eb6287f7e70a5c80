// The platform flags of an item's entry that follow from its row.
#pragma once

#include "qelvra10/model/item_table.h"
#include "qelvra10/platform/types.h"

namespace qelvra {

// MF_CHECKED, MF_GRAYED, MF_SEPARATOR (caption "-" once trimmed of spaces), MF_MENUBARBREAK and
// MF_MENUBREAK as the row says. Callers add MF_OWNERDRAW and MF_BYPOSITION or MF_POPUP.
UINT ItemMenuFlags(const tMenuItem& row);

// The caption without leading and trailing spaces is "-".
bool IsSeparatorCaption(const std::u16string& caption);

// True when the entry's state bits mark it as unavailable: either MF_GRAYED or MF_DISABLED.
// Entries this control disables carry only one of the two (MF_GRAYED when added disabled,
// MF_DISABLED after Enabled = False), and the platform refuses a choice with either, so
// requiring both would report such an entry as enabled. Every reader of an entry's state (the
// item properties, the system-menu highlight, the capture of a form's menu) uses this one test.
bool EntryStateDisabled(UINT fState);

}  // namespace qelvra
