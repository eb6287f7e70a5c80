// Device contexts: memory DCs, window and screen DCs on surfaces kept per window, and the
// drawing attributes a DC carries.
#include <unordered_map>

#include "backends/sim/core/pressure.h"
#include "backends/sim/core/window.h"
#include "backends/sim/gdi/gdi_objects.h"
#include "qelvra10/platform/win_theme.h"
#include "qelvra10/platform/win_window.h"

namespace sim::gdi {
namespace {

HandleTable& Table() {
  return HandleTable::Instance();
}

// What a window shows stays between GetDC calls, as the platform's window does on screen.
// Key 0 is the screen.
std::unordered_map<HWND, std::shared_ptr<Surface>>& WindowSurfaces() {
  static std::unordered_map<HWND, std::shared_ptr<Surface>> surfaces;
  return surfaces;
}

// A window's surface goes with the window.
const bool kResetRegistered = [] {
  Table().OnReset([] { WindowSurfaces().clear(); });
  OnWindowDestroyed([](HWND hwnd) { WindowSurfaces().erase(hwnd); });
  return true;
}();

void ReleaseSelections(DcObject& dc, HDC self) {
  if (BitmapObject* bm = Bitmap(dc.bitmap); bm && bm->selectedIn == self) bm->selectedIn = 0;
  if (BrushObject* b = Brush(dc.brush)) --b->selections;
  if (PenObject* p = Pen(dc.pen)) --p->selections;
  if (FontObject* f = Font(dc.font)) --f->selections;
  dc.bitmap = dc.brush = dc.pen = dc.font = 0;
}

HDC AddDc(std::shared_ptr<DcObject> dc) {
  const HDC h = Table().Add(Kind::DC, dc);
  // Every DC starts with the platform's defaults selected.
  SelectObject(h, GetStockObject(WHITE_BRUSH));
  SelectObject(h, GetStockObject(BLACK_PEN));
  SelectObject(h, GetStockObject(SYSTEM_FONT));
  return h;
}

}  // namespace

std::size_t WindowSurfaceCount() {
  return WindowSurfaces().size();
}

std::shared_ptr<Surface> WindowSurface(HWND hwnd) {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (hwnd != 0) {
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) {
      WindowSurfaces().erase(hwnd);
      return nullptr;
    }
  }
  const int w = std::max<Long>(1, r.right - r.left);
  const int h = std::max<Long>(1, r.bottom - r.top);
  auto& slot = WindowSurfaces()[hwnd];
  if (!slot)
    slot = std::make_shared<Surface>(w, h, GetSysColor(hwnd ? COLOR_WINDOW : COLOR_BACKGROUND));
  else
    slot->Resize(w, h, GetSysColor(COLOR_WINDOW));
  return slot;
}

}  // namespace sim::gdi

using namespace sim;
using namespace sim::gdi;

HDC CreateCompatibleDC(HDC hdc) {
  if (hdc != 0 && !Dc(hdc)) return 0;
  if (CreationRefused(Creation::DC)) return 0;
  auto dc = std::make_shared<DcObject>();
  const HBITMAP bitmap = DefaultBitmap();
  dc->bitmap = bitmap;
  dc->surface = Bitmap(bitmap)->surface;
  return AddDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  DcObject* dc = Dc(hdc);
  if (!dc || dc->fromGetDC) return FALSE;
  ReleaseSelections(*dc, hdc);
  return Table().Remove(hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hWnd) {
  auto surface = WindowSurface(hWnd);
  if (!surface) return 0;
  auto dc = std::make_shared<DcObject>();
  dc->surface = std::move(surface);
  dc->window = hWnd;
  dc->fromGetDC = true;
  return AddDc(std::move(dc));
}

int ReleaseDC(HWND hWnd, HDC hDC) {
  DcObject* dc = Dc(hDC);
  if (!dc || !dc->fromGetDC || dc->window != hWnd) return 0;
  ReleaseSelections(*dc, hDC);
  return Table().Remove(hDC) ? 1 : 0;
}

int SetBkMode(HDC hdc, int mode) {
  DcObject* dc = Dc(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

int GetBkMode(HDC hdc) {
  const DcObject* dc = Dc(hdc);
  return dc ? dc->bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DcObject* dc = Dc(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF previous = dc->textColor;
  dc->textColor = color & 0x00FFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC hdc) {
  const DcObject* dc = Dc(hdc);
  return dc ? dc->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DcObject* dc = Dc(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF previous = dc->bkColor;
  dc->bkColor = color & 0x00FFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC hdc) {
  const DcObject* dc = Dc(hdc);
  return dc ? dc->bkColor : CLR_INVALID;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* lppt) {
  DcObject* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->brushOrigin;
  dc->brushOrigin = POINT{x, y};
  return TRUE;
}

HWND WindowFromDC(HDC hDC) {
  const DcObject* dc = Dc(hDC);
  return dc != nullptr ? dc->window : 0;
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DcObject* dc = Dc(hdc);
  if (!dc) return 0;
  if (right > left && bottom > top) dc->excluded.push_back(RECT{left, top, right, bottom});
  // The stand-in keeps no region of its own: what is left is the surface less the rectangles.
  return dc->excluded.empty() ? SIMPLEREGION : COMPLEXREGION;
}
