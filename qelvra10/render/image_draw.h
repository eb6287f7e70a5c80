// The three drawing routines the item painter uses for icons and the background picture.
#pragma once

#include "qelvra10/platform/win_gdi.h"

namespace qelvra {

// Draws image `index` of the list transparently at (x, y), at the list's own size. A list of 0
// or an index the list does not have draws nothing.
void DrawImageListImage(HDC hDC, HIMAGELIST himl, Long index, Long x, Long y);

// Draws image `index` in the platform's disabled look (embossed, grey), scaled to size x size.
void DrawImageListImageDisabled(HDC hDC, HIMAGELIST himl, Long index, Long x, Long y, Long size);

// Fills (X, Y, W, H) of hDC with copies of the tw x th tile at (0, 0) of srcDC. Tiles are
// aligned to the target's origin, not to the rectangle, so adjacent rectangles (the items of
// one popup) continue one seamless pattern; only the visible part of each tile is copied, one
// copy per tile. A tile without width or height draws nothing.
void TileBitmap(HDC hDC, Long X, Long Y, Long W, Long H, HDC srcDC, Long tw, Long th);

}  // namespace qelvra
