// What the demos picture of the sample editor, the same on the stand-in and on the real
// platform: the four highlight styles (the native one light and dark), and for each the
// drop-downs opened from the menu bar with the entries the mouse visits (the last one is
// highlighted; one that opens a submenu opens it); and the platform's own plain menu of the
// same entries, for the native style to be seen beside.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/platform/win_menu.h"
#include "testhost/user/png.h"

namespace sample {

struct DemoStyle {
  Long value;  // a qelvra::CSPHighlightStyleConstants
  const char* name;
  Long colorMode = 0;  // a qelvra::CSPColorModeConstants
};
inline constexpr DemoStyle kDemoStyles[] = {
    {0, "standard"}, {1, "button"}, {2, "xp"}, {3, "native", 1}, {3, "native-dark", 2}};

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

// The entries of a popup the control filled, as a plain menu the platform draws itself:
// caption and shortcut, separators, grayed and checked states. The caller destroys it.
inline HMENU PlainCopyOf(const qelvra::VurIdav& control, HMENU popup) {
  const HMENU plain = CreatePopupMenu();
  for (int position = 0; position < GetMenuItemCount(popup); ++position) {
    const Long id = static_cast<Long>(GetMenuItemID(popup, position));
    const Long row = Internals(control).Model().FindItemById(id);
    if (row == 0) continue;
    const auto& item = Internals(control).Model().m_tItems(row);
    if (item.sCaption == u"-") {
      AppendMenu(plain, MF_SEPARATOR, 0, 0);
      continue;
    }
    std::u16string text = item.sCaption;
    if (!item.sShortcut.empty()) text += u"\t" + item.sShortcut;
    const UINT flags =
        MF_STRING | (item.bEnabled ? 0 : MF_GRAYED) | (item.bChecked ? MF_CHECKED : 0);
    AppendMenu(plain, flags, id, MenuText(text.c_str()));
  }
  return plain;
}

// The sheets the README shows, composed from the pictures a demo wrote into `out`: the Edit
// menu of the four styles side by side (light), and of the native style dark, light and the
// platform's own plain menu. Each picture is cut to the menu bar and the Edit menu.
struct DemoSheet {
  const char* name;
  std::vector<const char*> pictures;
};
inline const std::vector<DemoSheet>& DemoSheets() {
  static const std::vector<DemoSheet> sheets = {
      {"styles-light", {"standard-edit", "button-edit", "xp-edit", "native-edit"}},
      {"styles-dark", {"native-dark-edit", "native-edit", "plain-edit"}},
  };
  return sheets;
}
inline constexpr int kSheetCellWidth = 200;
inline constexpr int kSheetCellHeight = 290;
inline constexpr COLORREF kSheetGap = RGB(255, 255, 255);

// Writes every sheet; false when a picture is missing or a sheet cannot be written.
inline bool SaveDemoSheets(const std::string& out) {
  for (const DemoSheet& sheet : DemoSheets()) {
    sim::Pixels composed;
    composed.width = kSheetCellWidth * static_cast<int>(sheet.pictures.size());
    composed.height = kSheetCellHeight;
    composed.data.assign(static_cast<std::size_t>(composed.width) * composed.height, kSheetGap);
    int left = 0;
    for (const char* name : sheet.pictures) {
      const auto picture = testhost::LoadPngPixels(out + "/" + name + ".png");
      if (!picture) return false;
      for (int y = 0; y < std::min(kSheetCellHeight, picture->height); ++y)
        for (int x = 0; x < std::min(kSheetCellWidth, picture->width); ++x)
          composed.data[static_cast<std::size_t>(y) * composed.width + left + x] =
              picture->At(x, y);
      left += kSheetCellWidth;
    }
    if (!testhost::SavePng(composed, out + "/" + sheet.name + ".png")) return false;
  }
  return true;
}

}  // namespace sample
