// The stand-in's image lists and icons.
#pragma once

#include <vector>

#include "qelvra10/platform/win_gdi.h"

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

}  // namespace sim
