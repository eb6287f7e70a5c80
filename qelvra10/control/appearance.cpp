#include "qelvra10/control/appearance.h"

#include "qelvra10/platform/variant.h"

namespace qelvra {

namespace {

// Property-bag keys. HighlightForeColor is saved under a short key of its own.
constexpr std::u16string_view kKeyHighlightStyle = u"HighlightStyle";
constexpr std::u16string_view kKeyShadowXPHighlight = u"ShadowXPHighlight";
constexpr std::u16string_view kKeyShadowXPHighlightTopMenu = u"ShadowXPHighlightTopMenu";
constexpr std::u16string_view kKeyHighlightColor = u"HighlightColor";
constexpr std::u16string_view kKeyLineColor = u"LineColor";
constexpr std::u16string_view kKeyShadowColor = u"ShadowColor";
constexpr std::u16string_view kKeyForeColor = u"ForeColor";
constexpr std::u16string_view kKeyHighlightForeColor = u"HForeColor";
constexpr std::u16string_view kKeyBorderColor = u"BorderColor";
constexpr std::u16string_view kKeyHighlightCheckedItems = u"HighlightCheckedItems";
constexpr std::u16string_view kKeyTickIconIndex = u"TickIconIndex";
constexpr std::u16string_view kKeyColorMode = u"ColorMode";  // its notification's name

// Bag defaults: what an absent key loads as and what is not stored. Two differ from what a new
// instance starts with (HighlightCheckedItems False, TickIconIndex 0).
constexpr Long kBagHighlightStyle = cspHighlightStandard;
constexpr bool kBagShadowXPHighlight = true;
constexpr bool kBagShadowXPHighlightTopMenu = true;
constexpr Long kBagBlack = 0;
constexpr bool kBagHighlightCheckedItems = true;
constexpr Long kBagTickIconIndex = -1;

Long ReadLong(ole::IPropertyBag& bag, std::u16string_view key, Long defaultValue) {
  return ole::CLng(bag.ReadProperty(key, ole::Variant(defaultValue)));
}

// Colours are unsigned: a saved system colour may come back as a Double above the Long range.
Long ReadColor(ole::IPropertyBag& bag, std::u16string_view key, Long defaultValue) {
  return ole::CLngBits(bag.ReadProperty(key, ole::Variant(defaultValue)));
}

bool ReadBool(ole::IPropertyBag& bag, std::u16string_view key, bool defaultValue) {
  return ole::CBool(bag.ReadProperty(key, ole::Variant(defaultValue)));
}

}  // namespace

void Appearance::Notify(std::u16string_view name) {
  if (site_) site_->PropertyChanged(name);
}

void Appearance::SetHighlightStyle(Long eStyle) {
  m_eHighlightStyle = static_cast<CSPHighlightStyleConstants>(eStyle);
  Notify(kKeyHighlightStyle);
}

void Appearance::SetShadowXPHighlight(bool eSHighlight) {
  m_bShadowXPHighlight = eSHighlight;
  Notify(kKeyShadowXPHighlight);
}

void Appearance::SetShadowXPHighlightTopMenu(bool eSHighlightTop) {
  m_bShadowXPHighlightTopMenu = eSHighlightTop;
  Notify(kKeyShadowXPHighlightTopMenu);
}

void Appearance::SetHighlightColor(Long hColor) {
  m_lHighlightColor = hColor;
  Notify(kKeyHighlightColor);
}

void Appearance::SetLineColor(Long lColor) {
  m_lLineColor = lColor;
  Notify(kKeyLineColor);
}

void Appearance::SetShadowColor(Long sColor) {
  m_lShadowColor = sColor;
  Notify(kKeyShadowColor);
}

void Appearance::SetForeColor(Long fColor) {
  m_lForeColor = fColor;
  Notify(kKeyForeColor);
}

void Appearance::SetHighlightForeColor(Long fHColor) {
  m_lHighlightForeColor = fHColor;
  Notify(kKeyHighlightForeColor);
}

void Appearance::SetBorderColor(Long bColor) {
  m_lBorderColor = bColor;
  Notify(kKeyBorderColor);
}

void Appearance::SetHighlightCheckedItems(bool bState) {
  m_bHighlightCheckedItems = bState;
  Notify(kKeyHighlightCheckedItems);
}

void Appearance::SetColorMode(Long eMode) {
  m_eColorMode = static_cast<CSPColorModeConstants>(eMode);
  Notify(kKeyColorMode);
}

void Appearance::SetTickIconIndex(Long lIconIndex) {
  m_lTickIconIndex = lIconIndex;
  Notify(kKeyTickIconIndex);
}

void Appearance::InitProperties() {
  m_lHighlightColor = kDefaultHighlightColor;
  m_lBorderColor = kDefaultBorderColor;
  m_lForeColor = 0;
  m_lHighlightForeColor = 0;
  m_bShadowXPHighlight = true;
  m_bShadowXPHighlightTopMenu = true;
  m_lLineColor = 0;
  m_lShadowColor = 0;
}

void Appearance::ReadProperties(ole::IPropertyBag& bag) {
  m_lHighlightColor = ReadColor(bag, kKeyHighlightColor, kDefaultHighlightColor);
  m_lBorderColor = ReadColor(bag, kKeyBorderColor, kDefaultBorderColor);
  SetHighlightCheckedItems(ReadBool(bag, kKeyHighlightCheckedItems, kBagHighlightCheckedItems));
  SetTickIconIndex(ReadLong(bag, kKeyTickIconIndex, kBagTickIconIndex));
  SetHighlightStyle(ReadLong(bag, kKeyHighlightStyle, kBagHighlightStyle));
  m_bShadowXPHighlight = ReadBool(bag, kKeyShadowXPHighlight, kBagShadowXPHighlight);
  m_bShadowXPHighlightTopMenu =
      ReadBool(bag, kKeyShadowXPHighlightTopMenu, kBagShadowXPHighlightTopMenu);
  m_lForeColor = ReadColor(bag, kKeyForeColor, kBagBlack);
  m_lHighlightForeColor = ReadColor(bag, kKeyHighlightForeColor, kBagBlack);
  m_lLineColor = ReadColor(bag, kKeyLineColor, kBagBlack);
  m_lShadowColor = ReadColor(bag, kKeyShadowColor, kBagBlack);
}

void Appearance::WriteProperties(ole::IPropertyBag& bag) const {
  const auto write = [&bag](std::u16string_view key, ole::Variant value, ole::Variant def) {
    bag.WriteProperty(key, value, def);
  };
  write(kKeyHighlightCheckedItems, HighlightCheckedItems(), kBagHighlightCheckedItems);
  write(kKeyTickIconIndex, TickIconIndex(), kBagTickIconIndex);
  write(kKeyHighlightStyle, Long{HighlightStyle()}, kBagHighlightStyle);
  write(kKeyHighlightColor, HighlightColor(), kDefaultHighlightColor);
  write(kKeyBorderColor, BorderColor(), kDefaultBorderColor);
  write(kKeyForeColor, ForeColor(), kBagBlack);
  write(kKeyHighlightForeColor, HighlightForeColor(), kBagBlack);
  write(kKeyShadowXPHighlight, ShadowXPHighlight(), kBagShadowXPHighlight);
  write(kKeyShadowXPHighlightTopMenu, ShadowXPHighlightTopMenu(), kBagShadowXPHighlightTopMenu);
  write(kKeyLineColor, LineColor(), kBagBlack);
  write(kKeyShadowColor, ShadowColor(), kBagBlack);
}

}  // namespace qelvra
