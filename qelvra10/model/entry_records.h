// What an owner-drawn entry's item data points to. An owner-drawn entry keeps no text of its
// own, so a screen reader's menu proxy would name every entry "menu item"; the platform's
// remedy is an MSAAMENUINFO at the address the item data holds. Every entry the control makes
// or takes over carries one of these records, whose text is the entry's caption as the
// platform would show it (its "&" kept, the shortcut after a TAB), kept in step whenever the
// control writes the entry, and freed when the entry goes.
//
// Item data the control did not write (a host's own entries, the window menu's, another
// library's) may be any number: the control never reads it as a record. A value counts as a
// record only when it is one of the addresses this store handed out, and the record there
// still carries the control's own signature; foreign memory is never read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "qelvra10/model/item_table.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

// The control's own mark, after the platform's, in every record it writes.
inline constexpr DWORD kEntryRecordSignature = 0x51564452U;

struct tEntryRecord {
  MSAAMENUINFO msaa;  // first: the address a screen reader is given is the record's
  DWORD dwOwnSignature = kEntryRecordSignature;
  // The ID the entry was made or taken over with. An entry that opens a popup of the
  // control's reports the popup's handle as its ID; this keeps the one it had.
  Long lCommandId = 0;
  HMENU hMenu = 0;  // the menu holding the entry
};
static_assert(std::is_standard_layout_v<tEntryRecord>);
static_assert(offsetof(tEntryRecord, msaa) == 0);

// The entry text a record carries for a row: its caption and, after a TAB, its shortcut.
std::u16string EntryText(const tMenuItem& row);

class EntryRecords {
 public:
  EntryRecords() = default;
  // Frees every record left; see ReleaseAll.
  ~EntryRecords();
  EntryRecords(const EntryRecords&) = delete;
  EntryRecords& operator=(const EntryRecords&) = delete;

  // A new record for an entry of hMenu; the value returned is the item data to give it.
  ULONG_PTR Issue(HMENU hMenu, Long lCommandId, std::u16string_view text);
  // The record at that item data when it is one of this store's; null for any other value.
  const tEntryRecord* Find(ULONG_PTR itemData) const;
  bool Owns(ULONG_PTR itemData) const { return Find(itemData) != nullptr; }
  // The text of a record of this store; "" for any other value.
  std::u16string_view Text(ULONG_PTR itemData) const;
  // Gives a record of this store new text; false (and nothing changes) for any other value.
  bool SetText(ULONG_PTR itemData, std::u16string_view text);
  // Frees a record of this store; any other value is left alone.
  void Release(ULONG_PTR itemData);
  // Frees the records of entries of menus that no longer exist (destroyed with their menu).
  void ReleaseDeadMenus();
  // Frees every record no entry carries any more: its menu is gone, or no entry of its menu
  // holds its address (the host took the entry out, or rewrote its item data).
  void Prune();
  // For the end of the control: an entry that still carries a record (in a menu that outlives
  // the control) is given item data 0, so nothing is left pointing at freed memory; then every
  // record is freed.
  void ReleaseAll();
  Long Count() const { return static_cast<Long>(slots_.size()); }
  // The records of every store in the process that are not freed yet (for leak checks).
  static Long LiveCount() { return liveRecords_; }

 private:
  struct Slot {
    Slot() { ++liveRecords_; }
    ~Slot() { --liveRecords_; }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    tEntryRecord record;
    std::u16string text;
    void Point() {
      record.msaa.dwMSAASignature = MSAA_MENU_SIG;
      record.msaa.cchWText = static_cast<DWORD>(text.size());
      record.msaa.pszWText = text.data();
    }
  };
  Slot* FindSlot(ULONG_PTR itemData) const;
  // Slots live on the heap and never move: the addresses handed out stay good until freed.
  std::unordered_map<ULONG_PTR, std::unique_ptr<Slot>> slots_;
  static inline Long liveRecords_ = 0;
};

// ---- writing entries with their records ------------------------------------------------------

// The entry's item data now (addressed as the flags say, MF_BYPOSITION or by command); 0 when
// there is no such entry.
ULONG_PTR EntryItemData(HMENU hMenu, Long item, UINT byFlags);

// The item data to give an entry of hMenu that is about to be (re)written for `row`: the
// record the entry at `item` carries already, with the row's text, or else a new record.
// `fresh` tells the caller to Release the new one should the platform refuse the write.
ULONG_PTR RecordForEntry(EntryRecords& records, HMENU hMenu, Long item, UINT byFlags,
                         const tMenuItem& row, bool& fresh);

// RemoveMenu, and the record of the entry removed goes with it.
BOOL RemoveEntry(EntryRecords& records, HMENU hMenu, Long item, UINT byFlags);
// DestroyMenu, and the records of every entry destroyed with the menu go with them.
BOOL DestroyMenuAndRecords(EntryRecords& records, HMENU hMenu);

}  // namespace qelvra
