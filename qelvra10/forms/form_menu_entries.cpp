#include "qelvra10/forms/form_menu_entries.h"

#include <algorithm>
#include <array>
#include <string>

#include "qelvra10/model/menu_flags.h"

namespace qelvra {

namespace {

// The highlight comes and goes with the menu loop; it says nothing of who changed an entry.
constexpr UINT kComparedStateBits = ~MFS_HILITE;

bool ReadIdAndType(HMENU hMenu, Long position, MENUITEMINFO& info) {
  info = MENUITEMINFO{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE;
  return GetMenuItemInfo(hMenu, position, TRUE, &info) != 0;
}

// The entry's whole text. The capture reads through the 127-character buffer the platform is
// told of, but an entry given back must not come back cut.
std::u16string WholeText(HMENU hMenu, Long position) {
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = MIIM_STRING;
  // Without a buffer the platform reports the length, to size one by.
  if (!GetMenuItemInfo(hMenu, position, TRUE, &info)) return {};
  std::u16string text(info.cch + 1, u'\0');
  info.dwTypeData = text.data();
  info.cch = static_cast<UINT>(text.size());
  if (!GetMenuItemInfo(hMenu, position, TRUE, &info)) return {};
  text.resize(std::min<std::size_t>(info.cch, text.size()));
  return text;
}

}  // namespace

Long TakenEntries::FindEntryGivenAPopup(HMENU hMenu, Long wID) const {
  // Such an entry reports the popup's handle as its ID, but its record still holds the ID it
  // was taken over with.
  const int count = GetMenuItemCount(hMenu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_DATA;
    if (!GetMenuItemInfo(hMenu, position, TRUE, &info) || (info.fType & MFT_OWNERDRAW) == 0 ||
        info.hSubMenu == 0 || info.wID != info.hSubMenu) {
      continue;
    }
    const tEntryRecord* record = records_.Find(info.dwItemData);
    if (record != nullptr && record->hMenu == hMenu && record->lCommandId == wID) return position;
  }
  return -1;
}

bool ReadFormMenuEntry(HMENU hMenu, Long position, FormMenuEntry& entry) {
  std::array<char16_t, kEntryTextBufferLength> buffer{};
  MENUITEMINFO info{};
  info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
  info.fMask = kFormEntryInfoMask;
  info.dwTypeData = buffer.data();
  info.cch = kEntryTextAnnounced;
  if (!GetMenuItemInfo(hMenu, position, TRUE, &info)) return false;
  entry.fType = info.fType;
  entry.fState = info.fState;
  entry.wID = info.wID;
  entry.hSubMenu = info.hSubMenu;
  entry.dwItemData = info.dwItemData;
  const std::size_t length = std::min<std::size_t>(info.cch, kEntryTextAnnounced);
  entry.sText.assign(buffer.data(), length);
  return true;
}

bool ReadFormMenuEntry(const EntryRecords& records, HMENU hMenu, Long position,
                       FormMenuEntry& entry) {
  if (!ReadFormMenuEntry(hMenu, position, entry)) return false;
  if ((entry.fType & MFT_OWNERDRAW) != 0 && records.Owns(entry.dwItemData)) {
    entry.sText = records.Text(entry.dwItemData);
  }
  return true;
}

Long FindFormMenuEntry(HMENU hMenu, Long wID, HMENU hSubMenu) {
  const int count = GetMenuItemCount(hMenu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFO info;
    if (ReadIdAndType(hMenu, position, info) && info.wID == wID && info.hSubMenu == hSubMenu) {
      return position;
    }
  }
  return -1;
}

bool TakenEntries::TakeOver(HMENU hMenu, Long position, const tMenuItem& row,
                            const FormMenuEntry& before, HMENU hMenuBar) {
  // An entry taken over again (the rescan meeting an entry whose row has gone since) keeps
  // what it was the first time: that is what the form made.
  const std::size_t known = Find(hMenu, row.lMenuId, before.hSubMenu);
  FormMenuEntry original;
  if (known == kNotTaken) {
    original = before;
    original.sText = WholeText(hMenu, position);
  }
  UINT flags = ItemMenuFlags(row) | MF_OWNERDRAW | MF_BYPOSITION;
  if (before.hSubMenu != 0) flags |= MF_POPUP;
  bool fresh = false;
  const ULONG_PTR data = RecordForEntry(records_, hMenu, position, MF_BYPOSITION, row, fresh);
  if (!ModifyMenu(hMenu, position, flags, row.lMenuId, static_cast<LONG_PTR>(data))) {
    if (fresh) records_.Release(data);
    return false;
  }
  MENUITEMINFO now;
  const UINT takenState = ReadIdAndType(hMenu, position, now) ? now.fState : 0;
  if (known != kNotTaken) {
    entries_[known].takenState = takenState;
    return true;
  }
  entries_.push_back({hMenu, std::move(original), takenState, hMenuBar});
  return true;
}

std::size_t TakenEntries::Find(HMENU hMenu, Long wID, HMENU hSubMenu) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Taken& t = entries_[i];
    if (t.hMenu == hMenu && t.before.wID == wID && t.before.hSubMenu == hSubMenu) return i;
  }
  return kNotTaken;
}

const FormMenuEntry* TakenEntries::Original(HMENU hMenu, Long wID, HMENU hSubMenu) const {
  const std::size_t known = Find(hMenu, wID, hSubMenu);
  return known != kNotTaken ? &entries_[known].before : nullptr;
}

bool TakenEntries::GiveBack(HMENU hMenuBar) {
  bool given = false;
  // Latest first, so an entry taken over twice is given what it was before the first time.
  for (auto it = entries_.rbegin(); it != entries_.rend();) {
    if (hMenuBar != 0 && it->hMenuBar != hMenuBar) {
      ++it;
      continue;
    }
    const Taken& taken = *it;
    Long position = FindFormMenuEntry(taken.hMenu, taken.before.wID, taken.before.hSubMenu);
    // Found only through its item data, it also gets its own ID and submenu back: the popup it
    // opens now is the control's, and goes with the control.
    // An entry that was owner-drawn already when it was taken (one the control made, left by
    // Clear) is the control's own: giving it a popup changed its record, not the form's entry.
    const bool gavePopup = position < 0 && (taken.before.fType & MFT_OWNERDRAW) == 0 &&
                           (position = FindEntryGivenAPopup(taken.hMenu, taken.before.wID)) >= 0;
    MENUITEMINFO now;
    if (position >= 0 && ReadIdAndType(taken.hMenu, position, now) &&
        (now.fType & MFT_OWNERDRAW) != 0) {
      std::u16string text = taken.before.sText;
      MENUITEMINFO info{};
      info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
      info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_DATA;
      info.fType = taken.before.fType;
      const bool unchanged =
          (now.fState & kComparedStateBits) == (taken.takenState & kComparedStateBits);
      info.fState = unchanged ? taken.before.fState : now.fState;
      info.dwItemData = taken.before.dwItemData;
      info.dwTypeData = text.data();
      info.cch = static_cast<UINT>(text.size());
      if (gavePopup) {
        info.fMask |= MIIM_ID | MIIM_SUBMENU;
        info.wID = taken.before.wID;
        info.hSubMenu = taken.before.hSubMenu;
      }
      const ULONG_PTR carried = EntryItemData(taken.hMenu, position, MF_BYPOSITION);
      const bool set = SetMenuItemInfo(taken.hMenu, position, TRUE, &info) != 0;
      // An entry that was the control's own when it was taken (one left by Clear) gets its
      // record back and keeps it; any other record goes with the take-over.
      if (set && carried != taken.before.dwItemData) records_.Release(carried);
      given = set || given;
    }
    it = std::make_reverse_iterator(entries_.erase(std::next(it).base()));
  }
  return given;
}

}  // namespace qelvra
