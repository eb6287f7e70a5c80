// Replacing an item's details and rebuilding its entry in place.
#include <optional>

#include "qelvra10/model/caption.h"
#include "qelvra10/model/entry_records.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/model/menu_flags.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra {

namespace {

std::optional<std::u16string> GivenString(const ole::Variant& v) {
  if (v.IsMissing()) return std::nullopt;
  return ole::CStr(v);
}
std::optional<Long> GivenLong(const ole::Variant& v) {
  if (v.IsMissing()) return std::nullopt;
  return ole::CLng(v);
}
std::optional<bool> GivenBool(const ole::Variant& v) {
  if (v.IsMissing()) return std::nullopt;
  return ole::CBool(v);
}

}  // namespace

Long ItemModel::ReplaceItem(const ole::Variant& vKey, const ole::Variant& sCaption,
                            const ole::Variant& sHelptext, const ole::Variant& lItemData,
                            const ole::Variant& lIconIndex, const ole::Variant& bChecked,
                            const ole::Variant& bEnabled) {
  const Long index = MenuIndex(vKey);
  // Every given argument is converted before any is applied, so a conversion error (13, 6)
  // leaves the row as it was instead of half-changed and out of step with its entry.
  const auto caption = GivenString(sCaption);
  const auto helpText = GivenString(sHelptext);
  const auto itemData = GivenLong(lItemData);
  const auto iconIndex = GivenLong(lIconIndex);
  const auto checked = GivenBool(bChecked);
  const auto enabled = GivenBool(bEnabled);
  // The entry's place does not depend on the new details; asking first means a broken parent
  // link (9) also leaves the row untouched.
  const Long position = ItemOwnPosition(index);

  tMenuItem& row = m_tItems(index);
  if (caption) qelvra::ParseItemCaption(row, *caption, *caption == kSeparatorCaption);
  if (helpText) row.sHelpText = *helpText;
  if (itemData) row.lItemData = *itemData;
  if (iconIndex) row.lIconIndex = *iconIndex;
  if (checked) row.bChecked = *checked;
  if (enabled) row.bEnabled = *enabled;

  // Taking the entry out and putting a new one in its place makes the platform measure it
  // again; the settings-change handling relies on that. Failures are not reported; only a new
  // entry that was not inserted is not turned into the popup entry (its place holds another).
  const HMENU menu = row.hOwnerMenu;
  if (menu == 0) return 0;
  const HMENU submenu = QuerySubMenu(menu, row.lMenuId);
  // The entry's record goes on to the entry that takes its place, with the new text.
  EntryRecords& records = state_.m_tEntryRecords;
  bool fresh = false;
  const ULONG_PTR data = RecordForEntry(records, menu, row.lMenuId, MF_BYCOMMAND, row, fresh);
  const bool removed = RemoveMenu(menu, row.lMenuId, MF_BYCOMMAND) != 0;
  const UINT flags = qelvra::ItemMenuFlags(row);
  const bool inserted = InsertMenu(menu, position - 1, flags | MF_BYPOSITION | MF_OWNERDRAW,
                                   row.lCommandId, static_cast<LONG_PTR>(data));
  // A record no entry carries goes: a new one that was not placed, or the old entry's when
  // it was taken out and nothing took its place.
  if (!inserted && (fresh || removed)) records.Release(data);
  if (submenu != 0 && inserted) {
    // By position, not by command: once this item's ID became its popup's, its command ID may
    // have been handed out again, and a search by command could find the other item's entry.
    const Long at = position > 0 ? position - 1 : GetMenuItemCount(menu) - 1;
    ModifyMenu(menu, at, flags | MF_BYPOSITION | MF_OWNERDRAW | MF_POPUP, submenu,
               static_cast<LONG_PTR>(data));
  }
  if (GetMenu(state_.m_hWndOwner) == menu) DrawMenuBar(state_.m_hWndOwner);
  return 0;
}

}  // namespace qelvra
