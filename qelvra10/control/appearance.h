// The eleven appearance properties of the control's menus, their defaults, and how they are
// saved in and loaded from the container's property bag.
//
// They are plain stored values: a Let changes nothing on screen, the next paint of an entry
// uses the new value. Colours are kept and handed to the platform as the raw Long the host
// gave (0x00BBGGRR); a system-colour value (top bit set) is not translated. No Let checks its
// value, so a HighlightStyle of 7 is kept, returned and saved as 7.
#pragma once

#include <memory>
#include <string_view>

#include "qelvra10/platform/container.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/render/appearance_values.h"

namespace qelvra {

// Colours a new instance starts with (also the property-bag defaults).
inline constexpr Long kDefaultHighlightColor = 14073525;  // 0xD6BEB5
inline constexpr Long kDefaultBorderColor = 7021576;      // 0x6B2408

// The stored values are the painter's own type (with CSPHighlightStyleConstants), so drawing
// reads them without knowing the control; the facade hands the painter this object as its
// AppearanceValues. Its members stay public under their own names, as the control's state.
class Appearance : public AppearanceValues {
 public:
  // `site` is the facade's site member: property-changed notifications go to whatever site it
  // holds at the time (none while it is null).
  explicit Appearance(const std::shared_ptr<ole::IControlSite>& site) : site_(site) {}
  Appearance(const Appearance&) = delete;
  Appearance& operator=(const Appearance&) = delete;

  // ---- properties: each Let stores and notifies the container --------------------------------
  CSPHighlightStyleConstants HighlightStyle() const { return m_eHighlightStyle; }
  void SetHighlightStyle(Long eStyle);
  bool ShadowXPHighlight() const { return m_bShadowXPHighlight; }
  void SetShadowXPHighlight(bool eSHighlight);
  bool ShadowXPHighlightTopMenu() const { return m_bShadowXPHighlightTopMenu; }
  void SetShadowXPHighlightTopMenu(bool eSHighlightTop);
  Long HighlightColor() const { return m_lHighlightColor; }
  void SetHighlightColor(Long hColor);
  Long LineColor() const { return m_lLineColor; }
  void SetLineColor(Long lColor);
  Long ShadowColor() const { return m_lShadowColor; }
  void SetShadowColor(Long sColor);
  Long ForeColor() const { return m_lForeColor; }
  void SetForeColor(Long fColor);
  // Saved and notified under "HForeColor", not under its own name.
  Long HighlightForeColor() const { return m_lHighlightForeColor; }
  void SetHighlightForeColor(Long fHColor);
  Long BorderColor() const { return m_lBorderColor; }
  void SetBorderColor(Long bColor);
  bool HighlightCheckedItems() const { return m_bHighlightCheckedItems; }
  void SetHighlightCheckedItems(bool bState);
  Long TickIconIndex() const { return m_lTickIconIndex; }
  void SetTickIconIndex(Long lIconIndex);
  // Light, dark or the user's app mode (the default) for the native style; any Long is kept
  // as given, and a value outside the enumeration follows the system. A run-time property:
  // not saved with the form, so the saved keys and their order stay those of the other
  // eleven, and a form follows the user's app mode unless the program says otherwise.
  CSPColorModeConstants ColorMode() const { return m_eColorMode; }
  void SetColorMode(Long eMode);

  // ---- persistence ---------------------------------------------------------------------------
  // Defaults of a new instance, set without notifications. The style, HighlightCheckedItems
  // and TickIconIndex keep 0 / False / 0, which differs from the bag defaults of the last two
  // (True, -1): a new instance saved at once stores those two keys and no other.
  void InitProperties();
  // Loads every key, with the bag defaults for keys that are absent. HighlightCheckedItems,
  // TickIconIndex and HighlightStyle go through their Lets and so notify the container; the
  // rest are stored directly. A value that does not convert raises the host's conversion error
  // (13, 6) and ends the load there.
  void ReadProperties(ole::IPropertyBag& bag);
  // Saves every key; the bag stores only values that differ from their defaults.
  void WriteProperties(ole::IPropertyBag& bag) const;

 private:
  void Notify(std::u16string_view name);

  const std::shared_ptr<ole::IControlSite>& site_;
};

}  // namespace qelvra
