// Drawing and settings as the library relies on them: SelectObject answers what it replaced
// (the library puts every object it selects back), a memory DC's defaults, GetObject of a
// bitmap, DrawText measuring with DT_CALCRECT as the entries are measured, and the settings
// the metrics are read from. Each case gives the one answer the platform documents.
#include <functional>
#include <string>
#include <vector>

#include "testhost/desktop/settings.h"
#include "tests/contract/contract_fixture.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {
namespace {

// The number `run` returns usually packs several yes/no checks into decimal digits, so a mismatch
// shows which check failed: 11 means both held, 10 that only the first did.
struct Case {
  const char* name;
  std::function<long long(HDC)> run;
  long long expected;
};

// Compatible with the screen: a bitmap compatible with a fresh memory DC is monochrome.
HBITMAP ScreenBitmap(int width, int height) {
  // The screen DC is only needed while the bitmap is created. It goes back through ReleaseDC,
  // because it came from GetDC, and the bitmap outlives it. The caller owns the bitmap and has to
  // delete it.
  const HDC screen = GetDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(0, screen);
  return bitmap;
}

// Each case gets a fresh memory DC with a 64 x 32 bitmap of the screen's kind in it.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryCanvas canvas(64, 32);
    EXPECT_EQ(c.run(canvas.dc()), c.expected);
  }
}

using GdiContract = ContractTest;

TEST_F(GdiContract, Selection) {
  RunCases({
      {"a handle that is no DC takes nothing and draws nothing: each call answers its failure",
       [](HDC dc) {
         // A handle of the kind a careless WM_DRAWITEM carries: a number, and a deleted DC.
         const HDC deleted = CreateCompatibleDC(dc);
         // The variable keeps its value after the DC is gone, which gives the loop below a handle
         // that once was valid next to one that is a bare number.
         DeleteDC(deleted);
         long long answer = 0;
         // A handle whose three calls all fail adds 100 + 10 + 1. The earlier result is shifted by
         // 1000 first, so the two handles give 111 and then 111 * 1000 + 111 = 111111.
         for (const HDC none : {static_cast<HDC>(702984905), deleted}) {
           RECT r{0, 0, 10, 10};
           answer =
               answer * 1000 + (SelectObject(none, GetStockObject(WHITE_BRUSH)) == 0 ? 100 : 0) +
               (FillRect(none, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) == 0 ? 10
                                                                                          : 0) +
               (DrawEdge(none, &r, BDR_SUNKENOUTER, BF_RECT) == FALSE ? 1 : 0);
         }
         return answer;
       },
       111111},
      {"a DC's first brush and pen are the stock white brush and black pen",
       [](HDC dc) {
         // Colours unlike the stock white and black, although the check compares handles and not
         // colours.
         const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
         const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
         const HGDIOBJ oldBrush = SelectObject(dc, brush);
         const HGDIOBJ oldPen = SelectObject(dc, pen);
         const long long answer = (oldBrush == GetStockObject(WHITE_BRUSH) ? 10 : 0) +
                                  (oldPen == GetStockObject(BLACK_PEN) ? 1 : 0);
         // The old objects go back before the new ones are deleted, since a brush or pen must not
         // be deleted while a DC still has it selected.
         SelectObject(dc, oldBrush);
         SelectObject(dc, oldPen);
         DeleteObject(brush);
         DeleteObject(pen);
         return answer;
       },
       11},
      {"each selection answers the object of its own kind it replaced",
       [](HDC dc) {
         const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
         const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
         const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
         // This is the DC's initial brush, kept so that it can be selected again before red and
         // blue are deleted.
         const HGDIOBJ stock = SelectObject(dc, red);
         const HGDIOBJ oldPen = SelectObject(dc, pen);  // a pen in between leaves the brush
         const long long answer = (SelectObject(dc, blue) == red ? 100 : 0) +
                                  (SelectObject(dc, stock) == blue ? 10 : 0) +
                                  (SelectObject(dc, oldPen) == pen ? 1 : 0);
         for (HGDIOBJ h : {red, blue, pen}) DeleteObject(h);
         return answer;
       },
       111},
      {"a font selected and put back answers the one in between",
       [](HDC dc) {
         const LOGFONT lf = sim::MakeLogFont(u"Arial", -12);
         const HFONT font = CreateFontIndirect(&lf);
         const HGDIOBJ old = SelectObject(dc, font);
         // The second SelectObject does two jobs: it restores the old font, which makes the
         // DeleteObject below permissible, and its answer shows that `font` was the one selected
         // until then.
         const long long answer = (old != 0 ? 10 : 0) + (SelectObject(dc, old) == font ? 1 : 0);
         DeleteObject(font);
         return answer;
       },
       11},
      {"a memory DC starts with a 1 x 1 bitmap of its own",
       [](HDC) {
         // The DC passed in already holds the canvas's bitmap, so the case makes its own DC to see
         // the one a new DC starts with.
         const HDC fresh = CreateCompatibleDC(0);
         const HBITMAP bitmap = ScreenBitmap(8, 8);
         // Selecting any other bitmap is the way to get hold of the initial one: it comes back as
         // the replaced object.
         const HGDIOBJ first = SelectObject(fresh, bitmap);
         BITMAP info{};
         const int got = GetObject(first, sizeof info, &info);
         // The initial bitmap is put back first, so that `bitmap` is free to be deleted and the DC
         // is destroyed holding what it was created with.
         SelectObject(fresh, first);
         DeleteObject(bitmap);
         DeleteDC(fresh);
         // A 1 x 1 bitmap gives 1 * 10 + 1 = 11. GetObject answers 0 on failure, which becomes -1
         // and cannot be taken for a size.
         return got > 0 ? info.bmWidth * 10 + info.bmHeight : -1;
       },
       11},
      {"GetObject describes a bitmap's size",
       [](HDC) {
         const HBITMAP bitmap = ScreenBitmap(32, 15);
         BITMAP info{};
         const int got = GetObject(bitmap, sizeof info, &info);
         DeleteObject(bitmap);
         // Width and height share one number: 32 * 100 + 15 = 3215. The factor of 100 keeps them
         // apart as long as the height stays below 100.
         return got > 0 ? info.bmWidth * 100 + info.bmHeight : -1;
       },
       3215},
  });
}

// The width DT_CALCRECT gives `text` on one line in the menu font, -1 where it draws or the
// answer is not the rectangle's height.
long long MeasuredWidth(HDC dc, std::u16string_view text, UINT format = 0) {
  // `format` is added to the DT_ flags, which lets a case turn prefix handling off with
  // DT_NOPREFIX. The result is in pixels and depends on the menu font set on the machine, so
  // callers compare two widths or test the sign instead of expecting a fixed number.
  NONCLIENTMETRICS metrics;
  // The size has to be set before the call, which uses it to tell which layout of the structure
  // the caller has.
  metrics.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
  // Leaves before the font is created, so there is nothing to undo on this path.
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0) == 0) return -1;
  const HFONT font = CreateFontIndirect(&metrics.lfMenuFont);
  const HGDIOBJ old = SelectObject(dc, font);
  // Covers the whole 64 x 32 canvas that RunCases supplies. With a white ground, any pixel of
  // another colour found later must come from DrawText.
  RECT white{0, 0, 64, 32};
  FillRect(dc, &white, GetStockObject(WHITE_BRUSH));
  // Starts empty at the origin, so after the call `right` is the text's width and `bottom` its
  // height.
  RECT rc{0, 0, 0, 0};
  const int height = DrawText(dc, text.data(), static_cast<int>(text.size()), &rc,
                              DT_CALCRECT | DT_SINGLELINE | format);
  bool drew = false;
  // Both loops stop at the first pixel that is not white; one is enough to show that the call
  // drew. The bounds must match the canvas size, because GetPixel outside the bitmap answers
  // CLR_INVALID, which would count as drawn.
  for (int y = 0; y < 32 && !drew; ++y) {
    for (int x = 0; x < 64 && !drew; ++x) drew = GetPixel(dc, x, y) != RGB(255, 255, 255);
  }
  // Done before the result is judged, so the failing return below also leaves the DC with its old
  // font and the menu font deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  // DrawText's answer is the text height, which must agree with the rectangle it filled in. The
  // top left corner must not have moved either, or `right` alone would not be the width.
  if (drew || height <= 0 || height != rc.bottom - rc.top || rc.left != 0 || rc.top != 0) return -1;
  return rc.right;
}

// The cases compare widths measured in the same font, so they hold whatever menu font is
// configured. "a&&b" with prefixes processed shows as "a&b", the same characters DT_NOPREFIX takes
// literally, hence a difference of 0.
TEST_F(GdiContract, MeasuringText) {
  RunCases({
      {"DT_CALCRECT draws nothing and widens the rectangle to the text",
       [](HDC dc) { return MeasuredWidth(dc, u"File") > 0 ? 1 : 0; }, 1},
      {"the prefix mark takes no width",
       [](HDC dc) { return MeasuredWidth(dc, u"&File") - MeasuredWidth(dc, u"File"); }, 0},
      {"a doubled prefix mark measures as one ampersand",
       [](HDC dc) { return MeasuredWidth(dc, u"a&&b") - MeasuredWidth(dc, u"a&b", DT_NOPREFIX); },
       0},
      {"with DT_NOPREFIX the mark is measured as a character",
       [](HDC dc) {
         // Only the order of the widths is fixed, not the ampersand's own width, which depends on
         // the font.
         return MeasuredWidth(dc, u"&File", DT_NOPREFIX) > MeasuredWidth(dc, u"File") ? 1 : 0;
       },
       1},
  });
}

// These cases ask the system and draw nothing; their lambdas take an HDC only to fit Case::run.
TEST_F(GdiContract, SettingsTheMetricsReadFrom) {
  RunCases({
      {"the non-client metrics answer at the library's structure size, with a menu font",
       [](HDC) {
         NONCLIENTMETRICS metrics;
         metrics.cbSize = NONCLIENTMETRICS_ANSI_SIZE;
         const BOOL got = SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
         // Success, a positive menu height and a usable menu font give 100 + 10 + 1 = 111. The
         // font counts only if it has both a face name and a nonzero height; the height may be
         // negative, which in a LOGFONT means character height.
         return (got ? 100 : 0) + (metrics.iMenuHeight > 0 ? 10 : 0) +
                (metrics.lfMenuFont.lfFaceName[0] != 0 && metrics.lfMenuFont.lfHeight != 0 ? 1 : 0);
       },
       111},
      {"the icon title font answers",
       [](HDC) {
         LOGFONT font;
         const BOOL got = SystemParametersInfo(SPI_GETICONTITLELOGFONT, 0, &font, 0);
         return (got ? 10 : 0) + (font.lfFaceName[0] != 0 ? 1 : 0);
       },
       11},
      {"the work area is a rectangle on the screen",
       [](HDC) {
         // Zeroed, so that a call that writes nothing leaves an empty rectangle and the second
         // check fails too.
         RECT area{};
         const BOOL got = SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
         return (got ? 10 : 0) + (area.right > area.left && area.bottom > area.top ? 1 : 0);
       },
       11},
      {"a menu bar line has a height", [](HDC) { return GetSystemMetrics(SM_CYMENU) > 0 ? 1 : 0; },
       1},
  });
}

}  // namespace
}  // namespace qelvra::test
