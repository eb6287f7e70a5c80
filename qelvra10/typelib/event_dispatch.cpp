/*
 * Turns the control's events into named method calls on the host's handler object. Each override
 * packs its arguments into a local Variant array, directly or through a helper shared by events of
 * the same shape, and hands it with the event's dispid to Raise. Raise finds the published name,
 * calls the handler and converts what came back; the caller's references are assigned only after
 * it returns true, so a skipped event leaves them unchanged.
 */
#include "qelvra10/typelib/event_dispatch.h"

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/typelib/type_library.h"
#include "qelvra10/typelib/vur_idav_dispatch.h"

namespace qelvra::typelib {

using ole::Variant;

bool DispatchEventSink::Raise(Long dispid, std::span<Variant> args) {
  const Interface& events = *FindInterface(kVurIdavEventsInterface);
  const Function& f = *FindFunction(events, dispid, InvokeKind::Method);
  try {
    handler_->Invoke(f.name, ole::CallType::Method, args);
  } catch (const ole::AutomationError& e) {
    if (e.Number() == ole::kErrNoSuchMember) return false;
    throw;
  }
  // A late-bound handler can leave another Variant type in a slot. Slot i is converted by
  // published parameter i, so callers must build their arrays in the published parameter order.
  for (std::size_t i = 0; i < args.size(); ++i) args[i] = ConvertArgument(f.params[i], args[i]);
  return true;
}

void DispatchEventSink::RaiseItemEvent(Long dispid, Long& itemNumber) {
  Variant a[] = {itemNumber};
  if (Raise(dispid, a)) itemNumber = ole::CLng(a[0]);
}

void DispatchEventSink::RaiseHighlightEvent(Long dispid, Long& itemNumber, bool& bEnabled,
                                            bool& bSeparator) {
  Variant a[] = {itemNumber, bEnabled, bSeparator};
  if (!Raise(dispid, a)) return;
  itemNumber = ole::CLng(a[0]);
  bEnabled = ole::CBool(a[1]);
  bSeparator = ole::CBool(a[2]);
}

void DispatchEventSink::Click(Long& ItemNumber) {
  RaiseItemEvent(dispidClick, ItemNumber);
}

void DispatchEventSink::SystemMenuClick(Long& ItemNumber) {
  RaiseItemEvent(dispidSystemMenuClick, ItemNumber);
}

void DispatchEventSink::ItemHighlight(Long& ItemNumber, bool& bEnabled, bool& bSeparator) {
  RaiseHighlightEvent(dispidItemHighlight, ItemNumber, bEnabled, bSeparator);
}

void DispatchEventSink::SystemMenuItemHighlight(Long& ItemNumber, bool& bEnabled,
                                                bool& bSeparator) {
  RaiseHighlightEvent(dispidSystemMenuItemHighlight, ItemNumber, bEnabled, bSeparator);
}

void DispatchEventSink::MenuExit() {
  // No arguments means nothing to write back, so the result can be ignored.
  Raise(dispidMenuExit, {});
}

void DispatchEventSink::InitPopupMenu(Long& ParentItemNumber) {
  RaiseItemEvent(dispidInitPopupMenu, ParentItemNumber);
}

void DispatchEventSink::WinIniChange() {
  Raise(dispidWinIniChange, {});
}

void DispatchEventSink::NewMDIMenu() {
  Raise(dispidNewMDIMenu, {});
}

void DispatchEventSink::RequestNewMenuDetails(std::u16string& sCaption, std::u16string& sKey,
                                              Long& iIcon, Long& lItemData,
                                              std::u16string& sHelptext, std::u16string& sTag) {
  // The indices read back below follow this order; moving an element means moving its assignment
  // too.
  Variant a[] = {sCaption, sKey, iIcon, lItemData, sHelptext, sTag};
  if (!Raise(dispidRequestNewMenuDetails, a)) return;
  sCaption = ole::CStr(a[0]);
  sKey = ole::CStr(a[1]);
  iIcon = ole::CLng(a[2]);
  lItemData = ole::CLng(a[3]);
  sHelptext = ole::CStr(a[4]);
  sTag = ole::CStr(a[5]);
}

}  // namespace qelvra::typelib
