// Device contexts, GDI objects, text and the user32 drawing routines, settings and comctl32
// image lists (the system half).
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstddef>
#include <cstring>

#include "backends/win/system.h"

namespace qelvra::sys {

namespace {

// D, G, B and L turn the library's integer handle back into the platform type a call expects. They
// are plain casts: no lookup, no check of the object's kind, and no change of ownership.
HDC D(Handle h) {
  return reinterpret_cast<HDC>(h);
}
HGDIOBJ G(Handle h) {
  return reinterpret_cast<HGDIOBJ>(h);
}
HBRUSH B(Handle h) {
  return reinterpret_cast<HBRUSH>(h);
}
HIMAGELIST L(Handle h) {
  return reinterpret_cast<HIMAGELIST>(h);
}
// The way back, for whatever handle type a platform call returns. A null handle becomes 0, which
// is how the creating functions below report failure.
template <typename T>
Handle H(T h) {
  return reinterpret_cast<Handle>(h);
}
// Two overloads, told apart by the argument: the library's rectangle to the platform's here, the
// reverse below. Both copy, so a platform call that changes its RECT needs a second conversion to
// hand the change back.
RECT R(const Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}
Rect R(const RECT& r) {
  return Rect{r.left, r.top, r.right, r.bottom};
}

// The bytes are copied whole, which holds only while both records have the same layout; the
// assertion stops the build if their sizes drift apart.
LogFont FromPlatform(const LOGFONTW& f) {
  LogFont out{};
  static_assert(sizeof(LogFont) == sizeof(LOGFONTW));
  std::memcpy(&out, &f, sizeof out);  // LONG is 32 bits and WCHAR 16 on both architectures
  return out;
}

// A 32-bit top-down DIB section: selectable into any memory DC whatever the screen's depth.
HBITMAP CreateColourBitmap(int width, int height, const void* pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, so the first row of the input is the top row of
  // the picture. A positive one would turn it upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Without a section there is nothing to fill, and without pixels nothing to copy. This also
  // guards the writes through bits, which CreateDIBSection sets on success.
  if (bitmap == nullptr || pixels == nullptr) return bitmap;
  // At four bytes a pixel each row is already a multiple of four bytes, so there is no padding and
  // one running index covers the picture. A 3 by 2 bitmap takes 6 steps and reads 24 bytes, which
  // the caller must supply.
  const auto* in = static_cast<const std::uint8_t*>(pixels);
  auto* out = static_cast<std::uint8_t*>(bits);
  // 0x00BBGGRR values become the DIB's blue, green, red bytes.
  for (long long i = 0; i < static_cast<long long>(width) * height; ++i) {
    // Input bytes 10 20 30 FF are stored as 30 20 10 00: the outer two change places, the middle
    // one stays, and the fourth is cleared whatever it held.
    out[i * 4 + 0] = in[i * 4 + 2];
    out[i * 4 + 1] = in[i * 4 + 1];
    out[i * 4 + 2] = in[i * 4 + 0];
    out[i * 4 + 3] = 0;
  }
  // GDI batches a thread's calls; flushing keeps that batch in order with direct writes to the
  // section's memory.
  GdiFlush();
  return bitmap;
}

// The callback that DrawState is serving on this thread. DrawStateW hands its callback just the
// caller's own data and sizes, leaving no room for a second pointer, so the target travels here.
// Being per thread, it lets two threads draw at once without seeing each other's callback.
thread_local DrawStateCallback t_drawStateCallback = nullptr;

// Has the calling convention user32 requires and forwards to the library's callback. DrawState
// installs it only with a non-null callback, so the pointer is not tested here. The DC is narrowed
// to 32 bits, which loses nothing because Windows handles have 32 significant bits.
BOOL CALLBACK DrawStateRouter(HDC dc, LPARAM data, WPARAM wData, int cx, int cy) {
  return t_drawStateCallback(static_cast<std::int32_t>(H(dc)), data, wData, cx, cy);
}

}  // namespace

// The type comes from GDI itself, so a null or dead handle gives None rather than an error. Both
// pen types count as Pen, and both screen and memory DCs as DC; a metafile DC falls to Other,
// although IsDC accepts it.
GdiKind KindOf(Handle object) {
  switch (GetObjectType(G(object))) {
    case 0:
      return GdiKind::None;
    case OBJ_BITMAP:
      return GdiKind::Bitmap;
    case OBJ_BRUSH:
      return GdiKind::Brush;
    case OBJ_FONT:
      return GdiKind::Font;
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return GdiKind::Pen;
    case OBJ_DC:
    case OBJ_MEMDC:
      return GdiKind::DC;
    default:
      return GdiKind::Other;
  }
}

Handle CreateCompatibleDC(Handle dc) {
  return H(::CreateCompatibleDC(D(dc)));
}
// Wider than the DC answer of KindOf: metafile DCs count too.
bool IsDC(Handle dc) {
  const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(dc));
  return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
}

bool DeleteDC(Handle dc) {
  return ::DeleteDC(D(dc)) != FALSE;
}
Handle GetDC(Handle hwnd) {
  return H(::GetDC(reinterpret_cast<HWND>(hwnd)));
}
int ReleaseDC(Handle hwnd, Handle dc) {
  return ::ReleaseDC(reinterpret_cast<HWND>(hwnd), D(dc));
}
// Returns the object that was selected before, which the caller should select back before deleting
// its own. Both failure values, null and HGDI_ERROR, come out as 0, so one test is enough.
Handle SelectObject(Handle dc, Handle object) {
  HGDIOBJ previous = ::SelectObject(D(dc), G(object));
  return previous == HGDI_ERROR ? 0 : H(previous);
}
bool DeleteObject(Handle object) {
  return ::DeleteObject(G(object)) != FALSE;
}
Handle StockObject(int i) {
  return H(GetStockObject(i));
}
Handle CreateCompatibleBitmap(Handle dc, int cx, int cy) {
  return H(::CreateCompatibleBitmap(D(dc), cx, cy));
}
// One-plane 32-bit bitmaps with positive sizes become DIB sections, with the colour bytes
// reordered on the way. Everything else, such as a 1-bit mask or a zero size, goes to GDI with its
// pixels as given, in the format CreateBitmap expects.
Handle CreateBitmap(int width, int height, std::uint32_t planes, std::uint32_t bits,
                    const void* pixels) {
  if (planes == 1 && bits == 32 && width > 0 && height > 0) {
    return H(CreateColourBitmap(width, height, pixels));
  }
  return H(::CreateBitmap(width, height, planes, bits, pixels));
}

// The library's BITMAP and LOGFONT have the platform's layout on both architectures, so the
// platform answers into the caller's buffer itself, with its own rule for a short one.
static_assert(sizeof(Bitmap) == sizeof(BITMAP) &&
              offsetof(Bitmap, bmBits) == offsetof(BITMAP, bmBits));
static_assert(sizeof(LogFont) == sizeof(LOGFONTW));
// Bitmaps and fonts are the kinds whose records are matched above; a brush, a pen or a dead handle
// gives 0 and leaves the buffer alone. As on the platform, a null buffer asks for the size needed.
int GetObject(Handle object, int size, void* out) {
  const DWORD type = GetObjectType(G(object));
  if (type != OBJ_BITMAP && type != OBJ_FONT) return 0;
  return GetObjectW(G(object), size, out);
}

bool BitBlt(Handle dc, int x, int y, int cx, int cy, Handle src, int x1, int y1,
            std::uint32_t rop) {
  return ::BitBlt(D(dc), x, y, cx, cy, D(src), x1, y1, rop) != FALSE;
}
std::uint32_t GetPixel(Handle dc, int x, int y) {
  return ::GetPixel(D(dc), x, y);
}
std::uint32_t SetPixel(Handle dc, int x, int y, std::uint32_t color) {
  return ::SetPixel(D(dc), x, y, color);
}
Handle CreateSolidBrush(std::uint32_t color) {
  return H(::CreateSolidBrush(color));
}
Handle CreatePatternBrush(Handle bitmap) {
  return H(::CreatePatternBrush(reinterpret_cast<HBITMAP>(bitmap)));
}
// The brush value passes through unchanged, so the platform's shorthand of a system colour index
// plus one works here as well.
int FillRect(Handle dc, const Rect* rect, Handle brush) {
  const RECT r = R(*rect);
  return ::FillRect(D(dc), &r, B(brush));
}
int FrameRect(Handle dc, const Rect* rect, Handle brush) {
  const RECT r = R(*rect);
  return ::FrameRect(D(dc), &r, B(brush));
}
Handle CreatePen(int style, int width, std::uint32_t color) {
  return H(::CreatePen(style, width, color));
}
// The old position goes to a local first: the caller may pass null for it, and on failure its
// point stays as it was. SetBrushOrgEx follows the same rule.
bool MoveToEx(Handle dc, int x, int y, Point* old) {
  POINT p{};
  if (!::MoveToEx(D(dc), x, y, &p)) return false;
  if (old != nullptr) *old = {p.x, p.y};
  return true;
}
bool LineTo(Handle dc, int x, int y) {
  return ::LineTo(D(dc), x, y) != FALSE;
}
bool Rectangle(Handle dc, int left, int top, int right, int bottom) {
  return ::Rectangle(D(dc), left, top, right, bottom) != FALSE;
}
int SetBkMode(Handle dc, int mode) {
  return ::SetBkMode(D(dc), mode);
}
int GetBkMode(Handle dc) {
  return ::GetBkMode(D(dc));
}
std::uint32_t SetTextColor(Handle dc, std::uint32_t color) {
  return ::SetTextColor(D(dc), color);
}
std::uint32_t GetTextColor(Handle dc) {
  return ::GetTextColor(D(dc));
}
std::uint32_t SetBkColor(Handle dc, std::uint32_t color) {
  return ::SetBkColor(D(dc), color);
}
std::uint32_t GetBkColor(Handle dc) {
  return ::GetBkColor(D(dc));
}
bool SetBrushOrgEx(Handle dc, int x, int y, Point* old) {
  POINT p{};
  if (!::SetBrushOrgEx(D(dc), x, y, &p)) return false;
  if (old != nullptr) *old = {p.x, p.y};
  return true;
}
Handle CreateFontIndirect(const LogFont* font) {
  LOGFONTW f{};
  std::memcpy(&f, font, sizeof f);
  return H(CreateFontIndirectW(&f));
}
bool GetTextMetrics(Handle dc, TextMetric* metrics) {
  TEXTMETRICW tm{};
  if (!GetTextMetricsW(D(dc), &tm)) return false;
  *metrics = {tm.tmHeight,          tm.tmAscent,       tm.tmDescent,      tm.tmInternalLeading,
              tm.tmExternalLeading, tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmWeight};
  return true;
}
// The text is reinterpreted, not converted: wchar_t is 16 bits on Windows, like char16_t. The
// count is in those units, not bytes, and the size is written only on success.
bool GetTextExtentPoint32(Handle dc, const char16_t* text, int count, Size* size) {
  SIZE s{};
  if (!GetTextExtentPoint32W(D(dc), reinterpret_cast<LPCWSTR>(text), count, &s)) return false;
  *size = {s.cx, s.cy};
  return true;
}
// The rectangle is copied back whatever the result, because with DT_CALCRECT the call draws
// nothing and answers by resizing it.
int DrawText(Handle dc, const char16_t* text, int count, Rect* rect, std::uint32_t format) {
  RECT r = R(*rect);
  const int height = DrawTextW(D(dc), reinterpret_cast<LPCWSTR>(text), count, &r, format);
  *rect = R(r);
  return height;
}
// The rectangle goes in and out: with BF_ADJUST the platform shrinks it to the area inside the
// edge.
bool DrawEdge(Handle dc, Rect* rect, std::uint32_t edge, std::uint32_t flags) {
  RECT r = R(*rect);
  const BOOL ok = ::DrawEdge(D(dc), &r, edge, flags);
  *rect = R(r);
  return ok != FALSE;
}
bool DrawState(Handle dc, Handle brush, DrawStateCallback callback, LParam data, Param wData, int x,
               int y, int cx, int cy, std::uint32_t flags) {
  // The previous callback is kept and put back after the call, so a callback may itself call
  // DrawState: the inner call swaps in its own target, and the outer one finds its target again.
  DrawStateCallback outer = t_drawStateCallback;
  t_drawStateCallback = callback;
  // With a null callback no router is passed, and the platform draws data itself as the text, icon
  // or bitmap that flags name.
  const BOOL ok = DrawStateW(D(dc), B(brush), callback != nullptr ? &DrawStateRouter : nullptr,
                             data, wData, x, y, cx, cy, flags);
  t_drawStateCallback = outer;
  return ok != FALSE;
}
bool DrawIcon(Handle dc, int x, int y, Handle icon) {
  return ::DrawIcon(D(dc), x, y, reinterpret_cast<HICON>(icon)) != FALSE;
}
bool DestroyIcon(Handle icon) {
  return ::DestroyIcon(reinterpret_cast<HICON>(icon)) != FALSE;
}
// Images are named by number, not by string; MAKEINTRESOURCEW keeps the low 16 bits of the id.
Handle LoadImage(Handle instance, std::int32_t id, std::uint32_t type, int cx, int cy,
                 std::uint32_t flags) {
  return H(
      LoadImageW(reinterpret_cast<HINSTANCE>(instance), MAKEINTRESOURCEW(id), type, cx, cy, flags));
}
std::uint32_t SysColor(int index) {
  return GetSysColor(index);
}
// The system owns this brush, so callers must not delete it, unlike one from CreateSolidBrush.
Handle SysColorBrush(int index) {
  return H(GetSysColorBrush(index));
}
int SystemMetrics(int index) {
  return GetSystemMetrics(index);
}
bool WorkArea(Rect* rect) {
  RECT r{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return false;
  *rect = R(r);
  return true;
}
// SystemParametersInfoForDpi where user32 has it (Windows 10 1607 and later, Wine 5 and
// later); else the system's answer, its sizes and fonts scaled from the system DPI.
bool ParametersAt(UINT action, UINT size, void* record, std::uint32_t dpi) {
  using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  // Looked up once, at the first call; null where user32 lacks it, which selects the scaling
  // below.
  static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  // A dpi of 0 means no particular scale: it skips this call and takes the system's answer as it
  // stands.
  if (dpi != 0 && forDpi != nullptr) return forDpi(action, size, record, 0, dpi) != FALSE;
  if (!SystemParametersInfoW(action, size, record, 0)) return false;
  const std::uint32_t system = DpiForSystem();
  if (dpi == 0 || dpi == system) return true;
  const auto scale = [dpi, system](LONG& v) {
    v = MulDiv(v, static_cast<int>(dpi), static_cast<int>(system));
  };
  // The action decides how the untyped record is read. This one fills a LOGFONTW; any other is
  // taken as NONCLIENTMETRICSW, so a further action needs its own branch here.
  if (action == SPI_GETICONTITLELOGFONT) {
    scale(static_cast<LOGFONTW*>(record)->lfHeight);
    return true;
  }
  auto& n = *static_cast<NONCLIENTMETRICSW*>(record);
  // MulDiv rounds to the nearest whole number: a scroll bar of 17 at 96 DPI becomes 26 at 144,
  // from 25.5. Font heights are scaled the same way and keep their sign, so -12 becomes -18.
  for (int* v :
       {&n.iBorderWidth, &n.iScrollWidth, &n.iScrollHeight, &n.iCaptionWidth, &n.iCaptionHeight,
        &n.iSmCaptionWidth, &n.iSmCaptionHeight, &n.iMenuWidth, &n.iMenuHeight})
    *v = MulDiv(*v, static_cast<int>(dpi), static_cast<int>(system));
  for (LOGFONTW* f :
       {&n.lfCaptionFont, &n.lfSmCaptionFont, &n.lfMenuFont, &n.lfStatusFont, &n.lfMessageFont})
    scale(f->lfHeight);
  return true;
}

bool IconTitleLogFont(LogFont* font, std::uint32_t dpi) {
  LOGFONTW f{};
  if (!ParametersAt(SPI_GETICONTITLELOGFONT, sizeof f, &f, dpi)) return false;
  *font = FromPlatform(f);
  return true;
}
// For actions that write a BOOL. It is four bytes wide, so it needs a local of that type; writing
// through the caller's bool would overrun it.
bool BoolSetting(std::uint32_t action, bool* value) {
  BOOL on = FALSE;
  if (!SystemParametersInfoW(action, 0, &on, 0)) return false;
  *value = on != FALSE;
  return true;
}
bool SetBoolSetting(std::uint32_t action, bool value) {
  // These actions take the value itself in pvParam.
  return SystemParametersInfoW(
             action, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(value)), 0) != FALSE;
}
bool HighContrastFlags(std::uint32_t* flags) {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0)) return false;
  *flags = hc.dwFlags;
  return true;
}
bool NonClientMetricsOf(NonClientMetrics* m, std::uint32_t dpi) {
  NONCLIENTMETRICSW n{};
  // The platform checks cbSize to learn which version of the record it is given, so it must be set
  // before the call.
  n.cbSize = sizeof n;
  if (!ParametersAt(SPI_GETNONCLIENTMETRICS, sizeof n, &n, dpi)) return false;
  // Copied by name because only the font records are asserted to share a layout. Nothing is
  // written to the caller's record until the query has succeeded.
  m->iBorderWidth = n.iBorderWidth;
  m->iScrollWidth = n.iScrollWidth;
  m->iScrollHeight = n.iScrollHeight;
  m->iCaptionWidth = n.iCaptionWidth;
  m->iCaptionHeight = n.iCaptionHeight;
  m->lfCaptionFont = FromPlatform(n.lfCaptionFont);
  m->iSmCaptionWidth = n.iSmCaptionWidth;
  m->iSmCaptionHeight = n.iSmCaptionHeight;
  m->lfSmCaptionFont = FromPlatform(n.lfSmCaptionFont);
  m->iMenuWidth = n.iMenuWidth;
  m->iMenuHeight = n.iMenuHeight;
  m->lfMenuFont = FromPlatform(n.lfMenuFont);
  m->lfStatusFont = FromPlatform(n.lfStatusFont);
  m->lfMessageFont = FromPlatform(n.lfMessageFont);
  return true;
}

Handle ImageListCreate(int cx, int cy, std::uint32_t flags, int initial, int grow) {
  return H(ImageList_Create(cx, cy, flags, initial, grow));
}
bool ImageListDestroy(Handle list) {
  return ImageList_Destroy(L(list)) != FALSE;
}
// The list copies the picture, so the bitmap stays the caller's to delete. Pixels of the mask
// colour become transparent. The result is the index of the first new image, or -1; a strip 64
// wide adds four images to a list 16 wide.
int ImageListAddMasked(Handle list, Handle bitmap, std::uint32_t mask) {
  return ImageList_AddMasked(L(list), reinterpret_cast<HBITMAP>(bitmap), mask);
}
int ImageListImageCount(Handle list) {
  return ImageList_GetImageCount(L(list));
}
bool ImageListIconSize(Handle list, int* cx, int* cy) {
  return ImageList_GetIconSize(L(list), cx, cy) != FALSE;
}
bool ImageListDraw(Handle list, int i, Handle dc, int x, int y, std::uint32_t style) {
  return ImageList_Draw(L(list), i, D(dc), x, y, style) != FALSE;
}
// Makes a new icon from the image; the caller owns it and must release it with DestroyIcon.
Handle ImageListIcon(Handle list, int i, std::uint32_t flags) {
  return H(ImageList_GetIcon(L(list), i, flags));
}

}  // namespace qelvra::sys
