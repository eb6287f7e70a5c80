// Reading single fields of a platform menu entry. Each query starts from a zeroed MENUITEMINFO
// of the 44-byte size, so a failed query reads as 0.
#pragma once

#include <string>

#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

// The ID of the entry at the 0-based position; 0 when the query fails.
Long QueryEntryId(HMENU menu, Long position);
// The submenu of the entry whose ID is `id` (addressed by command); 0 when none.
HMENU QuerySubMenu(HMENU menu, Long id);
// The state bits (MF_CHECKED, MF_GRAYED, MF_DISABLED, ...) of the entry whose ID is `id`
// (addressed by command); 0 when the query fails.
UINT QueryEntryState(HMENU menu, Long id);

// The longest entry text that is read back; a longer one comes back cut to this many characters.
inline constexpr UINT kEntryTextMaxLength = 127;

// Reads the entry at the 0-based position with `fMask` into `info` (zeroed first) and, when the
// mask asks for the text (MIIM_TYPE or MIIM_STRING), the entry's text into `text`. The platform
// is told of a buffer of `cchBuffer` characters, its terminating NUL included (at most
// kEntryTextMaxLength + 1, which the default gives), so a longer text comes back cut to
// cchBuffer - 1 characters. False when there is no such entry; `text` is then "" and `info`
// holds nothing the platform gave.
bool QueryEntryWithText(HMENU menu, Long position, UINT fMask, MENUITEMINFO& info,
                        std::u16string& text, UINT cchBuffer = kEntryTextMaxLength + 1);

}  // namespace qelvra
