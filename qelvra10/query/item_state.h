// The per-item properties the host reads and changes after adding an item: caption, enabled and
// checked state, help text, icon, item data and the item's submenu.
//
// Enabled, Checked and hPopupMenu read the platform entry, because the platform holds the
// truth there (the user's form code or the platform itself may have changed the entry); the
// reads of Enabled and Checked also copy that state back into the row. The lets of Enabled and
// Checked write the row first and then rewrite the entry from it, so both copies agree.
//
// Every member raises 9 with the control's source for a vKey that matches no row, before
// anything changes.
#pragma once

#include <string>

#include "qelvra10/model/item_model.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/render/measure_item.h"

namespace qelvra {

class ItemState {
 public:
  ItemState(ItemModel& model, const ItemMeasure& measure) : model_(model), measure_(measure) {}
  ItemState(const ItemState&) = delete;
  ItemState& operator=(const ItemState&) = delete;

  // The display caption as parsed: the text before the first TAB, mnemonic "&" kept; "-" for
  // a separator.
  std::u16string Caption(const ole::Variant& vKey) const;
  // Re-parses the caption and re-creates the item's entry and every other entry of the same
  // platform menu, so the platform measures the whole menu again.
  void SetCaption(const ole::Variant& vKey, const std::u16string& sCaption);

  bool Enabled(const ole::Variant& vKey);
  void SetEnabled(const ole::Variant& vKey, bool bEnabled);
  bool Checked(const ole::Variant& vKey);
  void SetChecked(const ole::Variant& vKey, bool bChecked);

  // Kept for the host only.
  std::u16string HelpText(const ole::Variant& vKey) const;
  void SetHelpText(const ole::Variant& vKey, std::u16string sHelpText);
  Long ItemData(const ole::Variant& vKey) const;
  void SetItemData(const ole::Variant& vKey, Long lItemData);

  // The image-list index of the item's icon, -1 (any negative index) for none. A menu-bar
  // entry that gains or loses its icon is re-created so that the bar measures its new width;
  // other entries show the new icon the next time they are drawn.
  Long ItemIcon(const ole::Variant& vKey) const;
  void SetItemIcon(const ole::Variant& vKey, Long lIconIndex);

  // The platform submenu attached to the item's entry; 0 when it has none or the entry cannot
  // be queried.
  Long hPopupMenu(const ole::Variant& vKey) const;

 private:
  // Rewrites the entry in place from the row's flags (owner-drawn, with its submenu kept),
  // then adds `add` and takes away `remove`; `remove` wins.
  void ModifyItemFlags(Long index, UINT add, UINT remove);

  ItemModel& model_;
  const ItemMeasure& measure_;
};

}  // namespace qelvra
