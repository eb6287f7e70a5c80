// Entries of a form's own menu that the control takes over: reading one as the form made it,
// making it owner-drawn, and giving it back as it was.
//
// An owner-drawn entry keeps no text of its own (the platform holds the item data in its
// place), so the control remembers every entry it rewrites. Without that, giving the form its
// menu back, or capturing the same menu a second time, would find entries without captions.
#pragma once

#include <string>
#include <vector>

#include "qelvra10/model/entry_records.h"
#include "qelvra10/model/item_table.h"
#include "qelvra10/model/menu_flags.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

// What is read of a form entry: state, ID, submenu, type with text, and item data.
inline constexpr UINT kFormEntryInfoMask =
    MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
static_assert(kFormEntryInfoMask == 0x37);
// What the rescan reads first, to tell known entries from new ones.
inline constexpr UINT kFormEntryIdMask = MIIM_ID | MIIM_SUBMENU;
// The text buffer: 128 characters, of which the platform is told of 127, so a longer text
// comes back cut.
inline constexpr std::size_t kEntryTextBufferLength = 128;
inline constexpr UINT kEntryTextAnnounced = 127;

// One entry as GetMenuItemInfo reports it.
struct FormMenuEntry {
  UINT fType = 0;
  UINT fState = 0;
  Long wID = 0;
  HMENU hSubMenu = 0;
  ULONG_PTR dwItemData = 0;
  std::u16string sText;

  bool IsSeparator() const { return (fType & MFT_SEPARATOR) != 0; }
  // The one test of an entry's disabled state that every reader of entries uses.
  bool Enabled() const { return !EntryStateDisabled(fState); }
  bool Checked() const { return (fState & MFS_CHECKED) == MFS_CHECKED; }
  bool operator==(const FormMenuEntry&) const = default;
};

// Reads the entry at the 0-based position with kFormEntryInfoMask; false when there is none.
bool ReadFormMenuEntry(HMENU hMenu, Long position, FormMenuEntry& entry);
// The same, but an owner-drawn entry that carries one of the control's records (one it made,
// left in its menu by Clear) reads with the record's text: the platform holds none for it.
bool ReadFormMenuEntry(const EntryRecords& records, HMENU hMenu, Long position,
                       FormMenuEntry& entry);

// The 0-based position of the entry with that ID and submenu in hMenu, -1 when it is not there.
Long FindFormMenuEntry(HMENU hMenu, Long wID, HMENU hSubMenu);

// The entries the control made owner-drawn, each with what it was before.
class TakenEntries {
 public:
  explicit TakenEntries(EntryRecords& records) : records_(records) {}
  TakenEntries(const TakenEntries&) = delete;
  TakenEntries& operator=(const TakenEntries&) = delete;

  // Rewrites the entry at the 0-based position as the row's owner-drawn entry (its ID the
  // row's lMenuId, its item data an entry record with the row's text, its submenu kept) and
  // remembers `before` for it, with the entry's
  // whole text (`before` holds it as the 127-character read cut it). hMenuBar is the
  // menu bar the entry belongs to (on an MDI frame, one of the frame menus). A refused rewrite
  // leaves the entry as it was and remembers nothing. Returns whether the entry was rewritten.
  bool TakeOver(HMENU hMenu, Long position, const tMenuItem& row, const FormMenuEntry& before,
                HMENU hMenuBar);
  // Gives back the entries taken over for the menu bar hMenuBar (0: all of them): type, text and
  // item data as they were (the record the entry carried goes); the state too, unless it was
  // changed since the take-over (the host checking or disabling the entry), which then stays.
  // Entries that are gone, or that other code rewrote since, are left alone. Returns whether any
  // entry was given back.
  bool GiveBack(HMENU hMenuBar);
  // The entry of hMenu with that ID and submenu as it was before it was taken over, its text
  // whole; null when it was not taken over (or has been given back).
  const FormMenuEntry* Original(HMENU hMenu, Long wID, HMENU hSubMenu) const;
  Long Count() const { return static_cast<Long>(entries_.size()); }

 private:
  struct Taken {
    HMENU hMenu = 0;
    FormMenuEntry before;
    UINT takenState = 0;  // the state the rewrite left
    HMENU hMenuBar = 0;
  };
  static constexpr std::size_t kNotTaken = static_cast<std::size_t>(-1);
  // The index of the record of that entry, kNotTaken when there is none.
  std::size_t Find(HMENU hMenu, Long wID, HMENU hSubMenu) const;
  // The entry of hMenu that was taken over with wID and has since been given a popup of the
  // control's (so it reports the popup's handle as its ID); -1 when there is none.
  Long FindEntryGivenAPopup(HMENU hMenu, Long wID) const;
  EntryRecords& records_;
  std::vector<Taken> entries_;
};

}  // namespace qelvra
