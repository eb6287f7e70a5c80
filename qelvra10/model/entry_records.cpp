/*
 * Keeps one heap record per owner-drawn menu entry, in a map keyed by the record's own address,
 * which is also the item data the entry is given. Lookups go through that map, so a number found
 * in a menu is first matched against the keys. The free functions at the end pair each platform
 * call with the record's life: a record is reused or issued before an entry is written, and freed
 * only once a removal or destruction has succeeded.
 */
#include "qelvra10/model/entry_records.h"

#include <unordered_set>

#include "qelvra10/model/caption.h"

namespace qelvra {

namespace {

// With MIIM_DATA as the only mask, the same structure serves to read item data and to write it
// without touching the entry's other properties.
MENUITEMINFO DataQuery() {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_DATA;
  return info;
}

// An empty menu counts 0 and is live; only -1 means the handle no longer names a menu.
bool IsLiveMenu(HMENU hMenu) {
  return hMenu != 0 && GetMenuItemCount(hMenu) != -1;
}

}  // namespace

// Caption "&Open" with shortcut "Ctrl+O" gives "&Open", a TAB, "Ctrl+O"; without a shortcut no TAB
// is added.
std::u16string EntryText(const tMenuItem& row) {
  std::u16string text = row.sCaption;
  if (!row.sShortcut.empty()) {
    text += kShortcutSeparator;
    text += row.sShortcut;
  }
  return text;
}

EntryRecords::~EntryRecords() {
  ReleaseAll();
}

ULONG_PTR EntryRecords::Issue(HMENU hMenu, Long lCommandId, std::u16string_view text) {
  auto slot = std::make_unique<Slot>();
  slot->record.lCommandId = lCommandId;
  slot->record.hMenu = hMenu;
  slot->text.assign(text);
  // Must follow the text assignment, because it stores the text's address and length: "Open" gives
  // a cchWText of 4.
  slot->Point();
  const auto itemData = reinterpret_cast<ULONG_PTR>(&slot->record);
  slots_.emplace(itemData, std::move(slot));
  return itemData;
}

EntryRecords::Slot* EntryRecords::FindSlot(ULONG_PTR itemData) const {
  // The address is looked up before anything is read at it: a value this store did not hand
  // out is never dereferenced.
  const auto it = slots_.find(itemData);
  if (it == slots_.end()) return nullptr;
  Slot* slot = it->second.get();
  if (slot->record.dwOwnSignature != kEntryRecordSignature ||
      slot->record.msaa.dwMSAASignature != MSAA_MENU_SIG) {
    return nullptr;
  }
  return slot;
}

const tEntryRecord* EntryRecords::Find(ULONG_PTR itemData) const {
  const Slot* slot = FindSlot(itemData);
  return slot != nullptr ? &slot->record : nullptr;
}

// The view points into the record's own text, so it is good only until the next SetText or the
// record's release.
std::u16string_view EntryRecords::Text(ULONG_PTR itemData) const {
  const Slot* slot = FindSlot(itemData);
  return slot != nullptr ? std::u16string_view(slot->text) : std::u16string_view();
}

bool EntryRecords::SetText(ULONG_PTR itemData, std::u16string_view text) {
  Slot* slot = FindSlot(itemData);
  if (slot == nullptr) return false;
  slot->text.assign(text);
  // The assignment may have moved the buffer or changed its length, so the record is pointed at
  // the text again.
  slot->Point();
  return true;
}

void EntryRecords::Release(ULONG_PTR itemData) {
  if (FindSlot(itemData) != nullptr) slots_.erase(itemData);
}

void EntryRecords::ReleaseDeadMenus() {
  std::unordered_map<HMENU, bool> live;
  std::erase_if(slots_, [&](const auto& entry) {
    const HMENU hMenu = entry.second->record.hMenu;
    auto [it, added] = live.try_emplace(hMenu, false);
    if (added) it->second = IsLiveMenu(hMenu);
    return !it->second;
  });
}

void EntryRecords::Prune() {
  if (slots_.empty()) return;
  // Each menu's item data is read once, however many records it holds.
  std::unordered_map<HMENU, std::unordered_set<ULONG_PTR>> carried;
  std::erase_if(slots_, [&](const auto& entry) {
    const HMENU hMenu = entry.second->record.hMenu;
    auto [it, added] = carried.try_emplace(hMenu);
    if (added) {
      // A menu that is gone gives -1, so the loop does not run, its set stays empty and all its
      // records are dropped below.
      const int count = GetMenuItemCount(hMenu);
      for (int position = 0; position < count; ++position) {
        MENUITEMINFO info = DataQuery();
        if (GetMenuItemInfo(hMenu, position, TRUE, &info)) it->second.insert(info.dwItemData);
      }
    }
    return !it->second.contains(entry.first);
  });
}

void EntryRecords::ReleaseAll() {
  std::unordered_set<HMENU> walked;
  for (const auto& [itemData, slot] : slots_) {
    const HMENU hMenu = slot->record.hMenu;
    if (!walked.insert(hMenu).second) continue;
    const int count = GetMenuItemCount(hMenu);
    for (int position = 0; position < count; ++position) {
      MENUITEMINFO info = DataQuery();
      // Item data that is not in this store is left as it is. The lookup needs the slots, so they
      // are cleared only after the walk.
      if (!GetMenuItemInfo(hMenu, position, TRUE, &info) || FindSlot(info.dwItemData) == nullptr) {
        continue;
      }
      MENUITEMINFO cleared = DataQuery();
      cleared.dwItemData = 0;
      SetMenuItemInfo(hMenu, position, TRUE, &cleared);
    }
  }
  slots_.clear();
}

ULONG_PTR EntryItemData(HMENU hMenu, Long item, UINT byFlags) {
  MENUITEMINFO info = DataQuery();
  const BOOL byPosition = (byFlags & MF_BYPOSITION) != 0 ? TRUE : FALSE;
  if (hMenu == 0 || !GetMenuItemInfo(hMenu, item, byPosition, &info)) return 0;
  return info.dwItemData;
}

ULONG_PTR RecordForEntry(EntryRecords& records, HMENU hMenu, Long item, UINT byFlags,
                         const tMenuItem& row, bool& fresh) {
  const std::u16string text = EntryText(row);
  const ULONG_PTR current = EntryItemData(hMenu, item, byFlags);
  // Only a record of the same menu is this entry's: one seen elsewhere was copied there by
  // other code and is not this entry's to keep.
  if (const tEntryRecord* record = records.Find(current);
      record != nullptr && record->hMenu == hMenu) {
    // The text changes before the caller writes the entry, so it stays changed even if that write
    // is refused; the record's command ID is kept.
    records.SetText(current, text);
    fresh = false;
    return current;
  }
  fresh = true;
  return records.Issue(hMenu, row.lCommandId, text);
}

BOOL RemoveEntry(EntryRecords& records, HMENU hMenu, Long item, UINT byFlags) {
  // Read before the removal: afterwards position 2, say, would name the entry that stood at 3.
  const ULONG_PTR itemData = EntryItemData(hMenu, item, byFlags);
  const BOOL removed = RemoveMenu(hMenu, item, byFlags);
  if (removed) records.Release(itemData);
  return removed;
}

BOOL DestroyMenuAndRecords(EntryRecords& records, HMENU hMenu) {
  // The submenus go with the menu at every depth, and their entries' records with them.
  const BOOL destroyed = DestroyMenu(hMenu);
  // Works only after the destruction, since records are picked by their menu's handle having died.
  if (destroyed) records.ReleaseDeadMenus();
  return destroyed;
}

}  // namespace qelvra
