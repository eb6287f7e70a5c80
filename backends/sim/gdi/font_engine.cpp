// Font matching (fontconfig) and rasterising (FreeType) for the stand-in's text output.
#include "backends/sim/gdi/font_engine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace sim::gdi {

struct FontInstance::FaceHandle {
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;  // made on first shaped text; holds a reference to the face
  ~FaceHandle() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
  }
};

namespace {

struct FontFile {
  std::string path;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

}  // namespace

class FontEngine {
 public:
  static FontEngine& Instance() {
    static FontEngine engine;
    return engine;
  }
  ~FontEngine() {
    instances_.clear();  // faces go before the library that made them
    if (library_) FT_Done_FreeType(library_);
    FcFini();  // lets leak checkers see fontconfig's caches go
  }

  FT_Library library() const { return library_; }

  const FontInstance* InstanceFor(const FontFile& file, int lfHeight, bool bold, bool italic) {
    const bool synthBold = bold && file.weight < FC_WEIGHT_DEMIBOLD;
    const bool synthItalic = italic && file.slant == FC_SLANT_ROMAN;
    std::string key = file.path + '#' + std::to_string(file.index) + '#' +
                      std::to_string(lfHeight) + (bold ? "b" : "") + (italic ? "i" : "");
    auto it = instances_.find(key);
    if (it != instances_.end()) return it->second.get();
    std::unique_ptr<FontInstance> instance(new FontInstance);
    instance->bold_ = bold;
    instance->italic_ = italic;
    if (!instance->Load(file.path, file.index, lfHeight, synthBold, synthItalic)) instance.reset();
    const FontInstance* result = instance.get();
    instances_.emplace(std::move(key), std::move(instance));
    return result;
  }

  std::optional<FontFile> Match(const std::string& family, bool bold, bool italic) {
    const std::string key = family + (bold ? "#b" : "#") + (italic ? "i" : "");
    auto it = matches_.find(key);
    if (it != matches_.end()) return it->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    AddStyle(pattern, bold, italic);
    auto result = MatchPattern(pattern, std::nullopt);
    FcPatternDestroy(pattern);
    matches_.emplace(key, result);
    return result;
  }

  // A face that has the code point, for characters the requested face lacks.
  std::optional<FontFile> Fallback(char32_t codePoint, bool bold, bool italic) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(codePoint) << 2) | (bold ? 2u : 0u) | (italic ? 1u : 0u);
    auto it = fallbacks_.find(key);
    if (it != fallbacks_.end()) return it->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcCharSetDestroy(charset);
    AddStyle(pattern, bold, italic);
    auto result = MatchPattern(pattern, codePoint);
    FcPatternDestroy(pattern);
    fallbacks_.emplace(key, result);
    return result;
  }

 private:
  FontEngine() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    FcInit();
    UseOnlyTheDesktopFonts();
  }

  // The desktop's text must not depend on what else a machine has installed: another package
  // that also calls its family "Liberation Sans" (an older release of it, pulled in by other
  // software) would otherwise win the match and move every glyph. The system's configuration
  // is kept for its aliases and substitutions; only the fonts it may pick are narrowed to the
  // packages the build installs. (A pattern on file names only: one that matched every path
  // would also reject the font folders themselves, and nothing would be found.)
  static void UseOnlyTheDesktopFonts() {
    static constexpr const char* kSelect = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <glob>*.ttf</glob><glob>*.otf</glob><glob>*.ttc</glob><glob>*.otc</glob>
      <glob>*.pfb</glob><glob>*.pfa</glob><glob>*.pcf*</glob><glob>*.otb</glob>
    </rejectfont>
    <acceptfont>
      <glob>/usr/share/fonts/truetype/liberation2/*</glob>
      <glob>/usr/share/fonts/truetype/dejavu/*</glob>
      <glob>/usr/share/fonts/truetype/wqy/*</glob>
      <glob>/usr/share/fonts/truetype/lohit-devanagari/*</glob>
    </acceptfont>
  </selectfont>
</fontconfig>)";
    FcConfig* config = FcInitLoadConfig();
    if (!config) return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kSelect), FcTrue) &&
        FcConfigBuildFonts(config)) {
      FcConfigSetCurrent(config);
    }
    FcConfigDestroy(config);  // the current configuration holds its own reference
  }

  static void AddStyle(FcPattern* pattern, bool bold, bool italic) {
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
  }

  static std::optional<FontFile> MatchPattern(FcPattern* pattern,
                                              std::optional<char32_t> mustHave) {
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (!match) return std::nullopt;
    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcCharSet* charset = nullptr;
      const bool has =
          !mustHave || (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                        FcCharSetHasChar(charset, *mustHave));
      if (has) {
        file.emplace();
        file->path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &file->index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &file->weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &file->slant);
      }
    }
    FcPatternDestroy(match);
    return file;
  }

  FT_Library library_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<FontInstance>> instances_;
  std::unordered_map<std::string, std::optional<FontFile>> matches_;
  std::unordered_map<std::uint64_t, std::optional<FontFile>> fallbacks_;
};

FontInstance::~FontInstance() = default;

bool FontInstance::Load(const std::string& file, int index, int lfHeight, bool synthBold,
                        bool synthItalic) {
  FT_Library library = FontEngine::Instance().library();
  if (!library) return false;
  face_ = std::make_unique<FaceHandle>();
  if (FT_New_Face(library, file.c_str(), index, &face_->face) != 0) {
    face_->face = nullptr;
    return false;
  }
  FT_Face face = face_->face;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  const double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double winAscent = os2 ? os2->usWinAscent : face->ascender;
  double winDescent = os2 ? os2->usWinDescent : -face->descender;
  if (winAscent + winDescent <= 0) {
    winAscent = upem * 0.9;
    winDescent = upem * 0.2;
  }
  // A zero height asks for the platform's default, a 16-pixel cell.
  if (lfHeight == 0) lfHeight = 16;
  // Positive heights name the cell (ascent + descent), negative ones the character height.
  if (lfHeight > 0) {
    emPixels_ =
        std::max(1, static_cast<int>(std::lround(lfHeight * upem / (winAscent + winDescent))));
    metrics_.ascent =
        static_cast<int>(std::lround(lfHeight * winAscent / (winAscent + winDescent)));
    metrics_.descent = lfHeight - metrics_.ascent;
  } else {
    emPixels_ = -lfHeight;
    // Round outward so that no glyph reaches past the line.
    const double scale = emPixels_ / upem;
    metrics_.ascent = static_cast<int>(std::ceil(winAscent * scale - 1e-6));
    metrics_.descent = static_cast<int>(std::ceil(winDescent * scale - 1e-6));
  }
  synthBold_ = synthBold;
  synthItalic_ = synthItalic;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emPixels_)) != 0) return false;
  const double scale = emPixels_ / upem;
  metrics_.height = metrics_.ascent + metrics_.descent;
  metrics_.internalLeading = std::max(0, metrics_.height - emPixels_);
  metrics_.maxCharWidth = static_cast<int>(std::ceil(face->max_advance_width * scale));
  metrics_.aveCharWidth = os2 && os2->xAvgCharWidth > 0
                              ? static_cast<int>(std::lround(os2->xAvgCharWidth * scale))
                              : GlyphFor(U'x').advance;
  metrics_.underlinePosition =
      std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
  metrics_.underlineThickness =
      std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
  return true;
}

bool FontInstance::Has(char32_t codePoint) const {
  return FT_Get_Char_Index(face_->face, codePoint) != 0;
}

Glyph FontInstance::Render(char32_t codePoint) const {
  return RenderIndex(FT_Get_Char_Index(face_->face, codePoint));
}

Glyph FontInstance::RenderIndex(unsigned index) const {
  Glyph g;
  FT_Face face = face_->face;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (synthItalic_) FT_GlyphSlot_Oblique(slot);
  if (synthBold_) FT_GlyphSlot_Embolden(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(slot->bitmap.width);
  g.rows = static_cast<int>(slot->bitmap.rows);
  g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
  for (int y = 0; y < g.rows; ++y) {
    const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
    std::copy_n(row, g.width, &g.coverage[static_cast<std::size_t>(y) * g.width]);
  }
  return g;
}

const Glyph& FontInstance::GlyphFor(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (Has(codePoint)) {
    g = Render(codePoint);
  } else {
    // Take the character from a face that has it, at the same size and style.
    FontEngine& engine = FontEngine::Instance();
    const FontInstance* other = nullptr;
    if (auto file = engine.Fallback(codePoint, bold_, italic_))
      other = engine.InstanceFor(*file, -emPixels_, bold_, italic_);
    g = other && other != this && other->Has(codePoint) ? other->Render(codePoint)
                                                        : Render(codePoint);
  }
  return glyphs_.emplace(codePoint, std::move(g)).first->second;
}

const FontInstance& FontInstance::InstanceFor(char32_t codePoint) const {
  if (Has(codePoint)) return *this;
  auto it = coverage_.find(codePoint);
  if (it != coverage_.end()) return *it->second;
  FontEngine& engine = FontEngine::Instance();
  const FontInstance* other = nullptr;
  if (auto file = engine.Fallback(codePoint, bold_, italic_))
    other = engine.InstanceFor(*file, -emPixels_, bold_, italic_);
  if (!other || !other->Has(codePoint)) other = this;
  coverage_.emplace(codePoint, other);
  return *other;
}

const Glyph& FontInstance::GlyphAt(unsigned glyphIndex) const {
  auto it = indexGlyphs_.find(glyphIndex);
  if (it != indexGlyphs_.end()) return it->second;
  return indexGlyphs_.emplace(glyphIndex, RenderIndex(glyphIndex)).first->second;
}

hb_font_t* FontInstance::Shaper() const {
  if (!face_->shaper) {
    face_->shaper = hb_ft_font_create_referenced(face_->face);
    // Advances as the glyphs are rendered: hinted outlines, no embedded bitmaps.
    hb_ft_font_set_load_flags(face_->shaper, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
  }
  return face_->shaper;
}

int FontInstance::emboldenAdvance() const {
  if (!synthBold_) return 0;
  // What FT_GlyphSlot_Embolden adds to a glyph's advance.
  FT_Face face = face_->face;
  return static_cast<int>(FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24);
}

namespace {
std::string LowerAscii(std::u16string_view face) {
  std::string name;
  for (char16_t c : face) {
    if (c == 0) break;
    name += static_cast<char>(c < 0x80 ? std::tolower(static_cast<unsigned char>(c)) : '?');
  }
  return name;
}
}  // namespace

std::string MappedFamily(std::u16string_view face) {
  const std::string name = LowerAscii(face);
  static const std::unordered_map<std::string, std::string> kFamilies = {
      {"", "Liberation Sans"},
      {"system", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},
      {"ms shell dlg 2", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"arial black", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"verdana", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"ms serif", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},
      {"lucida console", "Liberation Mono"},
      {"fixedsys", "Liberation Mono"},
  };
  auto it = kFamilies.find(name);
  if (it != kFamilies.end()) return it->second;
  // Other names go to fontconfig as they are; it substitutes what is installed.
  std::string utf8;
  for (char16_t c : face) {
    if (c == 0) break;
    if (c < 0x80) utf8 += static_cast<char>(c);
  }
  return utf8;
}

namespace {

// What of a LOGFONT decides its instance. A painter makes the same bold font for every default
// entry it draws, so a description seen before is answered from here, without the face name
// mapping and matching that build strings.
struct FontRequest {
  std::array<char16_t, LF_FACESIZE> face{};  // up to the first NUL, zeros after it
  Long height = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontRequest&) const = default;
};

struct FontRequestHash {
  std::size_t operator()(const FontRequest& r) const noexcept {
    std::size_t h =
        std::hash<std::u16string_view>{}(std::u16string_view(r.face.data(), r.face.size()));
    h ^= (static_cast<std::size_t>(static_cast<std::uint32_t>(r.height)) << 2) ^
         (r.bold ? 1u : 0u) ^ (r.italic ? 2u : 0u);
    return h;
  }
};

const FontInstance* MatchFont(std::u16string_view face, Long height, bool bold, bool italic) {
  FontEngine& engine = FontEngine::Instance();
  const std::string family = MappedFamily(face);
  auto file = engine.Match(family, bold, italic);
  if (!file) file = engine.Match("sans-serif", bold, italic);
  if (!file) return nullptr;
  return engine.InstanceFor(*file, height, bold, italic);
}

}  // namespace

const FontInstance* ResolveFont(const LOGFONT& lf) {
  static std::unordered_map<FontRequest, const FontInstance*, FontRequestHash> resolved;
  const std::u16string_view face(lf.lfFaceName,
                                 std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
  FontRequest request;
  std::copy(face.begin(), face.end(), request.face.begin());
  request.height = lf.lfHeight;
  request.bold = lf.lfWeight >= 600;
  request.italic = lf.lfItalic != 0;
  if (auto it = resolved.find(request); it != resolved.end()) return it->second;
  // "Arial Black" is a heavy face; the installed families draw it bold.
  const bool bold = request.bold || LowerAscii(face) == "arial black";
  const FontInstance* instance = MatchFont(face, request.height, bold, request.italic);
  resolved.emplace(request, instance);
  return instance;
}

}  // namespace sim::gdi
