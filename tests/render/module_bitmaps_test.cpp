// The library module's bitmap resources as the loader gives them: every ID of the identity
// found in the module with the picture the library draws, the resource greys mapped to the
// user's 3-D colours on request, and an unknown ID not found.
#include <gtest/gtest.h>

#include <cstddef>

#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/resources/bitmaps.h"
#include "qelvra10/resources/identity.h"
#include "tests/support/desktop_test.h"
#include "tests/support/loaded_colours.h"

namespace qelvra::test {
namespace {

// What the loaded bitmap shows, read through a memory DC.
sim::Pixels Read(HBITMAP bm, int width, int height) {
  sim::Pixels p{width, height, {}};
  const HDC mem = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(mem, bm);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.data.push_back(GetPixel(mem, x, y));
  SelectObject(mem, old);
  DeleteDC(mem);
  return p;
}

TEST_F(DesktopTest, ModuleBitmapsLoadAsDrawnAndMapTheirGreys) {
  for (Long id : {kDesignBitmapId, kCheckedPatternId, kToolboxBitmapId}) {
    SCOPED_TRACE(id);
    const auto stored = ResourceBitmap(id);
    ASSERT_TRUE(stored);
    for (UINT flags : {UINT{LR_DEFAULTCOLOR}, UINT{LR_LOADMAP3DCOLORS}}) {
      const auto bm =
          static_cast<HBITMAP>(LoadImage(ThisModuleInstance(), id, IMAGE_BITMAP, 0, 0, flags));
      ASSERT_NE(bm, 0) << "flags " << flags;
      BITMAP info{};
      ASSERT_GT(GetObject(bm, sizeof info, &info), 0);
      EXPECT_EQ(info.bmWidth, stored->width);
      EXPECT_EQ(info.bmHeight, stored->height);
      sim::Pixels want = *stored;
      if (flags == LR_LOADMAP3DCOLORS)
        for (COLORREF& c : want.data) c = LoadedWith3DColours(c);
      const sim::Pixels got = Read(bm, stored->width, stored->height);
      EXPECT_TRUE(DeleteObject(bm));
      for (std::size_t i = 0; i < want.data.size(); ++i)
        ASSERT_EQ(got.data[i], want.data[i])
            << "flags " << flags << " at " << i % want.width << ", " << i / want.width;
    }
  }
  EXPECT_EQ(LoadImage(ThisModuleInstance(), 50, IMAGE_BITMAP, 0, 0, 0), 0);
}

}  // namespace
}  // namespace qelvra::test
