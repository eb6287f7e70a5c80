// The stand-in's font engine: LOGFONT descriptions matched to installed fonts through
// fontconfig, rasterised with FreeType, with antialiased glyphs cached per face, size and
// code point. Faces and glyphs outlive desktops: they are not GDI objects.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qelvra10/platform/win_gdi.h"

struct hb_font_t;

namespace sim::gdi {

struct Glyph {
  int advance = 0;  // pixels to the next character
  int left = 0;     // bitmap offset from the pen position
  int top = 0;      // rows of the bitmap above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // width * rows, 0..255
};

class FontInstance {
 public:
  struct Metrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;  // ascent + descent, the line height
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    int underlinePosition = 1;  // rows below the baseline
    int underlineThickness = 1;
  };

  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  const Metrics& metrics() const { return metrics_; }
  // The glyph of a code point, from this face or a fallback face that has it; rendered once.
  const Glyph& GlyphFor(char32_t codePoint) const;

  // For shaped text: the instance (this one or a fallback at the same size and style) that
  // draws a code point, the glyph of a glyph index of this face, this face as HarfBuzz's font,
  // and the advance (26.6) that synthetic emboldening adds to every glyph.
  bool Covers(char32_t codePoint) const { return Has(codePoint); }
  const FontInstance& InstanceFor(char32_t codePoint) const;
  const Glyph& GlyphAt(unsigned glyphIndex) const;
  hb_font_t* Shaper() const;
  int emboldenAdvance() const;

 private:
  friend class FontEngine;
  FontInstance() = default;
  bool Load(const std::string& file, int index, int emPixels, bool synthBold, bool synthItalic);
  bool Has(char32_t codePoint) const;
  Glyph Render(char32_t codePoint) const;
  Glyph RenderIndex(unsigned glyphIndex) const;

  struct FaceHandle;
  std::unique_ptr<FaceHandle> face_;
  int emPixels_ = 0;
  bool synthBold_ = false;
  bool synthItalic_ = false;
  bool bold_ = false;
  bool italic_ = false;
  Metrics metrics_;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
  mutable std::unordered_map<unsigned, Glyph> indexGlyphs_;
  mutable std::unordered_map<char32_t, const FontInstance*> coverage_;
};

// The instance for a LOGFONT (face name mapped to an installed family, height, weight,
// italic); nullptr only when no font at all can be loaded.
const FontInstance* ResolveFont(const LOGFONT& lf);

// The installed family a platform face name is drawn with ("Tahoma" -> "Liberation Sans").
std::string MappedFamily(std::u16string_view face);

}  // namespace sim::gdi
