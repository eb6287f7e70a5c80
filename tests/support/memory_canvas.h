// A memory DC with a bitmap of its own to paint on, filled with one colour. Everything it makes
// is held by the library's own owners (render/gdi_raii.h) and goes with it, the selection
// first, so a test cannot leak the DC, the bitmap or a font it selected.
#pragma once

#include <optional>

#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/render/gdi_raii.h"

namespace qelvra::test {

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
      : width_(width),
        height_(height),
        dc_(CreateCompatibleDC(0)),
        bitmap_(ScreenCompatibleBitmap(width, height)),
        bitmapSelection_(dc_.get(), bitmap_.get()) {
    Fill(RECT{0, 0, width, height}, fill);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF At(int x, int y) const { return GetPixel(dc(), x, y); }
  void Fill(RECT r, COLORREF color) { FillSolidRect(dc(), r, color); }
  // Makes the font and keeps it selected until the canvas goes or the next font comes.
  void SelectFont(const LOGFONT& font) {
    fontSelection_.reset();
    font_.Reset(CreateFontIndirect(&font));
    fontSelection_.emplace(dc(), font_.get());
  }

 private:
  // Compatible with the screen, not with the new memory DC: on the real platform a bitmap
  // compatible with a fresh memory DC is monochrome.
  static HBITMAP ScreenCompatibleBitmap(int width, int height) {
    const HDC screen = GetDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(0, screen);
    return bitmap;
  }

  // Deletes the memory DC; declared first, so it goes last.
  struct DcOwner {
    explicit DcOwner(HDC h) : h_(h) {}
    ~DcOwner() {
      if (h_ != 0) DeleteDC(h_);
    }
    DcOwner(const DcOwner&) = delete;
    DcOwner& operator=(const DcOwner&) = delete;
    HDC get() const { return h_; }
    HDC h_;
  };

  int width_;
  int height_;
  DcOwner dc_;
  GdiObject bitmap_;
  ScopedSelect bitmapSelection_;
  GdiObject font_;
  std::optional<ScopedSelect> fontSelection_;
};

}  // namespace qelvra::test
