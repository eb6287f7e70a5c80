// Loads the library module's bitmaps through the library, in a program that links the installed
// static library: the module is this program, so its resources must have come with the link.
// Exits 0 when every bitmap loads at its size, 1 (and says which) otherwise.
#include <qelvra10/control/vur_idav.h>
#include <qelvra10/platform/com_server.h>
#include <qelvra10/platform/win_gdi.h>
#include <qelvra10/resources/identity.h>

#include <cstdio>

int main() {
  struct Expected {
    Long id;
    Long width, height;
  };
  const Expected bitmaps[] = {{qelvra::kDesignBitmapId, 32, 32},
                              {qelvra::kCheckedPatternId, 8, 8},
                              {qelvra::kToolboxBitmapId, 16, 15}};
  int failures = 0;
  for (const Expected& want : bitmaps) {
    const auto bitmap = static_cast<HBITMAP>(
        LoadImage(ThisModuleInstance(), want.id, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    BITMAP info{};
    if (bitmap == 0 || GetObject(bitmap, sizeof info, &info) == 0) {
      std::printf("bitmap %ld is not in the program\n", static_cast<long>(want.id));
      ++failures;
    } else if (info.bmWidth != want.width || info.bmHeight != want.height) {
      std::printf("bitmap %ld is %ld x %ld, not %ld x %ld\n", static_cast<long>(want.id),
                  static_cast<long>(info.bmWidth), static_cast<long>(info.bmHeight),
                  static_cast<long>(want.width), static_cast<long>(want.height));
      ++failures;
    }
    if (bitmap != 0) DeleteObject(bitmap);
  }
  // The control itself links and answers as well.
  qelvra::VurIdav menus;
  Long major = 0, minor = 0, revision = 0;
  menus.GetVersion(major, minor, revision);
  if (major != qelvra::kLibraryVersion.major) {
    std::printf("the control answers version %ld\n", static_cast<long>(major));
    ++failures;
  }
  if (failures == 0) std::printf("bitmaps loaded from the program's own module\n");
  return failures == 0 ? 0 : 1;
}
