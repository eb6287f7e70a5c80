// The container's property bag in the stand-in: a keyed store of Variants that tests can
// preload (a saved form) and inspect (what a save wrote).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelvra10/platform/container.h"

namespace testhost {

class PropertyBag : public ole::IPropertyBag {
 public:
  // Keys are matched without regard to case, as the host's form files match property names;
  // the spelling of the first write is kept.
  ole::Variant ReadProperty(std::u16string_view name, const ole::Variant& defaultValue) override;
  // A value equal to the default is not stored, and one stored before under the key is
  // dropped, so the bag after a save holds exactly what differed from the defaults. Values
  // are compared as the host compares them: numbers by value whatever their type (0 and False
  // are equal), strings exactly, anything else only when identical.
  void WriteProperty(std::u16string_view name, const ole::Variant& value,
                     const ole::Variant& defaultValue) override;

  // Puts a value in the bag as a saved form file would (no default involved).
  void Store(std::u16string_view name, ole::Variant value);
  bool Contains(std::u16string_view name) const;
  // The stored value, or nullptr.
  const ole::Variant* Find(std::u16string_view name) const;
  // The stored keys in the order they were first written.
  std::vector<std::u16string> Keys() const;
  std::size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::pair<std::u16string, ole::Variant>>::iterator Locate(std::u16string_view name);
  std::vector<std::pair<std::u16string, ole::Variant>> entries_;
};

// Whether the host takes the two values to be equal (the rule WriteProperty applies).
bool HostValuesEqual(const ole::Variant& a, const ole::Variant& b);

}  // namespace testhost
