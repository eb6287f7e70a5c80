#include "qelvra10/render/image_draw.h"

namespace qelvra {

void DrawImageListImage(HDC hDC, HIMAGELIST himl, Long index, Long x, Long y) {
  ImageList_Draw(himl, index, hDC, x, y, ILD_TRANSPARENT);
}

void DrawImageListImageDisabled(HDC hDC, HIMAGELIST himl, Long index, Long x, Long y, Long size) {
  // The disabled look is the platform's embossed drawing of an icon, so the image goes through
  // an icon of its own, which is ours to destroy.
  const HICON icon = ImageList_GetIcon(himl, index, ILD_NORMAL);
  if (icon == 0) return;
  DrawState(hDC, 0, nullptr, static_cast<LPARAM>(icon), 0, x, y, size, size,
            DST_ICON | DSS_DISABLED);
  DestroyIcon(icon);
}

void TileBitmap(HDC hDC, Long X, Long Y, Long W, Long H, HDC srcDC, Long tw, Long th) {
  if (tw <= 0 || th <= 0) return;  // no tile to repeat (and no remainder to take)
  const Long right = X + W;
  const Long bottom = Y + H;
  // Tiles line up with the target's origin: the first row and column start inside a tile.
  Long srcY = Y % th;
  Long rowHeight = th - srcY;
  for (Long y = Y; y < bottom;) {
    if (y + rowHeight > bottom) rowHeight = bottom - y;
    Long srcX = X % tw;
    Long columnWidth = tw - srcX;
    for (Long x = X; x < right;) {
      if (x + columnWidth > right) columnWidth = right - x;
      BitBlt(hDC, x, y, columnWidth, rowHeight, srcDC, srcX, srcY, SRCCOPY);
      x += columnWidth;
      srcX = 0;
      columnWidth = tw;
    }
    y += rowHeight;
    srcY = 0;
    rowHeight = th;
  }
}

}  // namespace qelvra
