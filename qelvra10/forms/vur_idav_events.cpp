#include "qelvra10/forms/vur_idav_events.h"

namespace qelvra {

void VurIdavEvents::Click(Long& /*ItemNumber*/) {}
void VurIdavEvents::SystemMenuClick(Long& /*ItemNumber*/) {}
void VurIdavEvents::ItemHighlight(Long& /*ItemNumber*/, bool& /*bEnabled*/, bool& /*bSeparator*/) {}
void VurIdavEvents::SystemMenuItemHighlight(Long& /*ItemNumber*/, bool& /*bEnabled*/,
                                            bool& /*bSeparator*/) {}
void VurIdavEvents::MenuExit() {}
void VurIdavEvents::InitPopupMenu(Long& /*ParentItemNumber*/) {}
void VurIdavEvents::WinIniChange() {}
void VurIdavEvents::NewMDIMenu() {}
void VurIdavEvents::RequestNewMenuDetails(std::u16string& /*sCaption*/, std::u16string& /*sKey*/,
                                          Long& /*iIcon*/, Long& /*lItemData*/,
                                          std::u16string& /*sHelptext*/, std::u16string& /*sTag*/) {
}

void ControlEvents::RaiseClick(Long itemNumber) const {
  if (sink_) sink_->Click(itemNumber);
}

void ControlEvents::RaiseSystemMenuClick(Long itemNumber) const {
  if (sink_) sink_->SystemMenuClick(itemNumber);
}

void ControlEvents::RaiseItemHighlight(Long itemNumber, bool& bEnabled, bool bSeparator) const {
  if (sink_) sink_->ItemHighlight(itemNumber, bEnabled, bSeparator);
}

void ControlEvents::RaiseSystemMenuItemHighlight(Long itemNumber, bool bEnabled,
                                                 bool bSeparator) const {
  if (sink_) sink_->SystemMenuItemHighlight(itemNumber, bEnabled, bSeparator);
}

void ControlEvents::RaiseMenuExit() const {
  if (sink_) sink_->MenuExit();
}

void ControlEvents::RaiseInitPopupMenu(Long parentItemNumber) const {
  if (sink_) sink_->InitPopupMenu(parentItemNumber);
}

void ControlEvents::RaiseWinIniChange() const {
  if (sink_) sink_->WinIniChange();
}

void ControlEvents::RaiseNewMDIMenu() const {
  if (sink_) sink_->NewMDIMenu();
}

void ControlEvents::RaiseRequestNewMenuDetails(std::u16string& sCaption, std::u16string& sKey,
                                               Long& iIcon, Long& lItemData,
                                               std::u16string& sHelptext,
                                               std::u16string& sTag) const {
  if (sink_) sink_->RequestNewMenuDetails(sCaption, sKey, iIcon, lItemData, sHelptext, sTag);
}

}  // namespace qelvra
