// Lines of text that need more than one glyph per character in logical order: right-to-left
// and mixed-direction text (ordered by the bidirectional algorithm, FriBiDi) and scripts whose
// characters join or form clusters (shaped by HarfBuzz), each run in the face that covers it.
#pragma once

#include <vector>

#include "backends/sim/gdi/font_engine.h"

namespace sim::gdi {

// Whether [begin, end) holds a character that ordering or shaping can change: right-to-left
// and complex scripts, combining marks, joiners, direction marks and variation selectors. Text
// without them keeps the simple one-glyph-per-character layout.
bool NeedsShaping(const char16_t* text, int begin, int end);

struct ShapedGlyph {
  const FontInstance* font = nullptr;  // the face that has the glyph
  unsigned index = 0;                  // glyph index in that face
  int x = 0;                           // pen position of the glyph, pixels from the line's start
  int y = 0;                           // pixels above the baseline (marks over their base)
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
  int width = 0;
  // The mnemonic's cluster, as a span of pixels from the line's start; empty when none.
  int mnemonicLeft = 0;
  int mnemonicRight = 0;
};

struct ShapeOptions {
  bool prefix = true;       // "&" marks the next character as the mnemonic, "&&" shows one "&"
  bool expandTabs = false;  // a tab moves to the next stop of tabWidth pixels
  int tabWidth = 8;
  bool rightToLeft = false;  // the paragraph reads right to left (DT_RTLREADING)
};

// Orders and shapes the characters of [begin, end) as they are shown in `font`.
ShapedLine ShapeLine(const FontInstance& font, const char16_t* text, int begin, int end,
                     const ShapeOptions& options);

}  // namespace sim::gdi
