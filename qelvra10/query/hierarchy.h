// Questions about the menu tree: parent, top-level ancestor, first child, next sibling, number of
// siblings, and the translation between an item and its position path (the 1-based places of
// the item and its ancestors in their platform menus, from the menu bar down).
//
// Family relations come from the table: siblings share lParentMenuId, and "first" and "next"
// follow the row order, not the order on screen. Positions come from the platform menus as they
// stand at the moment of the call. Nothing here writes to the table.
//
// Every member that takes vKey raises 9 with the control's source for a key that matches no
// row. A broken parent link met on the way up raises 9 without a source.
#pragma once

#include <string>

#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/query/item_state.h"

namespace qelvra {

class Hierarchy {
 public:
  Hierarchy(const ControlState& state, const ItemModel& model, const ItemState& itemState)
      : state_(state), model_(model), itemState_(itemState) {}
  Hierarchy(const Hierarchy&) = delete;
  Hierarchy& operator=(const Hierarchy&) = delete;

  // The 1-based place of the item's entry in its own platform menu; 0 when the entry is not
  // found there (or the item has none).
  Long PositionInMenu(const ole::Variant& vKey) const;
  // The next row after the item with the same parent; 0 when none. Rows above are not looked at.
  Long NextSibling(const ole::Variant& vKey) const;
  // The rows sharing the item's parent, the item included.
  Long SiblingCount(const ole::Variant& vKey) const;
  // A Boolean Variant: True when the item has a child row.
  ole::Variant HasChildren(const ole::Variant& vKey) const;
  // The first row whose parent is the item; 0 when none.
  Long FirstChild(const ole::Variant& vKey) const;
  // The parent's row; 0 for a top-level item or one whose parent no row carries.
  Long Parent(const ole::Variant& vKey) const;
  // The top-level ancestor's row; the item itself when it is top level or its own link is
  // broken. A broken link further up raises 9.
  Long UltimateParent(const ole::Variant& vKey) const;

  // The row whose entry the positions lead to from the owner window's menu bar; 0 when they
  // lead to none (no bar, a position with no entry or none of ours, a step through an item
  // without a submenu, or no positions at all). Never raises.
  Long IndexForMenuHierarchy(const ole::LongArray& lHierarchy) const;
  // The same for positions given one per argument; each is converted to a Long first (halves
  // to even, numeric text parsed), so an argument that is no number raises 13 before any
  // lookup. No arguments give 0.
  Long IndexForMenuHierarchyParamArray(const ole::VariantArray& vHierarchy) const;
  // Replaces lHierarchy with the item's position path (lower bound 1). A position the platform
  // cannot find is 0 at its level.
  void GetHierarchyForIndexPosition(const ole::Variant& vKey, ole::LongArray& lHierarchy) const;
  // The captions from level lStartLevel (1 is the menu bar) down to the item, each followed by
  // sSeparator except the last; "" when lStartLevel is below the item's depth. A start level
  // below 1 raises 9.
  std::u16string HierarchyPath(const ole::Variant& vKey, Long lStartLevel,
                               const std::u16string& sSeparator) const;

 private:
  const ControlState& state_;
  const ItemModel& model_;
  const ItemState& itemState_;
};

}  // namespace qelvra
