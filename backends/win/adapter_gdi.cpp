// The drawing services of platform/win_gdi.h on gdi32, user32 and comctl32 (the adapter half).
#include <bit>
#include <cstddef>

#include "backends/win/adapter.h"
#include "qelvra10/platform/win_gdi.h"

namespace qelvra::winbackend {
namespace {

// std::bit_cast only demands equal sizes; the offset checks also catch a member that has moved.
// For BITMAP the layout matters even without a cast, because GetObject lets the platform write
// straight into the caller's buffer.
static_assert(sizeof(LOGFONT) == sizeof(sys::LogFont));
static_assert(offsetof(LOGFONT, lfFaceName) == offsetof(sys::LogFont, lfFaceName));
static_assert(sizeof(TEXTMETRIC) == sizeof(sys::TextMetric));
static_assert(sizeof(NONCLIENTMETRICS) == sizeof(sys::NonClientMetrics));
static_assert(offsetof(NONCLIENTMETRICS, lfMenuFont) ==
              offsetof(sys::NonClientMetrics, lfMenuFont));
static_assert(sizeof(BITMAP) == sizeof(sys::Bitmap));
static_assert(offsetof(BITMAP, bmBits) == offsetof(sys::Bitmap, bmBits));
static_assert(sizeof(SIZE) == sizeof(sys::Size));
static_assert(sizeof(HIGHCONTRAST) == sizeof(sys::HighContrast));
static_assert(offsetof(HIGHCONTRAST, lpszDefaultScheme) ==
              offsetof(sys::HighContrast, lpszDefaultScheme));
// The library's draw-state callback is the system half's, handles and all.
static_assert(std::is_same_v<DRAWSTATEPROC, sys::DrawStateCallback>);

// Records a new object and returns its narrowed handle. Callers pass the platform's result
// unchecked, so a failed creation also comes through here as 0 and is returned as 0.
HGDIOBJ Counted(Kind kind, sys::Handle h) {
  winbackend::Created(kind, h);
  return Narrow(h);
}

// Count_ stands for kinds that are not tracked. DeleteObject tests for it so that such an object
// never reaches Destroyed.
Kind CountedKind(sys::GdiKind kind) {
  switch (kind) {
    case sys::GdiKind::Bitmap:
      return Kind::Bitmap;
    case sys::GdiKind::Brush:
      return Kind::Brush;
    case sys::GdiKind::Font:
      return Kind::Font;
    case sys::GdiKind::Pen:
      return Kind::Pen;
    default:
      return Kind::Count_;
  }
}

}  // namespace
}  // namespace qelvra::winbackend

using namespace qelvra;
using winbackend::Kind;
using winbackend::Narrow;
using winbackend::Wide;

// CreationRefused counts as well as answers, so a creating function asks it once per attempt and
// before the platform call: a refused creation makes no object and records none.
HDC CreateCompatibleDC(HDC hdc) {
  if (winbackend::CreationRefused(winbackend::kCreateDC)) return 0;
  return winbackend::Counted(Kind::DC, sys::CreateCompatibleDC(Wide(hdc)));
}

BOOL DeleteDC(HDC hdc) {
  // The record is dropped only after the platform has deleted the DC, so a failed delete still
  // shows as live.
  if (!sys::DeleteDC(Wide(hdc))) return FALSE;
  winbackend::Destroyed(Kind::DC, Wide(hdc));
  return TRUE;
}

// Recorded under the same kind as a created DC, but ended by ReleaseDC rather than DeleteDC. No
// refusal is asked for here.
HDC GetDC(HWND hWnd) {
  return winbackend::Counted(Kind::DC, sys::GetDC(Wide(hWnd)));
}

int ReleaseDC(HWND hWnd, HDC hDC) {
  const int released = sys::ReleaseDC(Wide(hWnd), Wide(hDC));
  if (released != 0) winbackend::Destroyed(Kind::DC, Wide(hDC));
  return released;
}

// A handle that is no DC gets the platform's failure answer before it reaches the platform:
// Wine's gdi32 and user32 read through it (SelectObject, FillRect, DrawEdge ...) and crash,
// where Windows answers 0. A WM_DRAWITEM from a careless sender can carry one.
namespace {
bool NoDC(HDC hdc) {
  return !sys::IsDC(Wide(hdc));
}
}  // namespace

// Returns the object that was selected before, which callers need in order to put it back before
// deleting their own.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  if (NoDC(hdc)) return 0;
  return Narrow(sys::SelectObject(Wide(hdc), Wide(h)));
}

BOOL DeleteObject(HGDIOBJ ho) {
  // Tested first because GetSysColorBrush may hand the same brush out again; deleting it would
  // leave later callers with a dead handle.
  if (winbackend::IsSysColorBrushOverride(Wide(ho))) return TRUE;
  // The kind has to be read before the deletion, since a deleted handle no longer has one to ask
  // for.
  const Kind kind = winbackend::CountedKind(sys::KindOf(Wide(ho)));
  if (!sys::DeleteObject(Wide(ho))) return FALSE;
  if (kind != Kind::Count_) winbackend::Destroyed(kind, Wide(ho));
  return TRUE;
}

HGDIOBJ GetStockObject(int i) {
  return Narrow(sys::StockObject(i));
}

// Shares one refusal counter with CreateBitmap and the bitmap case of LoadImage, so a test that
// fails the n-th bitmap counts all three.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (winbackend::CreationRefused(winbackend::kCreateBitmap)) return 0;
  return winbackend::Counted(Kind::Bitmap, sys::CreateCompatibleBitmap(Wide(hdc), cx, cy));
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  if (winbackend::CreationRefused(winbackend::kCreateBitmap)) return 0;
  return winbackend::Counted(Kind::Bitmap,
                             sys::CreateBitmap(nWidth, nHeight, nPlanes, nBitCount, lpBits));
}

// Passes the buffer on unconverted, so the caller gets the platform's layout and the platform's
// byte count.
int GetObject(HGDIOBJ h, int c, void* pv) {
  return sys::GetObject(Wide(h), c, pv);
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return sys::BitBlt(Wide(hdc), x, y, cx, cy, Wide(hdcSrc), x1, y1, rop) ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  return sys::GetPixel(Wide(hdc), x, y);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  return sys::SetPixel(Wide(hdc), x, y, color);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  if (winbackend::CreationRefused(winbackend::kCreateBrush)) return 0;
  return winbackend::Counted(Kind::Brush, sys::CreateSolidBrush(color));
}

// Counted together with solid brushes, both for refusals and as live objects.
HBRUSH CreatePatternBrush(HBITMAP hbm) {
  if (winbackend::CreationRefused(winbackend::kCreateBrush)) return 0;
  return winbackend::Counted(Kind::Brush, sys::CreatePatternBrush(Wide(hbm)));
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  // The null test also guards the dereference in the bit_cast below. The answer is 0, as for a
  // failed fill.
  if (lprc == nullptr || NoDC(hDC)) return 0;
  const sys::Rect r = std::bit_cast<sys::Rect>(*lprc);
  return sys::FillRect(Wide(hDC), &r, Wide(hbr));
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (lprc == nullptr || NoDC(hDC)) return 0;
  const sys::Rect r = std::bit_cast<sys::Rect>(*lprc);
  return sys::FrameRect(Wide(hDC), &r, Wide(hbr));
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (winbackend::CreationRefused(winbackend::kCreatePen)) return 0;
  return winbackend::Counted(Kind::Pen, sys::CreatePen(iStyle, cWidth, color));
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* lppt) {
  // The platform always gets a place for the old position, so lppt stays optional, and it is
  // written only on success.
  sys::Point old{};
  if (!sys::MoveToEx(Wide(hdc), x, y, &old)) return FALSE;
  if (lppt != nullptr) *lppt = std::bit_cast<POINT>(old);
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  return sys::LineTo(Wide(hdc), x, y) ? TRUE : FALSE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return sys::Rectangle(Wide(hdc), left, top, right, bottom) ? TRUE : FALSE;
}

int SetBkMode(HDC hdc, int mode) {
  return sys::SetBkMode(Wide(hdc), mode);
}

int GetBkMode(HDC hdc) {
  return sys::GetBkMode(Wide(hdc));
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return sys::SetTextColor(Wide(hdc), color);
}

COLORREF GetTextColor(HDC hdc) {
  return sys::GetTextColor(Wide(hdc));
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return sys::SetBkColor(Wide(hdc), color);
}

COLORREF GetBkColor(HDC hdc) {
  return sys::GetBkColor(Wide(hdc));
}

// Handles the old origin as MoveToEx handles the old position: optional for the caller and
// untouched on failure.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* lppt) {
  sys::Point old{};
  if (!sys::SetBrushOrgEx(Wide(hdc), x, y, &old)) return FALSE;
  if (lppt != nullptr) *lppt = std::bit_cast<POINT>(old);
  return TRUE;
}

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  // A null description is rejected before the counter is asked, so it does not use up a refusal
  // meant for a real font.
  if (lplf == nullptr || winbackend::CreationRefused(winbackend::kCreateFont)) return 0;
  const sys::LogFont font = std::bit_cast<sys::LogFont>(*lplf);
  return winbackend::Counted(Kind::Font, sys::CreateFontIndirect(&font));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm) {
  // Read into a local first, so *lptm changes only when the call succeeds.
  sys::TextMetric tm{};
  if (lptm == nullptr || !sys::GetTextMetrics(Wide(hdc), &tm)) return FALSE;
  *lptm = std::bit_cast<TEXTMETRIC>(tm);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, const char16_t* lpString, int c, SIZE* psizl) {
  sys::Size size{};
  if (psizl == nullptr || !sys::GetTextExtentPoint32(Wide(hdc), lpString, c, &size)) return FALSE;
  *psizl = std::bit_cast<SIZE>(size);
  return TRUE;
}

int DrawText(HDC hdc, const char16_t* lpchText, int cchText, RECT* lprc, UINT format) {
  if (lprc == nullptr) return 0;
  // The rectangle goes in and comes back: with DT_CALCRECT the platform writes the measured size
  // into it instead of drawing. It is copied back whatever the height returned.
  sys::Rect r = std::bit_cast<sys::Rect>(*lprc);
  const int height = sys::DrawText(Wide(hdc), lpchText, cchText, &r, format);
  *lprc = std::bit_cast<RECT>(r);
  return height;
}

BOOL DrawEdge(HDC hdc, RECT* qrc, UINT edge, UINT grfFlags) {
  if (qrc == nullptr || NoDC(hdc)) return FALSE;
  sys::Rect r = std::bit_cast<sys::Rect>(*qrc);
  // With BF_ADJUST the platform shrinks the rectangle to the area inside the edge, so it is copied
  // back for the caller to fill.
  const bool ok = sys::DrawEdge(Wide(hdc), &r, edge, grfFlags);
  *qrc = std::bit_cast<RECT>(r);
  return ok ? TRUE : FALSE;
}

BOOL DrawState(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData,
               int x, int y, int cx, int cy, UINT uFlags) {
  if (NoDC(hdc)) return FALSE;
  return sys::DrawState(Wide(hdc), Wide(hbrFore), qfnCallBack, lData, wData, x, y, cx, cy, uFlags)
             ? TRUE
             : FALSE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  return sys::DrawIcon(Wide(hDC), X, Y, Wide(hIcon)) ? TRUE : FALSE;
}

// Ends icons from both LoadImage and ImageList_GetIcon, which record theirs under the same kind.
BOOL DestroyIcon(HICON hIcon) {
  if (!sys::DestroyIcon(Wide(hIcon))) return FALSE;
  winbackend::Destroyed(Kind::Icon, Wide(hIcon));
  return TRUE;
}

HANDLE LoadImage(HINSTANCE hInst, Long resourceId, UINT type, int cx, int cy, UINT fuLoad) {
  // Only bitmaps are subject to refusal; a request for an icon neither asks nor advances the
  // counter.
  if (type == IMAGE_BITMAP && winbackend::CreationRefused(winbackend::kCreateBitmap)) return 0;
  const sys::Handle h =
      sys::LoadImage(winbackend::TablePointer(hInst), resourceId, type, cx, cy, fuLoad);
  // The kind recorded decides how the balance is closed: an icon through DestroyIcon, a bitmap
  // through DeleteObject.
  return winbackend::Counted(type == IMAGE_ICON ? Kind::Icon : Kind::Bitmap, h);
}

DWORD GetSysColor(int nIndex) {
  const auto& colors = winbackend::Settings().colors;
  // A colour a test changed wins over the system's. GetSysColorBrush follows the same order, so
  // that brush and colour agree.
  if (auto it = colors.find(nIndex); it != colors.end()) return it->second;
  return sys::SysColor(nIndex);
}

HBRUSH GetSysColorBrush(int nIndex) {
  // A null brush means that no test changed this colour, and the system's brush is used.
  if (const sys::Handle brush = winbackend::SysColorBrushOverride(nIndex)) return Narrow(brush);
  return Narrow(sys::SysColorBrush(nIndex));
}

int GetSystemMetrics(int nIndex) {
  const auto& settings = winbackend::Settings();
  // An explicit metric wins over the menu height below, so a test that sets both gets its
  // SM_CYMENU value as given.
  if (auto it = settings.metrics.find(nIndex); it != settings.metrics.end()) return it->second;
  // The metric is one pixel more than iMenuHeight: a played height of 19 is reported as 20 here
  // and as 19 by SPI_GETNONCLIENTMETRICS.
  if (nIndex == SM_CYMENU && settings.menuHeight > 0) return settings.menuHeight + 1;
  return sys::SystemMetrics(nIndex);
}

// Handles read requests only. The size and update-flag arguments are ignored; where a size matters
// it is taken from the structure's cbSize. A test's failure applies before any setting is
// consulted, and unlisted actions return FALSE.
BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
  if (pvParam == nullptr || winbackend::SystemParametersFails(uiAction)) return FALSE;
  const auto& settings = winbackend::Settings();
  switch (uiAction) {
    case SPI_GETWORKAREA: {
      sys::Rect r{};
      // When a test has set a value the platform is not asked at all, so its failure cannot reach
      // the caller. The other cases follow the same pattern.
      if (settings.workArea) {
        r = *settings.workArea;
      } else if (!sys::WorkArea(&r)) {
        return FALSE;
      }
      *static_cast<RECT*>(pvParam) = std::bit_cast<RECT>(r);
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT: {
      sys::LogFont f{};
      if (settings.iconTitleFont) {
        f = *settings.iconTitleFont;
      } else if (!sys::IconTitleLogFont(&f)) {
        return FALSE;
      }
      *static_cast<LOGFONT*>(pvParam) = std::bit_cast<LOGFONT>(f);
      return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS: {
      auto* out = static_cast<NONCLIENTMETRICS*>(pvParam);
      // The caller must fill in cbSize beforehand. Either accepted size is kept in the answer,
      // because m.cbSize is set from it before the whole structure is copied over.
      if (out->cbSize != NONCLIENTMETRICS_ANSI_SIZE && out->cbSize != sizeof(NONCLIENTMETRICS)) {
        return FALSE;
      }
      sys::NonClientMetrics m{};
      if (!sys::NonClientMetricsOf(&m)) return FALSE;
      // Applied after the platform's values are read, so a test changes just the menu font or
      // height and the remaining metrics stay real.
      if (settings.menuFont) m.lfMenuFont = *settings.menuFont;
      if (settings.menuHeight > 0) m.iMenuHeight = settings.menuHeight;
      m.cbSize = out->cbSize;
      *out = std::bit_cast<NONCLIENTMETRICS>(m);
      return TRUE;
    }
    case SPI_GETKEYBOARDCUES:
    case SPI_GETSCREENREADER: {
      const auto& played =
          uiAction == SPI_GETKEYBOARDCUES ? settings.keyboardCues : settings.screenReader;
      bool on = false;
      // Tests whether a value was played, not what it is: a played false must answer FALSE rather
      // than fall through to the platform's setting.
      if (played) {
        on = *played;
      } else if (!sys::BoolSetting(uiAction, &on)) {
        return FALSE;
      }
      *static_cast<BOOL*>(pvParam) = on ? TRUE : FALSE;
      return TRUE;
    }
    case SPI_GETHIGHCONTRAST: {
      auto* out = static_cast<HIGHCONTRAST*>(pvParam);
      if (out->cbSize != sizeof(HIGHCONTRAST)) return FALSE;
      DWORD flags = 0;
      if (settings.highContrast) {
        // As above, the condition asks for presence and the * reads the value. A played setting
        // reports this one flag or none.
        flags = *settings.highContrast ? HCF_HIGHCONTRASTON : 0;
      } else if (!sys::HighContrastFlags(&flags)) {
        return FALSE;
      }
      out->dwFlags = flags;
      // The platform's scheme name is its own memory; the library has no use for it.
      out->lpszDefaultScheme = nullptr;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
  const sys::Handle list = sys::ImageListCreate(cx, cy, flags, cInitial, cGrow);
  // Live lists are recorded by their full pointer, while the library receives the small table
  // number. ImageList_Destroy reports the same pointer, so the two records match.
  winbackend::Created(Kind::ImageList, list);
  return winbackend::TableHandle(list);
}

// The host's own list, which the library never destroys: kept in the table, not counted.
HIMAGELIST ImageListFromPlatform(LONG_PTR platformHandle) {
  return winbackend::HostTableHandle(platformHandle);
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
  // The pointer is looked up before anything is destroyed, as it is needed for both the platform
  // call and the record. The table entry goes last and only on success, so after a failure the
  // handle still resolves.
  const sys::Handle list = winbackend::TablePointer(himl);
  if (!sys::ImageListDestroy(list)) return FALSE;
  winbackend::Destroyed(Kind::ImageList, list);
  winbackend::ForgetTableHandle(himl);
  return TRUE;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  // Two handle schemes meet here: the list is a table number, the bitmap an ordinary GDI handle to
  // widen.
  return sys::ImageListAddMasked(winbackend::TablePointer(himl), Wide(hbmImage), crMask);
}

int ImageList_GetImageCount(HIMAGELIST himl) {
  return sys::ImageListImageCount(winbackend::TablePointer(himl));
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  return sys::ImageListIconSize(winbackend::TablePointer(himl), cx, cy) ? TRUE : FALSE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  // The DC is tested first, so a draw on an invalid one does not advance the refusal counter.
  // ImageList_GetIcon shares that counter.
  if (NoDC(hdcDst) || winbackend::CreationRefused(winbackend::kCreateImageListDraw)) return FALSE;
  return sys::ImageListDraw(winbackend::TablePointer(himl), i, Wide(hdcDst), x, y, fStyle) ? TRUE
                                                                                           : FALSE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags) {
  if (winbackend::CreationRefused(winbackend::kCreateImageListDraw)) return 0;
  // The result is a new icon that belongs to the caller and stays counted until DestroyIcon.
  return winbackend::Counted(Kind::Icon,
                             sys::ImageListIcon(winbackend::TablePointer(himl), i, flags));
}
