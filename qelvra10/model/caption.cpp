#include "qelvra10/model/caption.h"

#include "qelvra10/platform/variant.h"

namespace qelvra {

namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

bool StripCaptionMarker(std::u16string& text, char16_t marker) {
  const std::size_t first = text.find(marker);
  if (first == std::u16string::npos) return false;
  const char16_t pair[] = {marker, marker, 0};
  const std::size_t doubled = text.find(pair);
  if (doubled != std::u16string::npos) {
    text.erase(doubled, 1);
    return false;
  }
  text.erase(first, 1);
  return true;
}

std::u16string GetMnemonic(std::u16string_view text) {
  const std::size_t amp = text.find(kMnemonicMarker);
  if (amp == std::u16string_view::npos || amp + 1 >= text.size()) return {};
  // A character outside the basic plane is two code units; taking only the first would hand
  // the menu-character matching half a character that can never equal a typed one.
  std::size_t length = 1;
  if (IsHighSurrogate(text[amp + 1]) && amp + 2 < text.size() && IsLowSurrogate(text[amp + 2])) {
    length = 2;
  }
  // One character for one: a full mapping would store "SS" for a sharp s, which no typed
  // character can equal.
  return ole::UCaseSimple(text.substr(amp + 1, length));
}

void ParseItemCaption(tMenuItem& row, std::u16string_view caption, bool separator) {
  if (separator) {
    row.sCaption = std::u16string(kSeparatorCaption);
    return;
  }
  std::u16string text(caption);
  // Markers count anywhere, after the TAB too, so they never show up in the shortcut column.
  row.bMenuBarBreak = StripCaptionMarker(text, kBarBreakMarker);
  row.bMenuBreak = StripCaptionMarker(text, kBreakMarker);
  const std::size_t tab = text.find(kShortcutSeparator);
  if (tab != std::u16string::npos) {
    row.sShortcut = text.substr(tab + 1);
    text.resize(tab);
  }
  row.sAccelerator = GetMnemonic(text);
  row.sCaption = std::move(text);
}

}  // namespace qelvra
