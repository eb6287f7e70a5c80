#include "qelvra10/query/hierarchy.h"

#include <utility>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra {

Long Hierarchy::PositionInMenu(const ole::Variant& vKey) const {
  const Long index = model_.MenuIndex(vKey);
  return model_.ItemPositionInMenu(model_.m_tItems(index).hOwnerMenu, index);
}

Long Hierarchy::NextSibling(const ole::Variant& vKey) const {
  const Long index = model_.MenuIndex(vKey);
  const Long link = model_.m_tItems(index).lParentMenuId;
  const Long count = model_.m_tItems.Count();
  for (Long other = index + 1; other <= count; ++other) {
    if (model_.m_tItems(other).lParentMenuId == link) return other;
  }
  return 0;
}

Long Hierarchy::SiblingCount(const ole::Variant& vKey) const {
  const Long link = model_.m_tItems(model_.MenuIndex(vKey)).lParentMenuId;
  Long siblings = 0;
  for (const tMenuItem& row : std::as_const(model_.m_tItems).Rows()) {
    if (row.lParentMenuId == link) ++siblings;
  }
  return siblings;
}

ole::Variant Hierarchy::HasChildren(const ole::Variant& vKey) const {
  return ole::Variant(FirstChild(model_.MenuIndex(vKey)) != 0);
}

Long Hierarchy::FirstChild(const ole::Variant& vKey) const {
  const Long id = model_.m_tItems(model_.MenuIndex(vKey)).lMenuId;
  const auto& rows = std::as_const(model_.m_tItems).Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].lParentMenuId == id) return static_cast<Long>(i + 1);
  }
  return 0;
}

Long Hierarchy::Parent(const ole::Variant& vKey) const {
  return model_.FindItemById(model_.m_tItems(model_.MenuIndex(vKey)).lParentMenuId);
}

Long Hierarchy::UltimateParent(const ole::Variant& vKey) const {
  const Long index = model_.MenuIndex(vKey);
  Long p = model_.FindItemById(model_.m_tItems(index).lParentMenuId);
  if (p == 0) return index;
  // Links point up a finite tree; a climb longer than the table can only be a loop of links
  // made inconsistent by hand, and counts as broken (row 0 raises 9) instead of never ending.
  const Long limit = model_.m_tItems.Count();
  for (Long steps = 0; model_.m_tItems(p).lParentMenuId != 0; ++steps) {
    p = steps < limit ? model_.FindItemById(model_.m_tItems(p).lParentMenuId) : 0;
  }
  return p;
}

Long Hierarchy::IndexForMenuHierarchy(const ole::LongArray& lHierarchy) const {
  HMENU menu = GetMenu(state_.m_hWndOwner);
  const std::size_t levels = lHierarchy.items.size();
  for (std::size_t k = 0; k < levels; ++k) {
    const Long position = lHierarchy.items[k];
    // A place before the first names no entry; asking the model for it would only go wrong.
    if (position < 1) return 0;
    const Long index = model_.ItemAtMenuPosition(menu, position);
    if (index == 0) return 0;
    if (k + 1 == levels) return index;
    menu = itemState_.hPopupMenu(index);
    if (menu == 0) return 0;
  }
  return 0;
}

Long Hierarchy::IndexForMenuHierarchyParamArray(const ole::VariantArray& vHierarchy) const {
  ole::LongArray positions{vHierarchy.lowerBound, {}};
  positions.items.reserve(vHierarchy.items.size());
  for (const ole::Variant& v : vHierarchy.items) positions.items.push_back(ole::CLng(v));
  return IndexForMenuHierarchy(positions);
}

void Hierarchy::GetHierarchyForIndexPosition(const ole::Variant& vKey,
                                             ole::LongArray& lHierarchy) const {
  const Long index = model_.MenuIndex(vKey);
  // Built aside, so a broken link (9) leaves the caller's array as it was.
  ole::LongArray positions;
  ole::StringArray captions;
  model_.GetItemHierarchy(index, positions, captions);
  lHierarchy = std::move(positions);
}

std::u16string Hierarchy::HierarchyPath(const ole::Variant& vKey, Long lStartLevel,
                                        const std::u16string& sSeparator) const {
  const Long index = model_.MenuIndex(vKey);
  ole::LongArray positions;
  ole::StringArray captions;
  model_.GetItemHierarchy(index, positions, captions);
  // The caption path starts at level 1; a level before it is out of range, as for any array.
  if (lStartLevel < captions.LBound()) ole::Raise(ole::kErrSubscriptOutOfRange);
  std::u16string text;
  for (Long level = lStartLevel; level <= captions.UBound(); ++level) {
    text += captions(level);
    text += sSeparator;
  }
  if (text.empty()) return text;
  text.resize(text.size() - sSeparator.size());
  return text;
}

}  // namespace qelvra
