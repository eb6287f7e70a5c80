#include <cstdint>
#include <cstdio>
#include <string>

#include <qelvra10/control/vur_idav.h>
#include <qelvra10/control/vur_idav_test_access.h>
#include <qelvra10/platform/com_server.h>
#include <qelvra10/platform/win_gdi.h>

#include "win32_high_handles_check.h"

namespace {

int CheckList(qelvra::VurIdav& control, int iconSize, int images, const char* how) {
  const HIMAGELIST himl = qelvra::Internals(control).Render().m_hImageList;
  int cx = 0, cy = 0;
  if (himl == 0 || !ImageList_GetIconSize(himl, &cx, &cy) || cx != iconSize || cy != iconSize ||
      ImageList_GetImageCount(himl) != images ||
      qelvra::Internals(control).Render().m_lIconHeight != iconSize) {
    std::printf("the image list given %s did not reach the platform whole (%d x %d, %d images)\n",
                how, cx, cy, himl != 0 ? ImageList_GetImageCount(himl) : -1);
    return 1;
  }
  return 0;
}

}  // namespace

int CheckHighHandles(qelvra::MenuHost& host, std::intptr_t list, int iconSize, int images,
                     std::intptr_t module) {
  qelvra::VurIdav& control = host.Control();
  int failures = CheckList(control, iconSize, images, "to the host kit");
  // What a 64-bit integer through COM becomes: a Long when it fits, a Double beyond the Long
  // range.
  control.SetImageList(ole::Variant(Long{0}));
  const bool fits = list >= INT32_MIN && list <= INT32_MAX;
  control.SetImageList(fits ? ole::Variant(static_cast<Long>(list))
                            : ole::Variant(static_cast<double>(list)));
  failures += CheckList(control, iconSize, images, "as a 64-bit number");
  // A list the library itself makes comes back from ImageListFromPlatform unchanged.
  const HIMAGELIST own = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  if (ImageListFromPlatform(own) != own) {
    std::printf("the library's own image list did not come back unchanged\n");
    ++failures;
  }
  ImageList_Destroy(own);
  const std::u16string path = GetModuleFileName(InstanceFromPlatform(module));
  if (path.size() < 4 || path.substr(path.size() - 4) != u".exe") {
    std::printf("the module handle did not reach the platform whole\n");
    ++failures;
  }
  return failures;
}
