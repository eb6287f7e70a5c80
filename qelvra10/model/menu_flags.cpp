/*
 * Turns a row's fields into platform menu flags and tests the state bits read back from an entry.
 */
#include "qelvra10/model/menu_flags.h"

#include "qelvra10/model/caption.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

bool IsSeparatorCaption(const std::u16string& caption) {
  const std::size_t first = caption.find_first_not_of(u' ');
  // An empty or all-space caption is no separator.
  if (first == std::u16string::npos) return false;
  const std::size_t last = caption.find_last_not_of(u' ');
  // For " - " first and last are both 1, leaving "-"; "--" doesn't match.
  return std::u16string_view(caption).substr(first, last - first + 1) == kSeparatorCaption;
}

UINT ItemMenuFlags(const tMenuItem& row) {
  UINT flags = 0;
  if (row.bChecked) flags |= MF_CHECKED;
  if (!row.bEnabled) flags |= MF_GRAYED;
  if (IsSeparatorCaption(row.sCaption)) flags |= MF_SEPARATOR;
  if (row.bMenuBarBreak) flags |= MF_MENUBARBREAK;
  if (row.bMenuBreak) flags |= MF_MENUBREAK;
  return flags;
}

bool EntryStateDisabled(UINT fState) {
  return (fState & (MF_GRAYED | MF_DISABLED)) != 0;
}

}  // namespace qelvra
