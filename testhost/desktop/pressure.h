// Platform pressure played to the library: the creations it makes (fonts, DCs, bitmaps,
// brushes, pens, menus, menu entries, image-list draws) fail as they do when a process runs
// out of GDI handles or memory: nothing is made and the call gives its failure value (0, or
// FALSE). The stand-in and the Windows backend's adapter refuse the calls themselves; the real
// desktop is never pressed. Counts and failures start afresh at every reset of the desktop.
#pragma once

namespace testhost {

enum class Creation {
  Font,           // CreateFontIndirect
  DC,             // CreateCompatibleDC
  Bitmap,         // CreateCompatibleBitmap, CreateBitmap, LoadImage of a bitmap
  Brush,          // CreateSolidBrush, CreatePatternBrush
  Pen,            // CreatePen
  Menu,           // CreateMenu, CreatePopupMenu
  MenuEntry,      // AppendMenu, InsertMenu, ModifyMenu
  ImageListDraw,  // ImageList_Draw, ImageList_GetIcon
  Count_
};

// Makes the nth call of the kind from now on fail (1: the next one); 0 lets every call of the
// kind through again. With `andLater` every call from that one on fails.
void FailCreation(Creation kind, int nth, bool andLater = false);
// Every call of every kind goes through again; the counts stay.
void EndPressure();
// The calls of the kind made since the desktop was reset, failed ones included.
int CreationCalls(Creation kind);

}  // namespace testhost
