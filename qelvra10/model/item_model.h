// The item model: the control's table of menu items, its keys and IDs, and the operations that
// add, insert, replace and remove items while mirroring them into the platform menus.
//
// Every entry the model makes is owner-drawn, carries its row's command ID as its ID and, as its
// item data, the address of its entry record (model/entry_records.h: the text a screen reader
// reads); an entry whose item has children opens the popup the model created for it, and then
// reports the popup's handle as its ID (the row's lMenuId).
//
// The member functions are defined by concept: keys.cpp, command_ids.cpp, positions.cpp,
// add_insert.cpp, replace.cpp, remove.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qelvra10/model/item_table.h"
#include "qelvra10/model/shared_state.h"
#include "qelvra10/platform/variant.h"

namespace qelvra {

// Raised for a call that would add or remove rows while the table is locked ("This array is
// fixed or temporarily locked" is the host's own number for it).
inline constexpr Long kErrTableLocked = 10;
inline constexpr std::u16string_view kTableLockedDescription =
    u"The menu item table cannot gain or lose items while an ItemHighlight event handler runs";

class ItemModel {
 public:
  explicit ItemModel(ControlState& state) : state_(state) {}
  // Destroys the popups still recorded, so a control that is dropped without terminating
  // leaves none behind.
  ~ItemModel();
  ItemModel(const ItemModel&) = delete;
  ItemModel& operator=(const ItemModel&) = delete;

  // The control's shared members; the entry records among them.
  ControlState& State() const { return state_; }

  // ---- the table and the members that belong to it ------------------------------------------
  ItemTable m_tItems;
  Long m_lLastId = 0;  // the last command ID handed out; Clear leaves it
  std::vector<tCreatedMenu> m_tCreatedMenus;
  Long CreatedMenuCount() const { return static_cast<Long>(m_tCreatedMenus.size()); }
  MadeEntryList m_tMadeEntries;

  // ---- keys and per-row properties (keys.cpp) ------------------------------------------------
  // Every vKey is a row number (a number, or text that reads as one, rounded half to even) or a
  // key compared exactly. An unknown key raises 9 with the control's source; a numeric key
  // outside the Long range raises 6.
  bool MenuExists(const ole::Variant& vKey) const;
  Long MenuIndex(const ole::Variant& vKey) const;
  // By row index only; an index outside the table raises 9 without a source.
  std::u16string MenuKey(Long lIndex) const;
  void SetMenuKey(Long lIndex, std::u16string sKey);
  std::u16string MenuTag(const ole::Variant& vKey) const;
  void SetMenuTag(const ole::Variant& vKey, std::u16string sTag);
  bool MenuDefault(const ole::Variant& vKey) const;
  void SetMenuDefault(const ole::Variant& vKey, bool bDefault);
  // The row's lMenuId: its submenu's handle once it has children.
  Long IDForIndex(const ole::Variant& vKey) const;
  // The row count as a 16-bit value; more than 32767 rows raise 6.
  Integer Count() const;

  // The row of vKey, or -1.
  Long ResolveItemKey(const ole::Variant& vKey) const;
  // Blank keys (spaces only) become "" and are accepted; a key another row already has raises
  // 457 with the control's source.
  bool ValidateItemKey(std::u16string& sKey) const;

  // ---- command IDs (command_ids.cpp) ---------------------------------------------------------
  // The first row whose lMenuId equals id, 0 when none does. This is how measure, draw, command
  // and highlight IDs and parent links are turned into rows.
  Long FindItemById(Long id) const;
  // Call after the new row has been appended.
  Long AllocateCommandId();
  // Free when no row reports it and no entry the control made still carries it (an entry left
  // in its menu by Clear, for instance).
  bool IsCommandIdFree(Long id) const;

  // ---- positions in the platform menus (positions.cpp) ---------------------------------------
  // 1-based position of the row's entry in `menu`, 0 when it is not there (the last match
  // counts when several entries carry the ID).
  Long ItemPositionInMenu(HMENU menu, Long index) const;
  // The row whose entry stands at the 1-based position of `menu`, 0 when none.
  Long ItemAtMenuPosition(HMENU menu, Long position) const;
  // The positions and captions from the menu bar down to the item, both with lower bound 1. A
  // broken parent link on the way up raises 9 without a source.
  void GetItemHierarchy(Long index, ole::LongArray& positions, ole::StringArray& captions) const;
  // The last element of the item's position path: its place in its own menu, 0 if not found.
  Long ItemOwnPosition(Long index) const;

  // ---- captions (caption.cpp holds the parsing) ----------------------------------------------
  void ParseItemCaption(Long index, std::u16string_view caption, bool separator);
  Long ItemMenuFlags(Long index) const;

  // ---- adding and inserting (add_insert.cpp) -------------------------------------------------
  // Returns the new row's index. Errors (457 duplicate key, 9 bad parent) change nothing;
  // platform failures leave the row without an entry and are not reported.
  Long AddItem(std::u16string sCaption, std::u16string sKey = u"", std::u16string sHelptext = u"",
               Long lItemData = 0, Long lParentIndex = 0, Long lIconIndex = -1,
               bool bChecked = false, bool bEnabled = true);
  // The new row goes to the end of the table while its entry goes directly before vKeyBefore's
  // entry, in the same menu; it never creates a submenu.
  Long InsertItem(std::u16string sCaption, const ole::Variant& vKeyBefore,
                  std::u16string sKey = u"", std::u16string sHelptext = u"", Long lItemData = 0,
                  Long lIconIndex = -1, bool bChecked = false, bool bEnabled = true);
  // Kept for hosts that call it; it has nothing to do.
  void EnsureMenuSeparators(Long hMenu);
  void AppendItemToMenu(Long index);

  // ---- replacing (replace.cpp) ---------------------------------------------------------------
  // Missing arguments leave their fields alone; given ones are converted with the host's rules
  // (13, 6). The entry is rebuilt at its place with its IDs and submenu. Returns 0.
  Long ReplaceItem(const ole::Variant& vKey, const ole::Variant& sCaption = ole::Variant::Missing(),
                   const ole::Variant& sHelptext = ole::Variant::Missing(),
                   const ole::Variant& lItemData = ole::Variant::Missing(),
                   const ole::Variant& lIconIndex = ole::Variant::Missing(),
                   const ole::Variant& bChecked = ole::Variant::Missing(),
                   const ole::Variant& bEnabled = ole::Variant::Missing());

  // ---- removing and clearing (remove.cpp) ----------------------------------------------------
  // Removes the item and everything below it; row indices behind it drop.
  void RemoveItem(const ole::Variant& vKey);
  void RemoveItemAt(Long index);
  // Removes the entries of the item's submenu and keeps the (now empty) submenu attached.
  // Returns the item's index afterwards, 0 when it cannot be found.
  Long ClearSubMenusOfItem(const ole::Variant& vKey);
  // Empties the table without touching any platform menu.
  void Clear();
  // Destroys the popups created while `hMenuBar` was the current MDI frame menu; 0 for all.
  void DestroyCreatedMenus(HMENU hMenuBar);
  // The same, but only popups that nothing uses any more (see MenuInUse): no entry is left
  // opening a destroyed menu and no row is left in one.
  void DestroyUnusedCreatedMenus(HMENU hMenuBar);
  // Takes every entry the control made out of its menu (wherever it still is), for
  // termination; the menus it leaves are the form's own.
  void RemoveMadeEntries();
  // For termination, after the form's entries were given back and the control's taken out:
  // an entry of the owner's menus that still opens one of the control's popups (a form entry
  // whose own state could no longer be told) is detached from it and drawn by the platform,
  // so that no entry is left opening the popups destroyed next.
  void DetachCreatedMenus();
  // Whether a row stands in or for the menu, or an entry of the owner's menu bar (at any depth)
  // opens it, or it is the bar itself.
  bool MenuInUse(HMENU hMenu) const;

  // ---- resize lock ---------------------------------------------------------------------------
  // While a lock is held, a call that would add or remove rows raises 10 and changes nothing.
  // The message handler holds one while an ItemHighlight handler runs, because that handler is
  // given a reference into a row.
  class ResizeLock {
   public:
    explicit ResizeLock(ItemModel& model) : model_(model) { ++model_.resizeLocks_; }
    ~ResizeLock() { --model_.resizeLocks_; }
    ResizeLock(const ResizeLock&) = delete;
    ResizeLock& operator=(const ResizeLock&) = delete;

   private:
    ItemModel& model_;
  };
  bool ResizeLocked() const { return resizeLocks_ > 0; }
  // Raises 10 while a lock is held; every call that adds or removes rows asks first.
  void CheckResizable() const;

 private:
  // What AddItem and InsertItem share once their arguments are checked: the new last row with
  // its command ID, its parsed caption and the caller's details. Returns its index.
  Long NewItemRow(std::u16string_view sCaption, std::u16string sKey, std::u16string sHelptext,
                  Long lItemData, Long lIconIndex, bool bChecked, bool bEnabled,
                  Long lParentMenuId);
  void InsertItemIntoMenu(Long index, HMENU target, Long position);
  void MarkDescendantsRemoved(Long id, std::vector<HMENU>& handles);
  // Destroys the menu and forgets what the control recorded in it or of it.
  void DestroyOwnMenu(HMENU hMenu);

  ControlState& state_;
  int resizeLocks_ = 0;
};

}  // namespace qelvra
