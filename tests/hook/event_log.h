// A host's event sink for tests: records every event of the control as text ("Click 2",
// "ItemHighlight 1 1 0", ...) and runs an optional step inside ItemHighlight and WinIniChange.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qelvra10/forms/vur_idav_events.h"

namespace qelvra::test {

class EventLog : public VurIdavEvents {
 public:
  void Click(Long& ItemNumber) override { Add("Click " + std::to_string(ItemNumber)); }
  void SystemMenuClick(Long& ItemNumber) override {
    Add("SystemMenuClick " + std::to_string(ItemNumber));
  }
  void ItemHighlight(Long& ItemNumber, bool& bEnabled, bool& bSeparator) override {
    Add("ItemHighlight " + std::to_string(ItemNumber) + " " + std::to_string(bEnabled) + " " +
        std::to_string(bSeparator));
    if (onHighlight) onHighlight(ItemNumber, bEnabled);
  }
  void SystemMenuItemHighlight(Long& ItemNumber, bool& bEnabled, bool& bSeparator) override {
    Add("SystemMenuItemHighlight " + std::to_string(ItemNumber) + " " + std::to_string(bEnabled) +
        " " + std::to_string(bSeparator));
  }
  void MenuExit() override { Add("MenuExit"); }
  void InitPopupMenu(Long& ParentItemNumber) override {
    Add("InitPopupMenu " + std::to_string(ParentItemNumber));
  }
  void WinIniChange() override {
    Add("WinIniChange");
    if (onWinIniChange) onWinIniChange();
  }

  // The events of one kind, in order.
  std::vector<std::string> Only(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e.rfind(kind + " ", 0) == 0 || e == kind) out.push_back(e);
    }
    return out;
  }

  std::function<void(Long, bool&)> onHighlight;
  std::function<void()> onWinIniChange;
  std::vector<std::string> events;

 private:
  void Add(std::string e) { events.push_back(std::move(e)); }
};

}  // namespace qelvra::test
