// Showing the submenu of an item as a floating (context) menu at a point the host gives in the
// coordinates of any of its objects, and how many standard items fit on the screen.
//
// A popup menu is no object of its own: it is the submenu of an existing item, whose entries
// are the control's owner-drawn entries. The owner window owns the popup while it is tracked,
// so the control's hook on that window measures, draws and reports it exactly as it does the
// form's menu bar, and the host's menu events run inside ShowPopupMenu.
#pragma once

#include <array>
#include <memory>

#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"
#include "qelvra10/model/typeinfo_records.h"
#include "qelvra10/platform/container.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/query/item_state.h"
#include "qelvra10/render/render_state.h"

namespace qelvra {

// The flags a host may combine with Or into ShowPopupMenu's eOptions: the platform's
// popup-tracking flags under their own names. TPM_RETURNCMD is not among them, because
// ShowPopupMenu always adds it itself. The type library publishes them in this order.
enum class CSPShowPopupMenuConstants : Long {
  TPM_CENTERALIGN = ::TPM_CENTERALIGN,
  TPM_LEFTALIGN = ::TPM_LEFTALIGN,
  TPM_LEFTBUTTON = ::TPM_LEFTBUTTON,
  TPM_RIGHTALIGN = ::TPM_RIGHTALIGN,
  TPM_RIGHTBUTTON = ::TPM_RIGHTBUTTON,
  TPM_HORIZONTAL = ::TPM_HORIZONTAL,
  TPM_VERTICAL = ::TPM_VERTICAL,
  TPM_RECURSE = ::TPM_RECURSE,
  TPM_HORPOSANIMATION = ::TPM_HORPOSANIMATION,
  TPM_HORNEGANIMATION = ::TPM_HORNEGANIMATION,
  TPM_VERPOSANIMATION = ::TPM_VERPOSANIMATION,
  TPM_VERNEGANIMATION = ::TPM_VERNEGANIMATION,
  TPM_NOANIMATION = ::TPM_NOANIMATION,
};

// The enumeration as the type library lists it: names and values in the published order.
inline constexpr std::array<typeinfo::EnumMemberInfo, 13> kCSPShowPopupMenuMembers = {{
    {u"TPM_CENTERALIGN", static_cast<Long>(CSPShowPopupMenuConstants::TPM_CENTERALIGN)},
    {u"TPM_LEFTALIGN", static_cast<Long>(CSPShowPopupMenuConstants::TPM_LEFTALIGN)},
    {u"TPM_LEFTBUTTON", static_cast<Long>(CSPShowPopupMenuConstants::TPM_LEFTBUTTON)},
    {u"TPM_RIGHTALIGN", static_cast<Long>(CSPShowPopupMenuConstants::TPM_RIGHTALIGN)},
    {u"TPM_RIGHTBUTTON", static_cast<Long>(CSPShowPopupMenuConstants::TPM_RIGHTBUTTON)},
    {u"TPM_HORIZONTAL", static_cast<Long>(CSPShowPopupMenuConstants::TPM_HORIZONTAL)},
    {u"TPM_VERTICAL", static_cast<Long>(CSPShowPopupMenuConstants::TPM_VERTICAL)},
    {u"TPM_RECURSE", static_cast<Long>(CSPShowPopupMenuConstants::TPM_RECURSE)},
    {u"TPM_HORPOSANIMATION", static_cast<Long>(CSPShowPopupMenuConstants::TPM_HORPOSANIMATION)},
    {u"TPM_HORNEGANIMATION", static_cast<Long>(CSPShowPopupMenuConstants::TPM_HORNEGANIMATION)},
    {u"TPM_VERPOSANIMATION", static_cast<Long>(CSPShowPopupMenuConstants::TPM_VERPOSANIMATION)},
    {u"TPM_VERNEGANIMATION", static_cast<Long>(CSPShowPopupMenuConstants::TPM_VERNEGANIMATION)},
    {u"TPM_NOANIMATION", static_cast<Long>(CSPShowPopupMenuConstants::TPM_NOANIMATION)},
}};

// The host's pixel scale mode, the target of every coordinate conversion.
inline constexpr Long kScalePixels = 3;

class PopupMenu {
 public:
  PopupMenu(const ControlState& state, const ItemModel& model, const ItemState& itemState,
            const RenderState& render, const ControlEvents& events,
            const std::shared_ptr<ole::IControlSite>& site)
      : state_(state),
        model_(model),
        itemState_(itemState),
        render_(render),
        events_(events),
        site_(site) {}
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Shows the submenu of vKeyParent's item with its top left corner (or the corner eOptions
  // chooses) at (x, y) in objTo's scale and client area, and waits until the user has chosen
  // or dismissed it. A choice raises Click with the chosen row and returns that row; nothing
  // chosen, or an ID no row carries once the menu has closed, returns 0 without an event.
  //
  // Only an unknown vKeyParent raises (9, before anything is shown); an item without a
  // submenu returns 0 at once. The target is asked late-bound for "ScaleMode", "ScaleX",
  // "ScaleY" and "hwnd", any of which may be missing, and may be null: without a scale mode
  // the coordinates are twips, without a window they are taken as a screen point, and a
  // conversion that fails leaves its coordinate 0. Nothing of that is reported, nor an error
  // the host's Click handler raises. A host handler may drop the control while the popup is
  // open: the call then returns 0 without touching it again.
  Long ShowPopupMenu(const std::shared_ptr<ole::IDispatchObject>& objTo,
                     const ole::Variant& vKeyParent, float x, float y, Long eOptions = 0) const;

  // How many items of the standard height fit into the height of the screen's work area, or
  // of the whole screen when the platform does not report a work area.
  Long MenuItemsPerScreen() const;

 private:
  // The point in the target's client area, in pixels.
  POINT TargetPointInPixels(ole::IDispatchObject* objTo, float x, float y) const;

  const ControlState& state_;
  const ItemModel& model_;
  const ItemState& itemState_;
  const RenderState& render_;
  const ControlEvents& events_;
  const std::shared_ptr<ole::IControlSite>& site_;
};

}  // namespace qelvra
