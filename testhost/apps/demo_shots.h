// What the demos picture of the sample editor, the same on the stand-in and on the real
// platform: the three highlight styles, and for each the drop-downs opened from the menu bar
// with the entries the mouse visits (the last one is highlighted; one that opens a submenu
// opens it).
#pragma once

#include <vector>

#include "qelvra10/platform/types.h"

namespace sample {

struct DemoStyle {
  Long value;  // a qelvra::CSPHighlightStyleConstants
  const char* name;
};
inline constexpr DemoStyle kDemoStyles[] = {{0, "standard"}, {1, "button"}, {2, "xp"}};

struct DemoShot {
  const char* name;
  int barPosition;
  std::vector<const char16_t*> hover;  // item keys, in the order the mouse visits them
};

inline const std::vector<DemoShot>& DemoShots() {
  static const std::vector<DemoShot> shots = {
      {"file", 0, {u"file.save"}},        {"file-recent", 0, {u"file.recent", u"file.recent.2"}},
      {"edit", 1, {u"edit.paste"}},       {"view", 2, {u"view.zoom", u"view.zoom.in"}},
      {"view-themes", 2, {u"view.dark"}}, {"help", 3, {u"help.contents"}},
  };
  return shots;
}

}  // namespace sample
