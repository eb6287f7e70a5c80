// The VurIdav control object: a thin facade over one object per subsystem.
//
// The facade owns the members that several subsystems read (ControlState) and one object per
// subsystem, each given a reference to that state. Its public members are the control's
// interface as the host sees it; each only forwards. A subsystem is given references to the
// state and to the subsystems it works with when it is made (the member list below shows who
// holds what) and never goes through the facade. Tests, benchmarks and tools reach the
// subsystem objects through VurIdavTestAccess (control/vur_idav_test_access.h).
//
// Layout: one section per subsystem, in the order of the object's members below. A subsystem
// added later gets its own section here and its own member object.
#pragma once

#include <memory>
#include <string>

#include "qelvra10/control/appearance.h"
#include "qelvra10/control/lifecycle.h"
#include "qelvra10/control/menu_services.h"
#include "qelvra10/forms/form_menu_capture.h"
#include "qelvra10/forms/mdi_store.h"
#include "qelvra10/forms/menu_messages.h"
#include "qelvra10/forms/new_items.h"
#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"
// Every member raises its errors as ole::AutomationError (number, source, description).
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/container.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/query/hierarchy.h"
#include "qelvra10/query/item_state.h"
#include "qelvra10/query/popup_menu.h"
#include "qelvra10/query/system_menu.h"
#include "qelvra10/render/background_picture.h"
#include "qelvra10/render/draw_item.h"
#include "qelvra10/render/image_list.h"
#include "qelvra10/render/measure_item.h"
#include "qelvra10/render/menu_metrics.h"
#include "qelvra10/render/render_state.h"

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

  // ===== Item queries: state ===================================================================
  std::u16string Caption(const ole::Variant& vKey) const { return m_itemState.Caption(vKey); }
  void SetCaption(const ole::Variant& vKey, const std::u16string& sCaption) {
    m_itemState.SetCaption(vKey, sCaption);
  }
  bool Enabled(const ole::Variant& vKey) { return m_itemState.Enabled(vKey); }
  void SetEnabled(const ole::Variant& vKey, bool bEnabled) {
    m_itemState.SetEnabled(vKey, bEnabled);
  }
  bool Checked(const ole::Variant& vKey) { return m_itemState.Checked(vKey); }
  void SetChecked(const ole::Variant& vKey, bool bChecked) {
    m_itemState.SetChecked(vKey, bChecked);
  }
  std::u16string HelpText(const ole::Variant& vKey) const { return m_itemState.HelpText(vKey); }
  void SetHelpText(const ole::Variant& vKey, std::u16string sHelpText) {
    m_itemState.SetHelpText(vKey, std::move(sHelpText));
  }
  Long ItemIcon(const ole::Variant& vKey) const { return m_itemState.ItemIcon(vKey); }
  void SetItemIcon(const ole::Variant& vKey, Long lIconIndex) {
    m_itemState.SetItemIcon(vKey, lIconIndex);
  }
  Long ItemData(const ole::Variant& vKey) const { return m_itemState.ItemData(vKey); }
  void SetItemData(const ole::Variant& vKey, Long lItemData) {
    m_itemState.SetItemData(vKey, lItemData);
  }
  Long hPopupMenu(const ole::Variant& vKey) const { return m_itemState.hPopupMenu(vKey); }

  // ===== Item queries: hierarchy ===============================================================
  Long PositionInMenu(const ole::Variant& vKey) const { return m_hierarchy.PositionInMenu(vKey); }
  Long NextSibling(const ole::Variant& vKey) const { return m_hierarchy.NextSibling(vKey); }
  Long SiblingCount(const ole::Variant& vKey) const { return m_hierarchy.SiblingCount(vKey); }
  ole::Variant HasChildren(const ole::Variant& vKey) const { return m_hierarchy.HasChildren(vKey); }
  Long FirstChild(const ole::Variant& vKey) const { return m_hierarchy.FirstChild(vKey); }
  Long Parent(const ole::Variant& vKey) const { return m_hierarchy.Parent(vKey); }
  Long UltimateParent(const ole::Variant& vKey) const { return m_hierarchy.UltimateParent(vKey); }
  // The positions come one per argument (a ParamArray); its bounds are kept.
  Long IndexForMenuHierarchyParamArray(const ole::VariantArray& vHierarchy) const {
    return m_hierarchy.IndexForMenuHierarchyParamArray(vHierarchy);
  }
  Long IndexForMenuHierarchy(const ole::LongArray& lHierarchy) const {
    return m_hierarchy.IndexForMenuHierarchy(lHierarchy);
  }
  void GetHierarchyForIndexPosition(const ole::Variant& vKey, ole::LongArray& lHierarchy) const {
    m_hierarchy.GetHierarchyForIndexPosition(vKey, lHierarchy);
  }
  std::u16string HierarchyPath(const ole::Variant& vKey, Long lStartLevel,
                               const std::u16string& sSeparator) const {
    return m_hierarchy.HierarchyPath(vKey, lStartLevel, sSeparator);
  }

  // ===== Popup menus ===========================================================================
  // Shows the submenu of vKeyParent's item as a context menu at (x, y) in objTo's scale and
  // client area (objTo may be null: the point is then twips on the screen). Returns the chosen
  // row, 0 for none, after raising Click with it; eOptions takes the TPM_ alignment flags.
  Long ShowPopupMenu(const std::shared_ptr<ole::IDispatchObject>& objTo,
                     const ole::Variant& vKeyParent, float x, float y, Long eOptions = 0) {
    return m_popupMenu.ShowPopupMenu(objTo, vKeyParent, x, y, eOptions);
  }
  Long MenuItemsPerScreen() const { return m_popupMenu.MenuItemsPerScreen(); }

  // ===== System menu ===========================================================================
  // The owner window's own system menu: read, trimmed, extended with the host's entries (IDs
  // from 8192, which the system-menu events recognise) and restored. Positions are 1-based.
  std::u16string SystemMenuCaption(Long lPosition) const {
    return m_systemMenu.SystemMenuCaption(lPosition);
  }
  Long SystemMenuCount() const { return m_systemMenu.SystemMenuCount(); }
  void SystemMenuRemoveItem(Long lPosition) { m_systemMenu.SystemMenuRemoveItem(lPosition); }
  Long SystemMenuAppendItem(std::u16string_view sCaption) {
    return m_systemMenu.SystemMenuAppendItem(sCaption);
  }
  void SystemMenuRestore() { m_systemMenu.SystemMenuRestore(); }
  void GetVersion(Long& lMajor, Long& lMinor, Long& lRevision) const {
    SystemMenu::GetVersion(lMajor, lMinor, lRevision);
  }

  // ===== Lifecycle =============================================================================
  // FormHandle sets the owner window whose menu bar the items go on; it attaches nothing. The
  // messages keep coming from the window attached at load, and termination detaches from that
  // window, wherever FormHandle has pointed the owner since.
  Long FormHandle() const { return m_state.m_lFormHandle; }
  void SetFormHandle(Long lNewValue);

  // Container events. Construction is the first (UserControl_Initialize); the container then
  // calls InitProperties for a new instance or ReadProperties for a saved one, and Terminate
  // last (the destructor runs it for a control that was never terminated).
  void UserControl_InitProperties() { m_lifecycle.UserControl_InitProperties(); }
  void UserControl_ReadProperties(ole::IPropertyBag& bag) {
    m_lifecycle.UserControl_ReadProperties(bag);
  }
  void UserControl_WriteProperties(ole::IPropertyBag& bag) const {
    m_lifecycle.UserControl_WriteProperties(bag);
  }
  // See Lifecycle::StartAtRunTime: a new instance sited at run time attaches to its form.
  void StartAtRunTime() { m_lifecycle.StartAtRunTime(); }
  void UserControl_Resize() { m_lifecycle.UserControl_Resize(); }
  void UserControl_Paint() { m_lifecycle.UserControl_Paint(); }
  void UserControl_Terminate() {
    m_lifecycle.UserControl_Terminate();
    m_painter.CloseThemes();  // the native style's theme handles go with the rest
  }

  // ===== Container site ========================================================================
  // The container's site of this instance: property-changed notifications and the picture box
  // go through it. Null until the container gives one.
  void SetSite(std::shared_ptr<ole::IControlSite> site) { m_site = std::move(site); }
  ole::IControlSite* Site() const { return m_site.get(); }

  // ===== Rendering: image list and background picture =========================================
  // ImageList has no Get: the host keeps the list.
  void SetImageList(const ole::Variant& vImageList) { m_imageList.SetImageList(vImageList); }
  // The same icons at another size; the host keeps these lists too.
  void AddImageList(const ole::Variant& vImageList) { m_imageList.AddImageList(vImageList); }
  std::shared_ptr<ole::IDispatchObject> BackgroundPicture() const {
    return m_background.BackgroundPicture();
  }
  void SetBackgroundPicture(std::shared_ptr<ole::IDispatchObject> sPic) {
    m_background.SetBackgroundPicture(std::move(sPic));
  }
  void ClearBackgroundPicture() { m_background.ClearBackgroundPicture(); }

  // ===== Appearance and persistence ===========================================================
  CSPHighlightStyleConstants HighlightStyle() const { return m_appearance.HighlightStyle(); }
  void SetHighlightStyle(Long eStyle) { m_appearance.SetHighlightStyle(eStyle); }
  bool ShadowXPHighlight() const { return m_appearance.ShadowXPHighlight(); }
  void SetShadowXPHighlight(bool eSHighlight) { m_appearance.SetShadowXPHighlight(eSHighlight); }
  bool ShadowXPHighlightTopMenu() const { return m_appearance.ShadowXPHighlightTopMenu(); }
  void SetShadowXPHighlightTopMenu(bool eSHighlightTop) {
    m_appearance.SetShadowXPHighlightTopMenu(eSHighlightTop);
  }
  Long HighlightColor() const { return m_appearance.HighlightColor(); }
  void SetHighlightColor(Long hColor) { m_appearance.SetHighlightColor(hColor); }
  Long LineColor() const { return m_appearance.LineColor(); }
  void SetLineColor(Long lColor) { m_appearance.SetLineColor(lColor); }
  Long ShadowColor() const { return m_appearance.ShadowColor(); }
  void SetShadowColor(Long sColor) { m_appearance.SetShadowColor(sColor); }
  Long ForeColor() const { return m_appearance.ForeColor(); }
  void SetForeColor(Long fColor) { m_appearance.SetForeColor(fColor); }
  Long HighlightForeColor() const { return m_appearance.HighlightForeColor(); }
  void SetHighlightForeColor(Long fHColor) { m_appearance.SetHighlightForeColor(fHColor); }
  Long BorderColor() const { return m_appearance.BorderColor(); }
  void SetBorderColor(Long bColor) { m_appearance.SetBorderColor(bColor); }
  bool HighlightCheckedItems() const { return m_appearance.HighlightCheckedItems(); }
  void SetHighlightCheckedItems(bool bState) { m_appearance.SetHighlightCheckedItems(bState); }
  Long TickIconIndex() const { return m_appearance.TickIconIndex(); }
  void SetTickIconIndex(Long lIconIndex) { m_appearance.SetTickIconIndex(lIconIndex); }
  CSPColorModeConstants ColorMode() const { return m_appearance.ColorMode(); }
  void SetColorMode(Long eMode) { m_appearance.SetColorMode(eMode); }

  // The container events that load and save the appearance are in the lifecycle section.

  // ===== Rendering: drawing entries (for the menu message handler) ============================
  // WM_DRAWITEM: pass the DRAWITEMSTRUCT that lParam points to; records that are not for a
  // menu, and IDs of no row, draw nothing.
  void DrawItem(const DRAWITEMSTRUCT& dis) { m_painter.DrawItem(dis); }

  // ===== Menu messages and events ==============================================================
  // The host's handlers of the control's events (__VurIdav); the host keeps the sink alive
  // while it is set. Null: events go nowhere.
  void SetEventSink(VurIdavEvents* sink) { m_events.SetSink(sink); }

  // ===== Form menus ============================================================================
  // Takes over the owner window's designed menu: the table is rebuilt from its entries, which
  // become owner-drawn; oForm's menu controls (Controls order) give the rows their names as
  // keys ("mnuRecent(2)" for an array element) and their tags. bLeaveTopLevelMenus leaves the
  // menu bar's own entries to the platform.
  void SubClassMenu(std::shared_ptr<ole::IDispatchObject> oForm = nullptr,
                    bool bLeaveTopLevelMenus = false) {
    m_formMenus.SubClassMenu(std::move(oForm), bLeaveTopLevelMenus);
  }
  // Destroys the popups made for the current (MDI frame) menu; the taken entries, the table
  // and the attached messages stay.
  void UnsubclassMenu() { m_formMenus.UnsubclassMenu(); }
  // Rows for entries that appeared since (details from RequestNewMenuDetails); rows of
  // entries that are gone are dropped.
  void CheckForNewItems() { m_newItems.CheckForNewItems(); }

 private:
  // Tests, benchmarks, tools and the sample applications reach the subsystem objects through
  // VurIdavTestAccess (control/vur_idav_test_access.h); they are not the host's interface.
  template <class Control>
  friend class BasicVurIdavTestAccess;

  // Shared members first: every subsystem object below holds a reference to it.
  ControlState m_state;
  // Item model: the item table, keys, IDs, adding, inserting, replacing and removing.
  ItemModel m_model{m_state};
  // Container site, before the objects that hold a reference to it.
  std::shared_ptr<ole::IControlSite> m_site;
  // Rendering: metrics and fonts, measuring, the image list and the background picture.
  RenderState m_render;
  MenuMetrics m_menuMetrics{m_state, m_render};
  ItemMeasure m_measure{m_state, m_model, m_render};
  // Item queries: per-item state read from and written to the platform entries.
  ItemState m_itemState{m_model, m_measure};
  // Item queries: the menu tree and position paths.
  Hierarchy m_hierarchy{m_state, m_model, m_itemState};
  // Item queries: the owner window's system menu.
  SystemMenu m_systemMenu{m_state};
  MenuImageList m_imageList{m_render, m_menuMetrics};
  MenuBackground m_background{m_render, m_site};
  // Appearance properties and their persistence.
  Appearance m_appearance{m_site};
  // Painting entries: reads the table, the rendering members and the appearance.
  ItemPainter m_painter{m_state, m_model, m_measure, m_render, m_appearance};
  // Menu messages and events: the control's client of the subclassing registry. Counted, so
  // that a host which drops the control from inside one of its events (File > Exit) leaves
  // the handler alive until the hook's call to it has returned; the handler touches nothing
  // of the control after raising such an event.
  ControlEvents m_events;
  // MDI menus: one saved table per frame menu; the message handler hands the MDI client's
  // WM_MDISETMENU to it.
  MDIMenuStore m_mdiMenus{m_state, m_model, m_events};
  ControlMenuServices m_menuServices{m_menuMetrics, m_measure, m_painter};
  SubclassRef<MenuMessageHandler> m_messages =
      MakeSubclass<MenuMessageHandler>(m_state, m_model, m_events, m_menuServices, m_mdiMenus);
  // Popup menus: shown on the owner window, their choice raised as Click.
  PopupMenu m_popupMenu{m_state, m_model, m_itemState, m_render, m_events, m_site};
  // Form menus: capturing the designed menu (it attaches the handler to the MDI client) and
  // picking up entries that appear later.
  FormMenuCapture m_formMenus{m_site, m_state, m_model, *m_messages};
  NewItemScanner m_newItems{m_state, m_model, m_events, m_formMenus};
  // Lifecycle in the container: loading, the fixed design look, termination.
  Lifecycle m_lifecycle{m_site,       m_state,     m_model,     m_render,  m_menuMetrics,
                        m_appearance, *m_messages, m_formMenus, m_mdiMenus};
};

}  // namespace qelvra
