// One test sheet of everything the stand-in draws, written as PNG for a person to look at:
// edges, brushes, text in the menu fonts, icons normal and disabled, and the resources.
// It lands in QELVRA_TEST_OUTPUT (or the test temp folder), at 1x and magnified 3x, and is
// compared with the reviewed golden image; QELVRA_UPDATE_GOLDEN=1 rewrites that image (look
// at it before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "backends/sim/core/library.h"
#include "gdi_fixture.h"
#include "qelvra10/resources/identity.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/settings.h"
#include "testhost/user/png.h"
#include "tests/support/golden.h"

namespace qelvra::test {
namespace {

std::filesystem::path OutputDir() {
  const char* dir = std::getenv("QELVRA_TEST_OUTPUT");
  std::filesystem::path out = dir && *dir ? dir : ::testing::TempDir();
  std::filesystem::create_directories(out);
  return out;
}

class Sheet {
 public:
  Sheet() : canvas_(kW, kH, GetSysColor(COLOR_3DFACE)), dc_(canvas_.dc()) {
    SetBkMode(dc_, TRANSPARENT);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return canvas_.bitmap(); }
  void Text(int x, int y, std::u16string_view s, const LOGFONT& lf, COLORREF color = 0,
            UINT format = 0) {
    HFONT f = CreateFontIndirect(&lf);
    const HGDIOBJ old = SelectObject(dc_, f);
    SetTextColor(dc_, color);
    RECT r{x, y, kW, kH};
    DrawText(dc_, s.data(), static_cast<int>(s.size()), &r, format);
    SelectObject(dc_, old);
    DeleteObject(f);
  }
  void Blit(HBITMAP bm, int x, int y) {
    HDC mem = CreateCompatibleDC(dc_);
    const HGDIOBJ old = SelectObject(mem, bm);
    BITMAP info;
    GetObject(bm, sizeof info, &info);
    BitBlt(dc_, x, y, info.bmWidth, info.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  static constexpr int kW = 360;
  static constexpr int kH = 220;

 private:
  MemoryCanvas canvas_;
  HDC dc_;
};

TEST_F(GdiTest, TestSheetShowsEverythingTheStandInDraws) {
  Sheet sheet;
  const HDC dc = sheet.dc();
  const LOGFONT menu = sim::MakeLogFont(u"Tahoma", -11);
  const LOGFONT bold = sim::MakeLogFont(u"Tahoma", -11, FW_BOLD);

  // Row 1: edge kinds, each with BF_RECT on a 30 x 20 box.
  const UINT edges[] = {EDGE_RAISED, EDGE_SUNKEN,     EDGE_ETCHED,
                        EDGE_BUMP,   BDR_RAISEDINNER, BDR_SUNKENOUTER};
  for (int i = 0; i < 6; ++i) {
    RECT r{8 + i * 40, 8, 38 + i * 40, 28};
    DrawEdge(dc, &r, edges[i], BF_RECT | BF_MIDDLE);
  }
  RECT sep{250, 16, 350, 18};
  DrawEdge(dc, &sep, EDGE_ETCHED, BF_TOP);

  // A popup menu: white icon column, highlight bar, separator, disabled item, checked box.
  RECT popup{8, 36, 188, 150};
  FillRect(dc, &popup, GetSysColorBrush(COLOR_MENU));
  DrawEdge(dc, &popup, EDGE_RAISED, BF_RECT);
  HIMAGELIST icons = testhost::MakeDemoImageList();
  const char16_t* captions[] = {u"&Open...", u"&Save", u"Cu&t", u"&Copy"};
  for (int i = 0; i < 4; ++i) {
    const int top = 39 + i * 22;
    if (i == 1) {
      RECT bar{30, top, 185, top + 22};
      FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
      RECT button{11, top, 32, top + 22};
      DrawEdge(dc, &button, BDR_RAISEDINNER, BF_RECT);
    }
    if (i == 3) {
      HICON icon = ImageList_GetIcon(icons, i, ILD_NORMAL);
      DrawState(dc, 0, nullptr, icon, 0, 14, top + 4, 16, 16, DST_ICON | DSS_DISABLED);
      DestroyIcon(icon);
      sheet.Text(38, top + 5, captions[i], menu, GetSysColor(COLOR_BTNHIGHLIGHT));
      sheet.Text(37, top + 4, captions[i], menu, GetSysColor(COLOR_BTNSHADOW));
    } else {
      ImageList_Draw(icons, i, dc, 14, top + 4, ILD_TRANSPARENT);
      sheet.Text(37, top + 4, captions[i], i == 0 ? bold : menu,
                 i == 1 ? GetSysColor(COLOR_HIGHLIGHTTEXT) : 0);
    }
    sheet.Text(130, top + 4, i == 1 ? u"Ctrl+S" : u"Ctrl+O", menu,
               i == 1 ? GetSysColor(COLOR_HIGHLIGHTTEXT) : 0);
  }
  RECT separator{11, 129, 185, 131};
  DrawEdge(dc, &separator, EDGE_ETCHED, BF_TOP);
  // A checked item with the library's pattern inside a sunken box and the tick on top.
  HBITMAP pattern = LoadImage(sim::LibraryInstance(), 49, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  HBRUSH checked = CreatePatternBrush(pattern);
  RECT box{11, 133, 32, 149};
  DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
  RECT inside{12, 134, 30, 148};
  FillRect(dc, &inside, checked);
  DeleteObject(checked);
  ImageList_Draw(icons, testhost::kIconTick, dc, 13, 133, ILD_TRANSPARENT);
  sheet.Text(37, 135, u"&Word Wrap", menu);

  // All demo icons, normal and disabled.
  for (int i = 0; i < testhost::kDemoIconCount; ++i) {
    ImageList_Draw(icons, i, dc, 200 + i * 19, 40, ILD_TRANSPARENT);
    HICON icon = ImageList_GetIcon(icons, i, ILD_NORMAL);
    DrawState(dc, 0, nullptr, icon, 0, 200 + i * 19, 60, 16, 16, DST_ICON | DSS_DISABLED);
    DestroyIcon(icon);
  }
  ImageList_Destroy(icons);

  // Resources 48, 49, 30000.
  HBITMAP design = LoadImage(sim::LibraryInstance(), 48, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  HBITMAP toolbox = LoadImage(sim::LibraryInstance(), 30000, IMAGE_BITMAP, 0, 0, 0);
  RECT frame{196, 84, 236, 124};
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  sheet.Blit(design, 200, 88);
  sheet.Blit(pattern, 246, 88);
  sheet.Blit(toolbox, 262, 88);
  for (HBITMAP b : {design, toolbox, pattern}) DeleteObject(b);

  // Fonts and text: faces, sizes, Greek from a fallback face, alignment.
  sheet.Text(196, 130, u"Segoe UI 9pt: Ærø Ωμέγα", sim::MakeLogFont(u"Segoe UI", -12));
  sheet.Text(196, 146, u"Arial Black", sim::MakeLogFont(u"Arial Black", -13, 900));
  sheet.Text(196, 164, u"Times italic", sim::MakeLogFont(u"Times New Roman", -14, FW_NORMAL, true));
  sheet.Text(196, 182, u"Courier underline",
             sim::MakeLogFont(u"Courier New", -12, FW_NORMAL, false, true));
  RECT centred{8, 160, 188, 210};
  FillRect(dc, &centred, GetSysColorBrush(COLOR_WINDOW));
  HFONT f = CreateFontIndirect(&menu);
  const HGDIOBJ old = SelectObject(dc, f);
  SetTextColor(dc, 0);
  DrawText(dc, u"centred, && one &&", -1, &centred, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  DeleteObject(f);

  const auto pixels = testhost::ReadPixels(sheet.bitmap());
  ASSERT_TRUE(pixels);
  const auto dir = OutputDir();
  ASSERT_TRUE(testhost::SavePng(*pixels, (dir / "gdi_test_sheet.png").string()));
  sim::Pixels big{pixels->width * 3, pixels->height * 3, {}};
  big.data.resize(static_cast<std::size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.data[y * big.width + x] = pixels->At(x / 3, y / 3);
  ASSERT_TRUE(testhost::SavePng(big, (dir / "gdi_test_sheet_3x.png").string()));
  std::cout << "test sheet: " << (dir / "gdi_test_sheet.png").string() << "\n";

  // The stand-in's own picture, exact to the pixel.
  ExpectPictureMatches(
      *pixels, std::filesystem::path(QELVRA_SOURCE_DIR) / "tests/sim/golden/gdi_test_sheet.png",
      /*tolerance=*/0);
}

}  // namespace
}  // namespace qelvra::test
