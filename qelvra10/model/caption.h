// Splitting a caption into display text, shortcut text, mnemonic and column-break flags.
#pragma once

#include <string>
#include <string_view>

#include "qelvra10/model/item_table.h"

namespace qelvra {

inline constexpr char16_t kMnemonicMarker = u'&';
inline constexpr char16_t kShortcutSeparator = u'\t';
inline constexpr char16_t kBarBreakMarker = u'|';  // new column with a dividing line
inline constexpr char16_t kBreakMarker = u'^';     // new column without a line
inline constexpr std::u16string_view kSeparatorCaption = u"-";

// Fills the row's caption fields from `caption`. With `separator` the caption becomes exactly
// "-" and the row's other caption fields keep their values.
void ParseItemCaption(tMenuItem& row, std::u16string_view caption, bool separator);

// A single `marker` is removed from `text` (its first occurrence) and true is returned. A
// doubled marker anywhere in the text stands for one literal character: its first pair is
// collapsed and the result is false. Without the marker the text is unchanged.
bool StripCaptionMarker(std::u16string& text, char16_t marker);

// The character after the first "&", upper-cased one code point for one (simple mapping); "" when
// there is no ampersand or it is the last character. "&&" yields "&".
std::u16string GetMnemonic(std::u16string_view text);

}  // namespace qelvra
