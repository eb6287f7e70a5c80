// The item record and the 1-based table of rows that every subsystem of the control works on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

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

// The rows, numbered from 1 in the order they were made (not menu order). A value type, so the
// MDI store can keep one whole table per frame menu and swap it back in.
//
// Every way of reaching a row for writing (the non-const accessors, Append, Compact, Clear)
// gives the table a new Version(), so code that keeps something worked out from the rows (the
// measuring code keeps each popup's longest texts) can tell cheaply whether it still holds.
// Versions come from one counter for all tables: two tables never share a version unless one
// is a copy of the other, so swapping a saved table back in is a change too.
class ItemTable {
 public:
  ItemTable() = default;
  ItemTable(const ItemTable&) = default;
  ItemTable& operator=(const ItemTable&) = default;
  // A table moved from is empty and has a version of its own again.
  ItemTable(ItemTable&& other) noexcept : rows_(std::move(other.rows_)), version_(other.version_) {
    other.rows_.clear();
    other.Touch();
  }
  ItemTable& operator=(ItemTable&& other) noexcept {
    if (this == &other) return *this;
    rows_ = std::move(other.rows_);
    version_ = other.version_;
    other.rows_.clear();
    other.Touch();
    return *this;
  }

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
    return rows_;
  }
  const std::vector<tMenuItem>& Rows() const { return rows_; }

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

  std::vector<tMenuItem> rows_;
  std::uint64_t version_ = ++lastVersion_;
  static inline std::uint64_t lastVersion_ = 0;
};

}  // namespace qelvra
