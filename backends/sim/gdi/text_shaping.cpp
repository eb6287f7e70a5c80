// Bidirectional ordering (FriBiDi) and shaping (HarfBuzz) of one line of text.
#include "backends/sim/gdi/text_shaping.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <memory>

namespace sim::gdi {

namespace {

bool InRange(char16_t c, char16_t first, char16_t last) {
  return c >= first && c <= last;
}

// Code units that start or belong to text whose look depends on its neighbours or direction.
bool IsComplexUnit(char16_t c) {
  if (c < 0x0300) return false;
  return InRange(c, 0x0300, 0x036F) ||  // combining diacritical marks
         InRange(c, 0x0483, 0x0489) ||  // Cyrillic combining marks
         InRange(c, 0x0590, 0x08FF) ||  // Hebrew, Arabic, Syriac, Thaana, N'Ko and others
         InRange(c, 0x0900, 0x0DFF) ||  // the Indic scripts
         InRange(c, 0x0E00, 0x0FFF) ||  // Thai, Lao, Tibetan
         InRange(c, 0x1000, 0x109F) ||  // Myanmar
         InRange(c, 0x1100, 0x11FF) ||  // Hangul jamo
         InRange(c, 0x1780, 0x18AF) ||  // Khmer, Mongolian
         InRange(c, 0x1A00, 0x1CFF) ||  // Tai Tham, Balinese, Sundanese, Vedic and others
         InRange(c, 0x1DC0, 0x1DFF) ||  // combining marks supplement
         InRange(c, 0x200C, 0x200F) ||  // joiners, direction marks
         InRange(c, 0x202A, 0x202E) ||  // embeddings and overrides
         InRange(c, 0x2066, 0x2069) ||  // isolates
         InRange(c, 0x20D0, 0x20FF) ||  // combining marks for symbols
         InRange(c, 0xA800, 0xABFF) ||  // more Indic and South-East Asian scripts
         InRange(c, 0xD802, 0xD807) ||  // (high surrogates) historic right-to-left, Brahmi
         InRange(c, 0xD83A, 0xD83B) ||  // (high surrogates) Adlam, Arabic mathematics
         c == 0xDB40 ||                 // (high surrogate) tags, variation selectors
         InRange(c, 0xFB1D, 0xFDFF) ||  // Hebrew and Arabic presentation forms
         InRange(c, 0xFE00, 0xFE0F) ||  // variation selectors (emoji presentation)
         InRange(c, 0xFE20, 0xFE2F) ||  // combining half marks
         InRange(c, 0xFE70, 0xFEFE);    // Arabic presentation forms
}

char32_t NextCodePoint(const char16_t* text, int end, int& i) {
  const char16_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF) {
    if (i < end && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
      const char16_t low = text[i++];
      return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00);
    }
    return 0xFFFD;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) return 0xFFFD;
  return c;
}

struct BufferDeleter {
  void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// A stretch of characters with one embedding level, face and script, shaped as one buffer.
struct Run {
  int start = 0;  // index into the shown characters
  int length = 0;
  FriBidiLevel level = 0;
  const FontInstance* font = nullptr;
  hb_script_t script = HB_SCRIPT_COMMON;
  bool tab = false;
};

bool IsNeutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Marks, joiners and selectors stay in the face of the character they belong to.
bool Attaches(hb_unicode_funcs_t* unicode, char32_t cp) {
  const hb_unicode_general_category_t gc = hb_unicode_general_category(unicode, cp);
  return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || cp == 0x200C || cp == 0x200D ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

}  // namespace

bool NeedsShaping(const char16_t* text, int begin, int end) {
  for (int i = begin; i < end; ++i)
    if (IsComplexUnit(text[i])) return true;
  return false;
}

ShapedLine ShapeLine(const FontInstance& font, const char16_t* text, int begin, int end,
                     const ShapeOptions& options) {
  ShapedLine line;
  // The characters shown: prefix marks and control characters take no part (a tab does when
  // it expands).
  std::vector<FriBidiChar> chars;
  int mnemonic = -1;
  bool marked = false;
  for (int i = begin; i < end;) {
    const char32_t cp = NextCodePoint(text, end, i);
    if (cp == u'&' && options.prefix && !marked) {
      if (i < end && text[i] == u'&') {
        ++i;
      } else {
        marked = true;
        continue;
      }
    }
    const bool shown = cp >= 0x20 || (cp == u'\t' && options.expandTabs);
    if (shown) {
      if (marked) mnemonic = static_cast<int>(chars.size());
      chars.push_back(cp);
    }
    marked = false;
  }
  const int n = static_cast<int>(chars.size());
  if (n == 0) return line;

  // Embedding levels by the bidirectional algorithm, trailing white space at the paragraph's.
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType direction = options.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                          levels.data()) == 0) {
    std::fill(levels.begin(), levels.end(), options.rightToLeft ? 1 : 0);
  } else {
    // Only its rule for trailing white space is wanted; on failure the levels stay as they are.
    [[maybe_unused]] const FriBidiLevel highest =
        fribidi_reorder_line(0, types.data(), n, 0, direction, levels.data(), nullptr, nullptr);
  }

  // Runs in logical order: a new one where the level, the face or the script changes. Neutral
  // characters (spaces, punctuation) and marks go with the run before them.
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<Run> runs;
  for (int i = 0; i < n; ++i) {
    const char32_t cp = chars[i];
    const bool tab = cp == u'\t';
    hb_script_t script = hb_unicode_script(unicode, cp);
    const FontInstance* face = tab ? &font : &font.InstanceFor(cp);
    if (!runs.empty() && !runs.back().tab && !tab && runs.back().level == levels[i]) {
      Run& last = runs.back();
      const bool neutral = IsNeutralScript(script);
      const bool keepsFace = Attaches(unicode, cp) || (neutral && last.font->Covers(cp));
      if (neutral) script = last.script;
      if (keepsFace) face = last.font;
      if (IsNeutralScript(last.script) && !neutral && face == last.font) last.script = script;
      if (face == last.font && script == last.script) {
        ++last.length;
        continue;
      }
    }
    runs.push_back(Run{i, 1, levels[i], face, script, tab});
  }

  // Visual order of the runs: from the highest level down to the lowest odd one, every
  // sequence of runs at that level or above is reversed.
  int highest = 0, lowestOdd = FRIBIDI_BIDI_MAX_RESOLVED_LEVELS + 1;
  for (const Run& r : runs) {
    highest = std::max<int>(highest, r.level);
    if (r.level % 2) lowestOdd = std::min<int>(lowestOdd, r.level);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }

  // Shapes each run in its direction (HarfBuzz gives right-to-left runs in visual order) and
  // places the glyphs left to right, in 26.6 units until each glyph's pixel is chosen.
  std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
  long pen = 0;
  for (const Run& run : runs) {
    if (run.tab) {
      const int x = static_cast<int>((pen + 32) >> 6);
      const int advance = options.tabWidth - x % options.tabWidth;
      if (run.start == mnemonic) {
        line.mnemonicLeft = x;
        line.mnemonicRight = x + advance;
      }
      pen += static_cast<long>(advance) * 64;
      continue;
    }
    hb_buffer_clear_contents(buffer.get());
    // The whole line is the context, so that letters join across a change of face.
    hb_buffer_add_utf32(buffer.get(), chars.data(), n, static_cast<unsigned>(run.start),
                        run.length);
    hb_buffer_set_direction(buffer.get(), run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    if (!IsNeutralScript(run.script)) hb_buffer_set_script(buffer.get(), run.script);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(run.font->Shaper(), buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    // The cluster that holds the mnemonic: the last cluster that starts at or before it.
    int mnemonicCluster = -1;
    if (mnemonic >= run.start && mnemonic < run.start + run.length) {
      for (unsigned g = 0; g < count; ++g) {
        const int cluster = static_cast<int>(infos[g].cluster);
        if (cluster <= mnemonic) mnemonicCluster = std::max(mnemonicCluster, cluster);
      }
    }
    const int embolden = run.font->emboldenAdvance();
    for (unsigned g = 0; g < count; ++g) {
      const hb_glyph_position_t& p = positions[g];
      ShapedGlyph glyph;
      glyph.font = run.font;
      glyph.index = infos[g].codepoint;
      glyph.x = static_cast<int>((pen + p.x_offset + 32) >> 6);
      glyph.y = static_cast<int>((p.y_offset + 32) >> 6);
      const long advance = p.x_advance + (p.x_advance != 0 ? embolden : 0);
      if (static_cast<int>(infos[g].cluster) == mnemonicCluster) {
        const int left = static_cast<int>((pen + 32) >> 6);
        const int right = static_cast<int>((pen + advance + 32) >> 6);
        if (line.mnemonicRight <= line.mnemonicLeft) {
          line.mnemonicLeft = left;
          line.mnemonicRight = right;
        } else {
          line.mnemonicLeft = std::min(line.mnemonicLeft, left);
          line.mnemonicRight = std::max(line.mnemonicRight, right);
        }
      }
      line.glyphs.push_back(glyph);
      pen += advance;
    }
  }
  line.width = static_cast<int>((pen + 32) >> 6);
  return line;
}

}  // namespace sim::gdi
