// Resolving item keys, validating new keys, and the small per-row properties read by key.
#include <limits>

#include "qelvra10/model/error_source.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/platform/automation_error.h"

namespace qelvra {

namespace {

[[noreturn]] void RaiseNoSuchItem() {
  ole::Raise(ole::kErrSubscriptOutOfRange, ControlErrorSource());
}

}  // namespace

Long ItemModel::ResolveItemKey(const ole::Variant& vKey) const {
  if (ole::IsNumeric(vKey)) {
    const Long index = ole::CLng(vKey);  // 6 outside the Long range
    return m_tItems.Contains(index) ? index : -1;
  }
  if (vKey.IsNull()) return -1;  // Null equals nothing
  const std::u16string* key = vKey.AsString();
  if (key == nullptr) ole::Raise(ole::kErrTypeMismatch);
  const Long index = m_tItems.FindKey(*key);
  return index != 0 ? index : -1;
}

bool ItemModel::ValidateItemKey(std::u16string& sKey) const {
  if (sKey.find_first_not_of(u' ') == std::u16string::npos) {
    sKey.clear();
    return true;
  }
  if (m_tItems.FindKey(sKey) != 0) ole::Raise(ole::kErrKeyAlreadyAssociated, ControlErrorSource());
  return true;
}

bool ItemModel::MenuExists(const ole::Variant& vKey) const {
  return ResolveItemKey(vKey) != -1;
}

Long ItemModel::MenuIndex(const ole::Variant& vKey) const {
  const Long index = ResolveItemKey(vKey);
  if (index == -1) RaiseNoSuchItem();
  return index;
}

std::u16string ItemModel::MenuKey(Long lIndex) const {
  return m_tItems(lIndex).sKey;
}

void ItemModel::SetMenuKey(Long lIndex, std::u16string sKey) {
  // The new key is checked against every row, this one included, before the row is looked up.
  ValidateItemKey(sKey);
  m_tItems.SetKey(lIndex, std::move(sKey));
}

std::u16string ItemModel::MenuTag(const ole::Variant& vKey) const {
  return m_tItems(MenuIndex(vKey)).sTag;
}

void ItemModel::SetMenuTag(const ole::Variant& vKey, std::u16string sTag) {
  m_tItems(MenuIndex(vKey)).sTag = std::move(sTag);
}

bool ItemModel::MenuDefault(const ole::Variant& vKey) const {
  return m_tItems(MenuIndex(vKey)).bDefault;
}

void ItemModel::SetMenuDefault(const ole::Variant& vKey, bool bDefault) {
  // Shown the next time the entry is painted; several rows may be default at once.
  m_tItems(MenuIndex(vKey)).bDefault = bDefault;
}

Long ItemModel::IDForIndex(const ole::Variant& vKey) const {
  return m_tItems(MenuIndex(vKey)).lMenuId;
}

Integer ItemModel::Count() const {
  if (m_tItems.Count() > std::numeric_limits<Integer>::max()) ole::Raise(ole::kErrOverflow);
  return static_cast<Integer>(m_tItems.Count());
}

}  // namespace qelvra
