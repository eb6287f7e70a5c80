// The item record and the 1-based table of rows that every subsystem of the control works on.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qelvra10/platform/types.h"

namespace qelvra {

// One menu item. A new row is all zeros and empty strings until the operation that makes it
// fills it in.
struct tMenuItem {
  std::u16string sHelpText;
  // Display caption: the text before the first TAB with the column-break markers removed; the
  // mnemonic ampersand stays. Exactly "-" for a separator.
  std::u16string sCaption;
  // The upper-cased character after the first "&", or "".
  std::u16string sAccelerator;
  // The text after the first TAB, painted right-aligned.
  std::u16string sShortcut;
  std::u16string sKey;  // "" when the item has no key; otherwise unique, case-sensitive
  std::u16string sTag;
  Long lCommandId = 0;  // handed out when the row was made; never changes
  // The ID the platform reports for the entry: lCommandId, or the handle of the submenu this
  // control attached once the item has children.
  Long lMenuId = 0;
  Long lItemData = 0;
  Long lParentMenuId = 0;  // the parent's lMenuId; 0 on the owner window's menu bar
  Long lIconIndex = 0;     // image-list index, -1 for none
  bool bChecked = false;
  bool bEnabled = false;
  HMENU hOwnerMenu = 0;  // the platform menu holding the entry; 0 while there is none
  bool bFromFormMenu = false;
  Long lShortcutWidth = 0;  // pixel width of sShortcut, kept by the measuring code
  bool bRemoved = false;    // mark used inside one removal only
  bool bMenuBarBreak = false;
  bool bMenuBreak = false;
  bool bDefault = false;
  bool bSeen = false;  // scratch mark of the rescan for new form-menu entries
};

// A popup menu this control created for an item, with the MDI frame menu current then.
struct tCreatedMenu {
  HMENU hMenu = 0;
  HMENU hMenuBar = 0;
};

// A platform entry this control made (AddItem, InsertItem), by its menu and the ID it reports
// now (its command ID, or its popup's handle once it has children). Kept while the entry may
// be there, whether or not a row still stands for it: after Clear the entries stay, and their
// IDs must not be handed out again, and termination takes them out of the menus that survive.
struct tMadeEntry {
  HMENU hMenu = 0;
  Long lMenuId = 0;
};

// The made entries in the order they were made, with a count of each ID among them, so that
// handing out a command ID asks whether one of them reports it without walking them all.
class MadeEntryList {
 public:
  using const_iterator = std::vector<tMadeEntry>::const_iterator;
  using const_reverse_iterator = std::vector<tMadeEntry>::const_reverse_iterator;

  void push_back(const tMadeEntry& made) {
    entries_.push_back(made);
    ++idCounts_[made.lMenuId];
  }
  // Every entry of hMenu that reports oldId reports newId from now on.
  void ChangeId(HMENU hMenu, Long oldId, Long newId) {
    for (tMadeEntry& made : entries_) {
      if (made.hMenu == hMenu && made.lMenuId == oldId) {
        Uncount(oldId);
        ++idCounts_[newId];
        made.lMenuId = newId;
      }
    }
  }
  template <typename Pred>
  void EraseIf(Pred pred) {
    std::erase_if(entries_, [&](const tMadeEntry& made) {
      if (!pred(made)) return false;
      Uncount(made.lMenuId);
      return true;
    });
  }
  void clear() noexcept {
    entries_.clear();
    idCounts_.clear();
  }
  bool HoldsId(Long id) const { return idCounts_.contains(id); }
  bool empty() const noexcept { return entries_.empty(); }
  std::size_t size() const noexcept { return entries_.size(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }
  const_reverse_iterator rbegin() const noexcept { return entries_.rbegin(); }
  const_reverse_iterator rend() const noexcept { return entries_.rend(); }

 private:
  void Uncount(Long id) {
    const auto it = idCounts_.find(id);
    if (it != idCounts_.end() && --it->second == 0) idCounts_.erase(it);
  }
  std::vector<tMadeEntry> entries_;
  std::unordered_map<Long, int> idCounts_;
};

// The rows, numbered from 1 in the order they were made (not menu order). A value type, so the
// MDI store can keep one whole table per frame menu and swap it back in.
//
// Every way of reaching a row for writing (the non-const accessors, Append, Compact, Clear,
// SetKey, SetMenuId) gives the table a new Version(), so code that keeps something worked out
// from the rows (the measuring code keeps each popup's longest texts) can tell cheaply whether
// it still holds. Versions come from one counter for all tables: two tables never share a
// version unless one is a copy of the other, so swapping a saved table back in is a change too.
//
// Keys and platform IDs are indexed. The index follows SetKey and SetMenuId at once and every
// other write at the next lookup: a row reached through the non-const operator() is looked at
// again then, and the whole table is indexed afresh after Rows() or Clear. Compact moves the
// index along with the rows that stay. So a
// caller that holds a row across a lookup writes its key and ID through the two setters.
class ItemTable {
 public:
  ItemTable() = default;
  // A copy indexes its rows afresh on its first lookup; so does a table moved from, which is
  // empty afterwards.
  ItemTable(const ItemTable& other) : rows_(other.rows_), version_(other.version_) {}
  ItemTable& operator=(const ItemTable& other);
  ItemTable(ItemTable&& other) noexcept;
  ItemTable& operator=(ItemTable&& other) noexcept;

  Long Count() const { return static_cast<Long>(rows_.size()); }
  bool Empty() const { return rows_.empty(); }
  bool Contains(Long index) const { return index >= 1 && index <= Count(); }

  // Row `index` (1-based). An index outside 1..Count() raises error 9 "Subscript out of range"
  // without a source, as an out-of-range array subscript does for the host.
  tMenuItem& operator()(Long index);
  const tMenuItem& operator()(Long index) const;

  // Appends an empty row and returns its index.
  Long Append();
  // Drops every row marked bRemoved, keeping the others in their order.
  void Compact();
  void Clear();

  std::vector<tMenuItem>& Rows() {
    Touch();
    stale_ = true;
    return rows_;
  }
  const std::vector<tMenuItem>& Rows() const { return rows_; }

  // Write a row's key or lMenuId and keep the index in step; an index outside the table
  // raises 9 as operator() does.
  void SetKey(Long index, std::u16string sKey);
  void SetMenuId(Long index, Long lMenuId);

  // The first row, in table order, whose sKey (compared exactly) or lMenuId is the one asked
  // for; 0 when none is. They allocate nothing unless rows were written since the last one.
  Long FindKey(const std::u16string& sKey) const;
  Long FindMenuId(Long lMenuId) const;

  // Changes with every write access; see the class comment.
  std::uint64_t Version() const { return version_; }
  // The shortcut column the measuring code writes into a row. It is the one field written
  // without a new version: it is worked out from the others, and the measuring code is what
  // keeps track of it.
  void SetShortcutWidth(Long index, Long value) {
    rows_[static_cast<std::size_t>(index - 1)].lShortcutWidth = value;
  }

 private:
  void Touch() { version_ = ++lastVersion_; }

  // What the index holds for one row: the key node it is filed under and its ID.
  struct Filed {
    const std::u16string* key = nullptr;
    Long id = 0;
    bool recheck = false;  // reached for writing since it was filed
  };
  // Rows of one key or ID, ascending. Keys are unique but for "", and IDs nearly so: the
  // first row is kept in place and only the others need storage of their own.
  struct Bucket {
    Long first = 0;
    std::vector<Long> more;
    bool Empty() const { return first == 0; }
    void Insert(Long row);
    void Erase(Long row);
  };
  void CatchUp() const;
  // Before the marked rows are dropped: the index follows the rows that stay to their new
  // numbers.
  void RenumberIndex();
  void Reindex() const;
  void FileKey(std::size_t row, const std::u16string& key) const;
  void UnfileKey(std::size_t row) const;
  void FileId(std::size_t row, Long id) const;
  void UnfileId(std::size_t row) const;

  std::vector<tMenuItem> rows_;
  std::uint64_t version_ = ++lastVersion_;
  static inline std::uint64_t lastVersion_ = 0;

  // The index, brought up to date by the lookups themselves.
  mutable std::unordered_map<std::u16string, Bucket> byKey_;
  mutable std::unordered_map<Long, Bucket> byId_;
  mutable std::vector<Filed> filed_;          // one per row while !stale_
  mutable std::vector<std::size_t> recheck_;  // rows to look at again, 0-based
  mutable bool stale_ = true;
  std::vector<Long> renumbered_;  // scratch of RenumberIndex, kept for its storage // index
                                  // everything afresh at the next lookup
};

}  // namespace qelvra
