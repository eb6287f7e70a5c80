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

#include <memory>
#include <string>

#include "control/appearance.h"
#include "control/lifecycle.h"
#include "control/menu_services.h"
#include "hook/form_menu_capture.h"
#include "hook/mdi_store.h"
#include "hook/menu_messages.h"
#include "hook/new_items.h"
#include "hook/vur_idav_events.h"
#include "model/item_model.h"
#include "model/shared_state.h"
#include "platform/container.h"
#include "platform/variant.h"
#include "render/background_picture.h"
#include "render/draw_item.h"
#include "render/image_list.h"
#include "render/measure_item.h"
#include "render/menu_metrics.h"
#include "render/render_state.h"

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
  void UserControl_Resize() { m_lifecycle.UserControl_Resize(); }
  void UserControl_Paint() { m_lifecycle.UserControl_Paint(); }
  void UserControl_Terminate() { m_lifecycle.UserControl_Terminate(); }

  // ===== Container site ========================================================================
  // The container's site of this instance: property-changed notifications and the picture box
  // go through it. Null until the container gives one.
  void SetSite(std::shared_ptr<ole::IControlSite> site) { m_site = std::move(site); }
  ole::IControlSite* Site() const { return m_site.get(); }

  // ===== Rendering: image list and background picture =========================================
  // ImageList has no Get: the host keeps the list.
  void SetImageList(const ole::Variant& vImageList) { m_imageList.SetImageList(vImageList); }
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
  // menu bar's own entries to the platform. DISPIDs: hook/form_menu_dispids.h.
  void SubClassMenu(std::shared_ptr<ole::IDispatchObject> oForm = nullptr,
                    bool bLeaveTopLevelMenus = false) {
    m_formMenus.SubClassMenu(std::move(oForm), bLeaveTopLevelMenus);
  }
  // Destroys the popups made for the current (MDI frame) menu and gives the form the entries
  // taken over as they were; the table stays.
  void UnsubclassMenu() { m_formMenus.UnsubclassMenu(); }
  // Rows for entries that appeared since (details from RequestNewMenuDetails); rows of
  // entries that are gone are dropped.
  void CheckForNewItems() { m_newItems.CheckForNewItems(); }

  // ===== MDI menus =============================================================================
  // One item table per MDI frame menu, swapped on WM_MDISETMENU; NewMDIMenu for a new one.
  // The MDI client is found and attached by the first SubClassMenu on an MDI frame form.
  MDIMenuStore& MDIMenus() { return m_mdiMenus; }
  const MDIMenuStore& MDIMenus() const { return m_mdiMenus; }
  FormMenuCapture& FormMenus() { return m_formMenus; }
  NewItemScanner& NewItems() { return m_newItems; }

  // ===== Subsystem access (the library's other subsystems and tests) ==========================
  ItemModel& Model() { return m_model; }
  const ItemModel& Model() const { return m_model; }
  ControlState& State() { return m_state; }
  const ControlState& State() const { return m_state; }
  // Rendering: the measuring surface, heights, image list, picture, pattern and fonts.
  RenderState& Render() { return m_render; }
  const RenderState& Render() const { return m_render; }
  MenuMetrics& Metrics() { return m_menuMetrics; }
  ItemMeasure& Measure() { return m_measure; }
  const ItemMeasure& Measure() const { return m_measure; }
  Appearance& Look() { return m_appearance; }
  const Appearance& Look() const { return m_appearance; }
  // Menu messages, events and the lifecycle.
  const ControlEvents& Events() const { return m_events; }
  MenuMessageHandler& Messages() { return *m_messages; }
  Lifecycle& Life() { return m_lifecycle; }

 private:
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
  MenuImageList m_imageList{m_render, m_menuMetrics};
  MenuBackground m_background{m_render, m_site};
  // Appearance properties and their persistence.
  Appearance m_appearance{m_site};
  // Painting entries: reads the table, the rendering members and the appearance.
  ItemPainter m_painter{m_model, m_measure, m_render, m_appearance};
  // Menu messages and events: the control's client of the subclassing registry. Counted, so
  // that a host which drops the control from inside one of its events (File > Exit) leaves
  // the handler alive until the hook's call to it has returned; the handler touches nothing
  // of the control after raising such an event.
  ControlEvents m_events;
  // MDI menus: one saved table per frame menu; the message handler's services forward the
  // MDI client's WM_MDISETMENU to it.
  MDIMenuStore m_mdiMenus{m_state, m_model, m_events};
  ControlMenuServices m_menuServices{m_menuMetrics, m_measure, m_painter, m_mdiMenus};
  SubclassRef<MenuMessageHandler> m_messages =
      MakeSubclass<MenuMessageHandler>(m_state, m_model, m_events, m_menuServices);
  // Form menus: capturing the designed menu (it attaches the handler to the MDI client) and
  // picking up entries that appear later.
  FormMenuCapture m_formMenus{m_site, m_state, m_model, *m_messages};
  NewItemScanner m_newItems{m_state, m_model, m_events, m_formMenus};
  // Lifecycle in the container: loading, the fixed design look, termination.
  Lifecycle m_lifecycle{m_site,       m_state,     m_model,     m_render,  m_menuMetrics,
                        m_appearance, *m_messages, m_formMenus, m_mdiMenus};
};

}  // namespace qelvra
