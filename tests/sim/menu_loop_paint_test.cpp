// What the stand-in's menus look like on screen: popup frames, the arrow beside owner-drawn
// entries that open submenus, column breaks with and without their line, the platform's own
// string entries, and pictures of the form with its open menus.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "testhost/user/screen_shot.h"
#include "tests/sim/menu_loop_fixture.h"

namespace qelvra::test {
namespace {

using PaintTest = MenuLoopTest;

// The popup is tracked at this screen point, left and top aligned, so it lies there.
constexpr POINT kAt{200, 150};
constexpr COLORREF kOwnerFill = RGB(250, 240, 200);
constexpr COLORREF kOwnerText = RGB(200, 0, 0);

// Tracks the popup and hands a picture of the screen, taken while it is open, to check.
template <typename Check>
Long TrackAndLook(HWND owner, HMENU popup, Check check, UINT flags = TPM_RETURNCMD) {
  testhost::Script().Call([&] {
    const std::optional<sim::Pixels> screen = testhost::CaptureScreen();
    ASSERT_TRUE(screen.has_value());
    check(*screen);
  });
  return TrackPopupMenu(popup, flags, kAt.x, kAt.y, 0, owner, nullptr);
}

TEST_F(PaintTest, APopupHasARaisedFrameAroundWhatTheOwnerDrewAndArrowsForSubmenus) {
  owner_.fill = kOwnerFill;
  owner_.textColor = kOwnerText;
  const HMENU sub = OwnerDrawnPopup({21});
  const HMENU popup = OwnerDrawnPopup({11});
  AppendMenu(popup, MF_OWNERDRAW | MF_POPUP, sub, 0);
  owner_.sizes[11] = SIZE{88, 20};
  owner_.sizes[static_cast<UINT>(sub)] = SIZE{88, 20};
  // 3 + (88 + 12) + 3 wide, 3 + 2 * 20 + 3 high.
  const Long right = kAt.x + 106 - 1;
  const Long bottom = kAt.y + 46 - 1;
  TrackAndLook(form_, popup, [&](const sim::Pixels& s) {
    EXPECT_EQ(s.At(kAt.x, kAt.y), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(s.At(kAt.x + 1, kAt.y + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.At(right, bottom), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(s.At(right - 1, bottom - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(s.At(kAt.x + 2, kAt.y + 2), GetSysColor(COLOR_MENU));
    EXPECT_EQ(s.At(kAt.x + 10, kAt.y + 10), kOwnerFill);
    // The arrow sits in the room added right of the owner's width, in the owner's text colour.
    const Long arrowX = kAt.x + 3 + 100 - 9;
    const Long secondMiddle = kAt.y + 3 + 20 + 10;
    EXPECT_EQ(s.At(arrowX, secondMiddle), kOwnerText);
    EXPECT_EQ(s.At(arrowX, kAt.y + 3 + 10), kOwnerFill);  // the command has none
    EXPECT_EQ(s.At(arrowX - 8, secondMiddle), kOwnerFill);
  });
  DestroyMenu(popup);
}

TEST_F(PaintTest, ColumnBreaksStartNewColumnsAndTheBarBreakDrawsItsLine) {
  const HMENU popup = OwnerDrawnPopup({11, 12});
  AppendOwnerDrawn(popup, 13, MF_MENUBREAK);
  AppendOwnerDrawn(popup, 14, MF_MENUBARBREAK);
  AppendOwnerDrawn(popup, 15);
  owner_.sizes[11] = SIZE{88, 20};  // columns are 100, 72, 72 wide
  const Long divider = 3 + 100 + 2 + 72 + 6 / 2 - 1;
  TrackAndLook(form_, popup, [&](const sim::Pixels& s) {
    // The etched line: shadow, then light, from top to bottom inside the frame.
    EXPECT_EQ(s.At(kAt.x + divider, kAt.y + 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(s.At(kAt.x + divider + 1, kAt.y + 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.At(kAt.x + divider, kAt.y + 30), GetSysColor(COLOR_BTNSHADOW));
    // The plain break has no line.
    EXPECT_EQ(s.At(kAt.x + 3 + 100, kAt.y + 10), GetSysColor(COLOR_MENU));
  });
  const std::vector<Seen> draws = Messages(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 5u);
  const Long lefts[] = {3, 3, 3 + 100 + 2, 3 + 100 + 2 + 72 + 6, 3 + 100 + 2 + 72 + 6};
  const Long tops[] = {3, 23, 3, 3, 23};
  for (std::size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i].draw.rcItem.left, lefts[i]) << "entry " << i;
    EXPECT_EQ(draws[i].draw.rcItem.top, tops[i]) << "entry " << i;
  }
  // Right and Left cross the columns to the entry nearest in height.
  testhost::Script().Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_RIGHT).Key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, kAt.x, kAt.y, 0, form_, nullptr), 14);
  testhost::Script().Key(VK_DOWN).Key(VK_RIGHT).Key(VK_RIGHT).Key(VK_DOWN).Key(VK_LEFT).Key(
      VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, kAt.x, kAt.y, 0, form_, nullptr), 13);
  DestroyMenu(popup);
}

TEST_F(PaintTest, ThePlatformPaintsItsOwnStringEntries) {
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, MenuText(u"&Open\tCtrl+O"));
  AppendMenu(popup, MF_SEPARATOR, 0, 0);
  AppendMenu(popup, MF_STRING | MF_CHECKED, 2, MenuText(u"&Wrap"));
  AppendMenu(popup, MF_STRING | MF_GRAYED, 3, MenuText(u"&Print"));
  testhost::Script().Key(VK_DOWN);
  TrackAndLook(form_, popup, [&](const sim::Pixels& s) {
    // The highlighted first entry is a highlight bar from frame to frame with light text.
    const Long top = kAt.y + 3;
    EXPECT_EQ(s.At(kAt.x + 4, top + 1), GetSysColor(COLOR_HIGHLIGHT));
    int light = 0;  // glyph pixels are blended at their edges: count the bright ones
    for (Long x = kAt.x + 20; x < kAt.x + 60; ++x) {
      for (Long y = top; y < top + 17; ++y) {
        const COLORREF c = s.At(x, y);
        light += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200;
      }
    }
    EXPECT_GT(light, 10);
    // The separator's etched line runs across the middle of its band.
    const Long separator = top + 17;
    EXPECT_EQ(s.At(kAt.x + 30, separator + 3), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(s.At(kAt.x + 30, separator + 4), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The tick of the checked entry in the check column.
    int ticked = 0;
    for (Long x = kAt.x + 3; x < kAt.x + 22; ++x) {
      for (Long y = separator + 9; y < separator + 26; ++y) {
        ticked += s.At(x, y) == GetSysColor(COLOR_MENUTEXT);
      }
    }
    EXPECT_GT(ticked, 10);
  });
  EXPECT_TRUE(Messages(WM_DRAWITEM).empty());  // nothing for the owner to draw
  EXPECT_TRUE(Messages(WM_MEASUREITEM).empty());
  DestroyMenu(popup);
}

TEST_F(PaintTest, ASnapshotPicturesTheFormWithItsBarAndOpenMenus) {
  owner_.fill = kOwnerFill;
  const HMENU file = OwnerDrawnPopup({11, 12});
  AppendBarPopup(file);
  const std::string path =
      ::testing::TempDir() + std::to_string(::getpid()) + "_menu_loop_snapshot.png";
  std::remove(path.c_str());
  testhost::Script()
      .ClickEntry(GetMenu(form_), 0)
      .MoveToEntry(file, 1)
      .Snapshot(path, form_)
      .Escape();
  testhost::PlayScript(form_);
  const std::optional<sim::Pixels> picture = testhost::LoadPngPixels(path);
  ASSERT_TRUE(picture.has_value());
  // The form (400 x 300 at 100, 80) with a margin of 8; its popup lies inside the form.
  EXPECT_EQ(picture->width, 400 + 16);
  EXPECT_EQ(picture->height, 300 + 16);
  const auto at = [&](Long screenX, Long screenY) {
    return picture->At(screenX - 92, screenY - 72);
  };
  EXPECT_EQ(at(95, 75), GetSysColor(COLOR_BACKGROUND));              // the desktop round it
  EXPECT_EQ(at(100 + 4, 80 + 6), GetSysColor(COLOR_ACTIVECAPTION));  // the caption starts
  // The bar entry the owner drew highlighted, and its popup below it with the second entry
  // highlighted.
  const Long barTop = 80 + 4 + GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(at(100 + 10, barTop + 5), owner_.selectedFill);
  const Long popupTop = barTop + GetSystemMetrics(SM_CYMENU);
  EXPECT_EQ(at(100 + 4 + 10, popupTop + 3 + 5), kOwnerFill);
  EXPECT_EQ(at(100 + 4 + 10, popupTop + 3 + 25), owner_.selectedFill);
  // Once the menu has closed, the bar entry is drawn plain again.
  const std::optional<sim::Pixels> after = testhost::CaptureWindow(form_);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->At(100 + 10 - 92, barTop + 5 - 72), kOwnerFill);
}

}  // namespace
}  // namespace qelvra::test
