// Ready-made 16 x 16 menu icons for tests and the demo.
#pragma once

#include "qelvra10/platform/win_gdi.h"

namespace sim {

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
