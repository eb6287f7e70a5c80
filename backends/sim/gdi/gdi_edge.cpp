// DrawEdge: the platform's 3-D borders. Each border is one pixel wide; the outer one lies on
// the rectangle's edge, the inner one inside it. The top and left sides take the border's
// "light" colour and the bottom and right sides its "dark" colour. Every side runs the full
// length of its edge and the dark sides are drawn last, so a dark side owns the top-right and
// bottom-left corners it shares with a light one, and a side drawn alone (the etched top line
// of a menu separator) reaches both ends.
#include "backends/sim/gdi/gdi_objects.h"

namespace sim::gdi {
namespace {

struct BorderColors {
  int topLeft;
  int bottomRight;
};

// The classic look: a raised outer border is 3-D light over dark shadow, a raised inner one
// highlight over shadow; sunken borders swap the pairs. Flat and mono borders are drawn in
// one colour per ring.
BorderColors OuterColors(UINT edge, UINT flags) {
  if (flags & BF_MONO) return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (flags & BF_FLAT) return {COLOR_3DSHADOW, COLOR_3DSHADOW};
  if (edge & BDR_RAISEDOUTER) return {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  return {COLOR_3DSHADOW, COLOR_3DHILIGHT};
}

BorderColors InnerColors(UINT edge, UINT flags) {
  if (flags & BF_MONO) return {COLOR_WINDOW, COLOR_WINDOW};
  if (flags & BF_FLAT) return {COLOR_3DFACE, COLOR_3DFACE};
  if (edge & BDR_RAISEDINNER) return {COLOR_3DHILIGHT, COLOR_3DSHADOW};
  return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void Solid(DcObject& dc, Long l, Long t, Long r, Long b, int colorIndex) {
  ResolvedBrush brush;
  brush.kind = BrushKind::Solid;
  brush.color = GetSysColor(colorIndex);
  FillSurfaceRect(dc, RECT{l, t, r, b}, brush);
}

// Draws one ring on the flagged sides and moves those sides of rc inward by one pixel.
void DrawRing(DcObject& dc, RECT& rc, BorderColors colors, UINT flags) {
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  const RECT r = rc;
  if (flags & BF_TOP) Solid(dc, r.left, r.top, r.right, r.top + 1, colors.topLeft);
  if (flags & BF_LEFT) Solid(dc, r.left, r.top, r.left + 1, r.bottom, colors.topLeft);
  if (flags & BF_BOTTOM) Solid(dc, r.left, r.bottom - 1, r.right, r.bottom, colors.bottomRight);
  if (flags & BF_RIGHT) Solid(dc, r.right - 1, r.top, r.right, r.bottom, colors.bottomRight);
  if (flags & BF_TOP) ++rc.top;
  if (flags & BF_LEFT) ++rc.left;
  if (flags & BF_BOTTOM) --rc.bottom;
  if (flags & BF_RIGHT) --rc.right;
}

}  // namespace
}  // namespace sim::gdi

using namespace sim;
using namespace sim::gdi;

BOOL DrawEdge(HDC hdc, RECT* qrc, UINT edge, UINT grfFlags) {
  DcObject* dc = Dc(hdc);
  if (!dc || !qrc) return FALSE;
  RECT inner = *qrc;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
    DrawRing(*dc, inner, OuterColors(edge, grfFlags), grfFlags);
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
    DrawRing(*dc, inner, InnerColors(edge, grfFlags), grfFlags);
  if ((grfFlags & BF_MIDDLE) && inner.right > inner.left && inner.bottom > inner.top)
    Solid(*dc, inner.left, inner.top, inner.right, inner.bottom,
          grfFlags & BF_MONO ? COLOR_WINDOW : COLOR_3DFACE);
  if (grfFlags & BF_ADJUST) *qrc = inner;
  return TRUE;
}
