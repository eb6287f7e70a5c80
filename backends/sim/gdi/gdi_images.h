// Drawing of masked images (image-list images, icons) onto a DC's surface, for the sim/ GDI.
#pragma once

#include "backends/sim/gdi/gdi_objects.h"
#include "backends/sim/gdi/imagelist.h"

namespace sim::gdi {

// The opaque pixels of the image at (x, y), scaled to cx x cy by nearest pixel.
void DrawMasked(DcObject& dc, const MaskedImage& image, int x, int y, int cx, int cy);
// The image's shape in one colour: its opaque pixels that are not white, which is what the
// platform's conversion to monochrome against a white background keeps.
void DrawShape(DcObject& dc, const MaskedImage& image, int x, int y, int cx, int cy,
               COLORREF color);

}  // namespace sim::gdi
