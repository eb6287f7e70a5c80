// The host kit's property store: the control's saved properties, kept in memory. The program
// fills it from code with a new instance's properties (what a saved form would hold), the
// control reads them when it is loaded, and a save writes back what differs from the defaults.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelvra10/platform/container.h"
#include "qelvra10/platform/variant.h"

namespace qelvra::host {

class PropertyStore : public ole::IPropertyBag {
 public:
  // Names are matched without regard to case; the spelling of the first write is kept.
  ole::Variant ReadProperty(std::u16string_view name, const ole::Variant& defaultValue) override;
  // A value equal to its default (numbers by value whatever their type) is not stored, and
  // drops what was stored under the name before.
  void WriteProperty(std::u16string_view name, const ole::Variant& value,
                     const ole::Variant& defaultValue) override;

  // Stores the value as given (no default involved).
  void Store(std::u16string_view name, ole::Variant value);
  void Clear() { entries_.clear(); }
  // In the order the names were first written.
  const std::vector<std::pair<std::u16string, ole::Variant>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<std::u16string, ole::Variant>>::iterator Locate(std::u16string_view name);
  std::vector<std::pair<std::u16string, ole::Variant>> entries_;
};

}  // namespace qelvra::host
