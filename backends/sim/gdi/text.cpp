// Fonts and text output of the stand-in's GDI: CreateFontIndirect, text metrics and extents,
// and DrawText with prefix (mnemonic) handling, alignment, clipping and line breaks.
//
// Text is laid out straight from the caller's UTF-16 buffer, without copies, so that drawing
// or measuring text whose glyphs are cached allocates nothing. A line in a right-to-left or
// complex script is ordered and shaped first (text_shaping.h) and drawn glyph by glyph.
#include <algorithm>

#include "backends/sim/core/pressure.h"
#include "backends/sim/gdi/font_engine.h"
#include "backends/sim/gdi/gdi_objects.h"
#include "backends/sim/gdi/text_shaping.h"

namespace sim::gdi {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; unpaired surrogates read as U+FFFD.
char32_t NextCodePoint(const char16_t* text, int end, int& i) {
  const char16_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF) {
    if (i < end && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
      const char16_t low = text[i++];
      return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00);
    }
    return kReplacement;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) return kReplacement;
  return c;
}

struct TextFont {
  const FontInstance* instance = nullptr;
  const LOGFONT* logFont = nullptr;
};

TextFont DcTextFont(const DcObject& dc) {
  const FontObject* f = gdi::Font(dc.font);
  if (!f || !f->instance) f = gdi::Font(GetStockObject(SYSTEM_FONT));
  if (!f) return {};
  return TextFont{f->instance, &f->logFont};
}

struct Layout {
  const FontInstance& font;
  UINT format;
  bool prefix() const { return !(format & DT_NOPREFIX); }
  bool expandTabs() const { return format & DT_EXPANDTABS; }
  int tabWidth() const { return std::max(1, 8 * font.metrics().aveCharWidth); }
  ShapeOptions shaping() const {
    return ShapeOptions{prefix(), expandTabs(), tabWidth(), (format & DT_RTLREADING) != 0};
  }
};

// Walks the characters of [begin, end) as they are shown: prefix marks take no room and
// flag the next character as the mnemonic; control characters take no room (a tab moves to
// the next tab stop with DT_EXPANDTABS). fn(codePoint, x, advance, mnemonic) per character.
template <typename Fn>
int ForEachShown(const Layout& layout, const char16_t* text, int begin, int end, Fn&& fn) {
  int x = 0;
  bool mnemonic = false;
  for (int i = begin; i < end;) {
    char32_t cp = NextCodePoint(text, end, i);
    if (cp == u'&' && layout.prefix() && !mnemonic) {
      if (i < end && text[i] == u'&') {
        ++i;  // "&&" shows one "&"
      } else {
        mnemonic = true;
        continue;
      }
    }
    int advance = 0;
    if (cp == u'\t' && layout.expandTabs()) {
      advance = layout.tabWidth() - x % layout.tabWidth();
    } else if (cp >= 0x20) {
      advance = layout.font.GlyphFor(cp).advance;
    }
    fn(cp, x, advance, mnemonic);
    x += advance;
    mnemonic = false;
  }
  return x;
}

int LineWidth(const Layout& layout, const char16_t* text, int begin, int end) {
  if (NeedsShaping(text, begin, end))
    return ShapeLine(layout.font, text, begin, end, layout.shaping()).width;
  return ForEachShown(layout, text, begin, end, [](char32_t, int, int, bool) {});
}

struct Line {
  int end;   // one past the last character shown on this line
  int next;  // where the next line starts
};

// The next line from begin: up to a line break (CR, LF or CR LF) unless DT_SINGLELINE, and
// with DT_WORDBREAK no wider than maxWidth where a space allows a break.
Line NextLine(const Layout& layout, const char16_t* text, int begin, int end, int maxWidth) {
  int stop = end;
  int next = end;
  if (!(layout.format & DT_SINGLELINE)) {
    for (int i = begin; i < end; ++i) {
      if (text[i] == u'\r' || text[i] == u'\n') {
        stop = i;
        next = i + 1;
        if (text[i] == u'\r' && next < end && text[next] == u'\n') ++next;
        break;
      }
    }
  }
  if ((layout.format & DT_WORDBREAK) && !(layout.format & DT_SINGLELINE) &&
      LineWidth(layout, text, begin, stop) > maxWidth) {
    // Break after the last word that still fits; a single word wider than the line stays whole.
    int lastBreak = -1;
    for (int i = begin; i < stop; ++i) {
      if (text[i] != u' ') continue;
      if (LineWidth(layout, text, begin, i) > maxWidth) break;
      lastBreak = i;
    }
    if (lastBreak < 0) {
      for (int i = begin; i < stop; ++i)
        if (text[i] == u' ') {
          lastBreak = i;
          break;
        }
    }
    if (lastBreak >= 0) {
      int resume = lastBreak;
      while (resume < stop && text[resume] == u' ') ++resume;
      return Line{lastBreak, resume};
    }
  }
  return Line{stop, next};
}

struct Clip {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

void DrawGlyph(Surface& s, const Clip& clip, const Glyph& g, int penX, int baseline,
               COLORREF color) {
  const int x0 = penX + g.left;
  const int y0 = baseline - g.top;
  for (int r = 0; r < g.rows; ++r) {
    const int y = y0 + r;
    if (y < clip.top || y >= clip.bottom) continue;
    const std::uint8_t* row = &g.coverage[static_cast<std::size_t>(r) * g.width];
    for (int c = 0; c < g.width; ++c) {
      const int x = x0 + c;
      if (row[c] == 0 || x < clip.left || x >= clip.right) continue;
      Blend(s.At(x, y), color, row[c]);
    }
  }
}

void FillClipped(Surface& s, const Clip& clip, int left, int top, int right, int bottom,
                 COLORREF color) {
  left = std::max(left, clip.left);
  top = std::max(top, clip.top);
  right = std::min(right, clip.right);
  bottom = std::min(bottom, clip.bottom);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) s.At(x, y) = color;
}

void DrawLineText(DcObject& dc, const TextFont& font, const Layout& layout, const Clip& clip,
                  const char16_t* text, int begin, int end, int x0, int top, int width) {
  Surface& s = *dc.surface;
  const auto& m = font.instance->metrics();
  if (dc.bkMode == OPAQUE) FillClipped(s, clip, x0, top, x0 + width, top + m.height, dc.bkColor);
  const int baseline = top + m.ascent;
  const bool showMnemonic = !(layout.format & DT_HIDEPREFIX);
  // The mnemonic's underline sits just below the baseline, inside the descent.
  const int mnemonicRow = baseline + std::min(m.underlinePosition, std::max(0, m.descent - 1));
  if (NeedsShaping(text, begin, end)) {
    const ShapedLine shaped = ShapeLine(layout.font, text, begin, end, layout.shaping());
    for (const ShapedGlyph& g : shaped.glyphs)
      DrawGlyph(s, clip, g.font->GlyphAt(g.index), x0 + g.x, baseline - g.y, dc.textColor);
    if (shaped.mnemonicRight > shaped.mnemonicLeft && showMnemonic)
      FillClipped(s, clip, x0 + shaped.mnemonicLeft, mnemonicRow, x0 + shaped.mnemonicRight,
                  mnemonicRow + 1, dc.textColor);
  } else {
    ForEachShown(layout, text, begin, end, [&](char32_t cp, int x, int advance, bool mnemonic) {
      if (cp >= 0x20)
        DrawGlyph(s, clip, font.instance->GlyphFor(cp), x0 + x, baseline, dc.textColor);
      if (mnemonic && showMnemonic)
        FillClipped(s, clip, x0 + x, mnemonicRow, x0 + x + advance, mnemonicRow + 1, dc.textColor);
    });
  }
  if (font.logFont->lfUnderline) {
    const int row = baseline + m.underlinePosition;
    FillClipped(s, clip, x0, row, x0 + width, row + m.underlineThickness, dc.textColor);
  }
  if (font.logFont->lfStrikeOut) {
    const int row = baseline - m.ascent / 3;
    FillClipped(s, clip, x0, row, x0 + width, row + m.underlineThickness, dc.textColor);
  }
}

int Length(const char16_t* text, int count) {
  if (count >= 0) return count;
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace
}  // namespace sim::gdi

using namespace sim;
using namespace sim::gdi;

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (!lplf || CreationRefused(Creation::Font)) return 0;
  const FontInstance* instance = ResolveFont(*lplf);
  if (!instance) return 0;
  auto f = MakeObject<FontObject>();
  f->logFont = *lplf;
  f->instance = instance;
  return HandleTable::Instance().Add(Kind::Font, f);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm) {
  const DcObject* dc = Dc(hdc);
  if (!dc || !lptm) return FALSE;
  const TextFont font = DcTextFont(*dc);
  if (!font.instance) return FALSE;
  const auto& m = font.instance->metrics();
  lptm->tmHeight = m.height;
  lptm->tmAscent = m.ascent;
  lptm->tmDescent = m.descent;
  lptm->tmInternalLeading = m.internalLeading;
  lptm->tmExternalLeading = 0;
  lptm->tmAveCharWidth = m.aveCharWidth;
  lptm->tmMaxCharWidth = m.maxCharWidth;
  lptm->tmWeight = font.logFont->lfWeight == 0 ? FW_NORMAL : font.logFont->lfWeight;
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, const char16_t* lpString, int c, SIZE* psizl) {
  const DcObject* dc = Dc(hdc);
  if (!dc || !psizl || c < 0 || (!lpString && c > 0)) return FALSE;
  const TextFont font = DcTextFont(*dc);
  if (!font.instance) return FALSE;
  const Layout layout{*font.instance, DT_NOPREFIX | DT_SINGLELINE};
  psizl->cx = c > 0 ? LineWidth(layout, lpString, 0, c) : 0;
  psizl->cy = font.instance->metrics().height;
  return TRUE;
}

int DrawText(HDC hdc, const char16_t* lpchText, int cchText, RECT* lprc, UINT format) {
  DcObject* dc = Dc(hdc);
  if (!dc || !lprc || (!lpchText && cchText != 0)) return 0;
  const TextFont font = DcTextFont(*dc);
  if (!font.instance) return 0;
  const int length = lpchText ? Length(lpchText, cchText) : 0;
  const Layout layout{*font.instance, format};
  const int lineHeight = font.instance->metrics().height;
  RECT& r = *lprc;
  const int maxWidth = r.right - r.left;

  if (length == 0) {
    // No text has no size: a measured rectangle collapses onto its top-left corner.
    if (format & DT_CALCRECT) {
      r.right = r.left;
      r.bottom = r.top;
    }
    return 0;
  }

  if (format & DT_CALCRECT) {
    int widest = 0, lines = 0;
    for (int i = 0; i < length || lines == 0;) {
      const Line line = NextLine(layout, lpchText, i, length, maxWidth);
      widest = std::max(widest, LineWidth(layout, lpchText, i, line.end));
      ++lines;
      if (line.next <= i) break;
      i = line.next;
    }
    r.right = r.left + widest;
    r.bottom = r.top + lines * lineHeight;
    return lines * lineHeight;
  }

  Surface& s = *dc->surface;
  Clip clip{0, 0, s.width, s.height};
  if (!(format & DT_NOCLIP)) {
    clip.left = std::max<int>(clip.left, r.left);
    clip.top = std::max<int>(clip.top, r.top);
    clip.right = std::min<int>(clip.right, r.right);
    clip.bottom = std::min<int>(clip.bottom, r.bottom);
  }
  int y = r.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = r.top + (r.bottom - r.top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = r.bottom - lineHeight;
  }
  const int firstTop = y;
  for (int i = 0; i < length;) {
    const Line line = NextLine(layout, lpchText, i, length, maxWidth);
    const int width = LineWidth(layout, lpchText, i, line.end);
    int x = r.left;
    if (format & DT_CENTER)
      x = r.left + (maxWidth - width) / 2;
    else if (format & DT_RIGHT)
      x = r.right - width;
    DrawLineText(*dc, font, layout, clip, lpchText, i, line.end, x, y, width);
    y += lineHeight;
    if (line.next <= i) break;
    i = line.next;
  }
  // With vertical placement the platform reports the distance from the top to the text's end.
  if (format & DT_SINGLELINE && format & (DT_VCENTER | DT_BOTTOM)) return y - r.top;
  return y - firstTop;
}
