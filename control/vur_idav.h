// The VurIdav control object: a thin facade over one object per subsystem.
//
// The facade owns the members that several subsystems read (ControlState) and one object per
// subsystem, each given a reference to that state. Its public members are the control's
// interface as the host sees it; each only forwards. Subsystems reach each other through the
// accessors at the end (Model(), State()), never through the host interface.
//
// Layout: one section per subsystem, in the order of the object's members below. A subsystem
// added later gets its own section here and its own member object.
#pragma once

#include <string>

#include "model/item_model.h"
#include "model/shared_state.h"
#include "platform/variant.h"

namespace qelvra {

class VurIdav {
 public:
  VurIdav();
  ~VurIdav();
  VurIdav(const VurIdav&) = delete;
  VurIdav& operator=(const VurIdav&) = delete;

  // ===== Item model: table and keys ===========================================================
  bool MenuExists(const ole::Variant& vKey) const { return m_model.MenuExists(vKey); }
  Long MenuIndex(const ole::Variant& vKey) const { return m_model.MenuIndex(vKey); }
  std::u16string MenuKey(Long lIndex) const { return m_model.MenuKey(lIndex); }
  void SetMenuKey(Long lIndex, std::u16string sKey) { m_model.SetMenuKey(lIndex, std::move(sKey)); }
  std::u16string MenuTag(const ole::Variant& vKey) const { return m_model.MenuTag(vKey); }
  void SetMenuTag(const ole::Variant& vKey, std::u16string sTag) {
    m_model.SetMenuTag(vKey, std::move(sTag));
  }
  bool MenuDefault(const ole::Variant& vKey) const { return m_model.MenuDefault(vKey); }
  void SetMenuDefault(const ole::Variant& vKey, bool bDefault) {
    m_model.SetMenuDefault(vKey, bDefault);
  }
  Long IDForIndex(const ole::Variant& vKey) const { return m_model.IDForIndex(vKey); }
  Integer Count() const { return m_model.Count(); }

  // ===== Item model: adding, inserting, replacing, removing ===================================
  Long AddItem(std::u16string sCaption, std::u16string sKey = u"", std::u16string sHelptext = u"",
               Long lItemData = 0, Long lParentIndex = 0, Long lIconIndex = -1,
               bool bChecked = false, bool bEnabled = true) {
    return m_model.AddItem(std::move(sCaption), std::move(sKey), std::move(sHelptext), lItemData,
                           lParentIndex, lIconIndex, bChecked, bEnabled);
  }
  Long InsertItem(std::u16string sCaption, const ole::Variant& vKeyBefore,
                  std::u16string sKey = u"", std::u16string sHelptext = u"", Long lItemData = 0,
                  Long lIconIndex = -1, bool bChecked = false, bool bEnabled = true) {
    return m_model.InsertItem(std::move(sCaption), vKeyBefore, std::move(sKey),
                              std::move(sHelptext), lItemData, lIconIndex, bChecked, bEnabled);
  }
  void EnsureMenuSeparators(Long hMenu) { m_model.EnsureMenuSeparators(hMenu); }
  Long ReplaceItem(const ole::Variant& vKey, const ole::Variant& sCaption = ole::Variant::Missing(),
                   const ole::Variant& sHelptext = ole::Variant::Missing(),
                   const ole::Variant& lItemData = ole::Variant::Missing(),
                   const ole::Variant& lIconIndex = ole::Variant::Missing(),
                   const ole::Variant& bChecked = ole::Variant::Missing(),
                   const ole::Variant& bEnabled = ole::Variant::Missing()) {
    return m_model.ReplaceItem(vKey, sCaption, sHelptext, lItemData, lIconIndex, bChecked,
                               bEnabled);
  }
  void RemoveItem(const ole::Variant& vKey) { m_model.RemoveItem(vKey); }
  Long ClearSubMenusOfItem(const ole::Variant& vKey) { return m_model.ClearSubMenusOfItem(vKey); }
  void Clear() { m_model.Clear(); }

  // ===== Lifecycle =============================================================================
  // FormHandle sets the owner window whose menu bar the items go on; it attaches nothing.
  Long FormHandle() const { return m_state.m_lFormHandle; }
  void SetFormHandle(Long lNewValue);

  // ===== Subsystem access (the library's other subsystems and tests) ==========================
  ItemModel& Model() { return m_model; }
  const ItemModel& Model() const { return m_model; }
  ControlState& State() { return m_state; }
  const ControlState& State() const { return m_state; }

 private:
  // Shared members first: every subsystem object below holds a reference to it.
  ControlState m_state;
  // Item model: the item table, keys, IDs, adding, inserting, replacing and removing.
  ItemModel m_model{m_state};
};

}  // namespace qelvra
