// Owners for the GDI objects that the drawing code makes per request, and a scoped selection
// into a device context, so that a brush or a bold font cannot outlive the request that made
// it, whatever path the request takes out.
#pragma once

#include <utility>

#include "qelvra10/platform/win_gdi.h"

namespace qelvra {

// Owns one GDI object (brush, font, bitmap, pen) and deletes it with DeleteObject. A handle of
// 0 owns nothing. The object must not be selected into a DC when the owner dies; pair it with a
// ScopedSelect declared after it, so the selection ends first.
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(HGDIOBJ h) : h_(h) {}
  ~GdiObject() { Reset(); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  GdiObject(GdiObject&& other) noexcept : h_(std::exchange(other.h_, 0)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, 0);
    }
    return *this;
  }

  HGDIOBJ get() const { return h_; }
  explicit operator bool() const { return h_ != 0; }
  // Deletes the object now (the next fill may reuse the slot).
  void Reset(HGDIOBJ h = 0) {
    if (h_ != 0) DeleteObject(h_);
    h_ = h;
  }
  HGDIOBJ Release() { return std::exchange(h_, 0); }

 private:
  HGDIOBJ h_ = 0;
};

// Selects an object into a DC for the scope and selects the one it replaced back at the end.
// When the selection fails (SelectObject answers 0) nothing is put back.
class ScopedSelect {
 public:
  ScopedSelect() = default;
  ScopedSelect(HDC hdc, HGDIOBJ h) : hdc_(hdc), previous_(h != 0 ? SelectObject(hdc, h) : 0) {}
  ~ScopedSelect() { Restore(); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

  // The object the selection replaced; 0 when it failed or has been restored.
  HGDIOBJ previous() const { return previous_; }
  void Restore() {
    if (previous_ != 0) SelectObject(hdc_, std::exchange(previous_, 0));
  }

 private:
  HDC hdc_ = 0;
  HGDIOBJ previous_ = 0;
};

// Fills a rectangle with a new solid brush of `color` and deletes the brush at once: the shape
// of every fill in a colour property's value.
inline void FillSolidRect(HDC hdc, const RECT& rc, COLORREF color) {
  const GdiObject brush(CreateSolidBrush(color));
  FillRect(hdc, &rc, brush.get());
}

// Fills a rectangle with the system's brush for a colour index. The brush is the system's:
// it is neither made nor deleted here.
inline void FillSysColor(HDC hdc, const RECT& rc, int colorIndex) {
  FillRect(hdc, &rc, GetSysColorBrush(colorIndex));
}

}  // namespace qelvra
