// What a screen reader's menu proxy reads of an owner-drawn entry: the MSAAMENUINFO at the
// address its item data holds, when the signature is there.
#pragma once

#include <optional>
#include <string>

#include "qelvra10/platform/win_menu.h"

namespace qelvra::test {

// The entry's item data; 0 when there is no such entry.
inline ULONG_PTR EntryData(HMENU menu, int position) {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_DATA;
  if (!GetMenuItemInfo(menu, position, TRUE, &info)) return 0;
  return info.dwItemData;
}

// The text a proxy would read, or nothing when the item data holds no MSAAMENUINFO. Values in
// the lowest 64 KB are never addresses (no platform maps them), so a host's small numbers (an
// ID as item data) are not read as memory; tests only ask this of entries whose item data is
// the control's or a number of that kind.
inline std::optional<std::u16string> AccessibleText(ULONG_PTR itemData) {
  if (itemData < 0x10000) return std::nullopt;
  const auto* info = reinterpret_cast<const MSAAMENUINFO*>(itemData);
  if (info->dwMSAASignature != MSAA_MENU_SIG || info->pszWText == nullptr) return std::nullopt;
  // The text is NUL-terminated and cchWText long; a proxy may read either way.
  const std::u16string text(info->pszWText, info->cchWText);
  if (info->pszWText[info->cchWText] != u'\0') return std::nullopt;
  return text;
}
inline std::optional<std::u16string> AccessibleText(HMENU menu, int position) {
  return AccessibleText(EntryData(menu, position));
}

}  // namespace qelvra::test
