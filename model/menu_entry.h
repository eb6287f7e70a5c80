// Reading single fields of a platform menu entry. Each query starts from a zeroed MENUITEMINFO
// of the 44-byte size, so a failed query reads as 0.
#pragma once

#include "platform/types.h"

namespace qelvra {

// The ID of the entry at the 0-based position; 0 when the query fails.
Long QueryEntryId(HMENU menu, Long position);
// The submenu of the entry whose ID is `id` (addressed by command); 0 when none.
HMENU QuerySubMenu(HMENU menu, Long id);

}  // namespace qelvra
