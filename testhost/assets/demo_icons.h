// Ready-made menu icons for tests and the demo, 16 x 16 and larger.
#pragma once

#include "qelvra10/platform/win_gdi.h"

namespace testhost {

// A 16 x 16 image list of ready-made icons (open, save, cut, copy, paste, find, print, tick,
// in this order; mask colour magenta), for tests and the demo. The caller destroys it. Other
// sizes (20, 24, 32, ...) draw the same icons with crisp whole-pixel lines, for a host that
// gives one list per size.
HIMAGELIST MakeDemoImageList(int size = 16);
// The same icons as one strip bitmap (128 x 16 at size 16) with magenta (0xFF00FF) where
// transparent.
HBITMAP MakeDemoIconStrip(int size = 16);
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

}  // namespace testhost
