// The control's events delivered late-bound: a host that connects an object of its own to the
// event interface __VurIdav receives each event as a call by the event's name, with every
// argument by reference; what the handler leaves in an argument is written back to the
// control. A handler the object does not have (438) is skipped, as containers skip events
// their sink does not handle; any other error reaches the code that raised the event.
#pragma once

#include <memory>
#include <string>

#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/platform/dispatch.h"

namespace qelvra::typelib {

class DispatchEventSink final : public VurIdavEvents {
 public:
  explicit DispatchEventSink(std::shared_ptr<ole::IDispatchObject> handler)
      : handler_(std::move(handler)) {}

  void Click(Long& ItemNumber) override;
  void SystemMenuClick(Long& ItemNumber) override;
  void ItemHighlight(Long& ItemNumber, bool& bEnabled, bool& bSeparator) override;
  void SystemMenuItemHighlight(Long& ItemNumber, bool& bEnabled, bool& bSeparator) override;
  void MenuExit() override;
  void InitPopupMenu(Long& ParentItemNumber) override;
  void WinIniChange() override;
  void NewMDIMenu() override;
  void RequestNewMenuDetails(std::u16string& sCaption, std::u16string& sKey, Long& iIcon,
                             Long& lItemData, std::u16string& sHelptext,
                             std::u16string& sTag) override;

 private:
  // Calls the handler of the event with these arguments; false when it has none. On true the
  // arguments hold what the handler left, converted to the event's published types.
  bool Raise(Long dispid, std::span<ole::Variant> args);
  // The events whose arguments are one item number, and the two highlight events.
  void RaiseItemEvent(Long dispid, Long& itemNumber);
  void RaiseHighlightEvent(Long dispid, Long& itemNumber, bool& bEnabled, bool& bSeparator);

  std::shared_ptr<ole::IDispatchObject> handler_;
};

}  // namespace qelvra::typelib
