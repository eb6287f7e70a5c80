// The stand-in's image lists and icons, and an image-list host object for late-bound use, as
// a host's image list control offers one.
#pragma once

#include <memory>
#include <vector>

#include "platform/dispatch.h"
#include "platform/win_gdi.h"

namespace sim {

// An image of an image list or an icon: colour pixels and which of them are opaque.
struct MaskedImage {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  std::vector<bool> opaque;
};

// The image of an icon handle; nullptr when the handle is not a live icon.
const MaskedImage* IconImage(HICON icon);
// Makes an icon the caller destroys with DestroyIcon.
HICON CreateIconFromImage(MaskedImage image);

// An image-list object with `ListImages` (a collection with `Count` and `Item(i)`, 1-based;
// each image has `Index` and `Draw(hDC, x, y, style)`), `Draw(index, hDC, x, y, style)`,
// `hImageList`, `ImageWidth`, `ImageHeight`. Styles: 0 normal, 1 transparent. The object owns
// the list when owns is true and destroys it when it is released.
std::shared_ptr<ole::IDispatchObject> CreateImageListObject(HIMAGELIST himl, bool owns = true);

// A 16 x 16 image list of ready-made icons (open, save, cut, copy, paste, find, print, tick,
// in this order; mask colour magenta), for tests and the demo. The caller destroys it.
HIMAGELIST MakeDemoImageList();
// The same icons as one strip bitmap 128 x 16 with magenta (0xFF00FF) where transparent.
HBITMAP MakeDemoIconStrip();
constexpr int kDemoIconCount = 8;
constexpr COLORREF kDemoMaskColor = 0xFF00FF;
enum DemoIcon {
  kIconOpen,
  kIconSave,
  kIconCut,
  kIconCopy,
  kIconPaste,
  kIconFind,
  kIconPrint,
  kIconTick
};

}  // namespace sim
