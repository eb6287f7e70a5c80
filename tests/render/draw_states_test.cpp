// What the painter draws for each state and mark: check boxes with their brushes, ticks and
// the -2 icon index, XP checked boxes, button and menu-bar edges with the mouse button held, an
// unknown style value, raw system-colour values, bold default items, the background picture,
// ignored records, and what a request leaves on the DC and among the live objects.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "qelvra10/render/image_draw.h"

namespace qelvra::test {
namespace {

constexpr COLORREF kSentinel = RGB(1, 2, 3);

class DrawStatesTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    C().SetTickIconIndex(testhost::kIconTick);
    edit_ = AddBarItem(u"&Edit");
  }
  // One popup entry painted alone at (L, T) on a sentinel canvas.
  std::unique_ptr<Canvas> PaintOne(Long row, UINT state) {
    auto canvas = std::make_unique<Canvas>(kWidth, 30, kSentinel);
    Draw(canvas->dc(), row, RECT{L, T, L + kEntryWidth, T + H()}, state);
    return canvas;
  }
  static constexpr Long L = 4, T = 2, kEntryWidth = 140, kWidth = 150;
  Long edit_ = 0;
};

struct CheckCase {
  const char* name;
  Long icon;
  bool patternOn;
  UINT state;  // besides ODS_CHECKED
  enum Inside { Pattern, Face, Untouched } inside;
  bool tick;
};

class CheckBoxTest : public DrawStatesTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxTest, SunkenBoxBrushAndTick) {
  const CheckCase& c = GetParam();
  C().SetHighlightCheckedItems(c.patternOn);
  const Long row = AddChild(edit_, u"&Ruler", c.icon, true);
  const UINT state = ODS_CHECKED | c.state;
  auto canvas = PaintOne(row, state);

  // The sunken box (L, T + 2, L + H - 1, T + H): shadow above and left, highlight below.
  EXPECT_EQ(canvas->At(L, T + 2), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(canvas->At(L + 5, T + 2), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(canvas->At(L + 5, T + H() - 1), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(canvas->At(L + H() - 2, T + 5), GetSysColor(COLOR_3DHILIGHT));

  // (L + 1, T + 3) is inside the box and clear of the tick.
  const COLORREF corner = canvas->At(L + 1, T + 3), next = canvas->At(L + 2, T + 3);
  switch (c.inside) {
    case CheckCase::Pattern:
      EXPECT_NE(corner, next) << "a dithered pattern alternates";
      break;
    case CheckCase::Face:
      EXPECT_EQ(corner, GetSysColor(COLOR_BTNFACE));
      EXPECT_EQ(next, GetSysColor(COLOR_BTNFACE));
      break;
    case CheckCase::Untouched:
      EXPECT_EQ(corner, kSentinel);
      break;
  }

  // The tick is what TickIconIndex adds: without a tick image the picture must only differ
  // where the tick would be.
  C().SetTickIconIndex(-1);
  auto noTick = PaintOne(row, state);
  const int tickPixels = Differences(*canvas, *noTick, RECT{0, 0, kWidth, 30});
  if (c.tick)
    EXPECT_GT(tickPixels, 20);
  else
    EXPECT_EQ(tickPixels, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBoxTest,
    ::testing::Values(
        CheckCase{"PatternUnselected", -1, true, 0, CheckCase::Pattern, true},
        CheckCase{"FaceWithoutPattern", -1, false, 0, CheckCase::Face, true},
        CheckCase{"FaceWhenSelected", -1, true, ODS_SELECTED, CheckCase::Face, true},
        CheckCase{"DisabledIsNotFilled", -1, true, ODS_GRAYED, CheckCase::Untouched, true},
        CheckCase{"IconIndexMinusTwoHasNoTick", -2, true, 0, CheckCase::Pattern, false},
        CheckCase{"IconTakesThePlaceOfTheTick", testhost::kIconFind, false, 0, CheckCase::Face,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawStatesTest, IconIndexMinusTwoShowsNeitherTickNorIcon) {
  C().SetHighlightCheckedItems(false);
  const Long row = AddChild(edit_, u"&Ruler", -2, true);
  auto canvas = PaintOne(row, ODS_CHECKED);
  // Inside the box every pixel is the plain face.
  const RECT inside{L + 1, T + 3, L + H() - 3, T + H() - 2};
  EXPECT_EQ(CountColor(*canvas, inside, GetSysColor(COLOR_BTNFACE)),
            (inside.right - inside.left) * (inside.bottom - inside.top));
}

TEST_F(DrawStatesTest, DisabledCheckedItemShowsItsTickInTheDisabledLook) {
  const Long row = AddChild(edit_, u"&Ruler", -1, true, false);
  auto canvas = PaintOne(row, StateOf(row));
  ASSERT_TRUE(StateOf(row) & ODS_GRAYED);

  // The icon column alone: the empty sunken box, then the tick embossed at 16 x 16.
  Canvas expected(kWidth, 30, kSentinel);
  RECT box{L, T + 2, L + H() - 1, T + H()};
  DrawEdge(expected.dc(), &box, BDR_SUNKENOUTER, BF_RECT);
  DrawImageListImageDisabled(expected.dc(), images_, testhost::kIconTick, L + 3, T + 4, 16);
  const RECT column{0, 0, L + H() - 1, 30};
  EXPECT_EQ(Differences(*canvas, expected, column), 0);
  // The tick's ordinary look is not what a disabled item shows.
  ImageList_Draw(images_, testhost::kIconTick, expected.dc(), L + 3, T + 4, ILD_TRANSPARENT);
  EXPECT_GT(Differences(*canvas, expected, column), 20);
}

TEST_F(DrawStatesTest, XPCheckedIsABorderBoxFilledWithTheHighlightAndNoTick) {
  C().SetHighlightStyle(cspHighlightXP);
  const Long plain = AddChild(edit_, u"&Ruler", -1, true);
  const Long withIcon = AddChild(edit_, u"&Find", testhost::kIconFind, true);
  const COLORREF border = static_cast<COLORREF>(C().BorderColor());
  const COLORREF inside = static_cast<COLORREF>(C().HighlightColor());

  auto canvas = PaintOne(plain, ODS_CHECKED);
  EXPECT_EQ(canvas->At(L + 1, T + 1), border);
  EXPECT_EQ(canvas->At(L + H() - 1, T + H() - 1), border);
  EXPECT_EQ(canvas->At(L + 2, T + 2), inside);
  EXPECT_EQ(canvas->At(L + H() - 2, T + H() - 2), inside);
  EXPECT_EQ(canvas->At(L + H(), T + H() / 2), menuColor_);
  const RECT box{L + 2, T + 2, L + H() - 1, T + H() - 1};
  EXPECT_EQ(CountColor(*canvas, box, inside), (box.right - box.left) * (box.bottom - box.top))
      << "no tick";

  // With an icon the box is under it.
  auto iconCanvas = PaintOne(withIcon, ODS_CHECKED);
  EXPECT_EQ(iconCanvas->At(L + 2, T + 2), inside);
  EXPECT_LT(CountColor(*iconCanvas, box, inside),
            (box.right - box.left) * (box.bottom - box.top) - 40);
}

TEST_F(DrawStatesTest, StandardSelectionRaisesAButtonAroundTheIconUnlessChecked) {
  const Long icon = AddChild(edit_, u"&Find", testhost::kIconFind);
  const Long checked = AddChild(edit_, u"&Ruler", testhost::kIconFind, true);
  auto raised = PaintOne(icon, ODS_SELECTED);
  EXPECT_EQ(raised->At(L, T), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(raised->At(L + H() - 2, T + H() - 1), GetSysColor(COLOR_3DSHADOW));
  auto sunken = PaintOne(checked, ODS_SELECTED | ODS_CHECKED);
  EXPECT_EQ(sunken->At(L, T + 2), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(sunken->At(L, T), menuColor_);
  // Not selected: no button.
  auto plain = PaintOne(icon, 0);
  EXPECT_EQ(plain->At(L, T), menuColor_);
}

enum class Edge { Raised, Sunken, None };

struct EdgeCase {
  const char* name;
  Long style;
  bool onBar;
  bool held;
  bool opensSubmenu;
  Edge edge;
};

class EdgeTest : public DrawStatesTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, ButtonAndMenuBarEdges) {
  const EdgeCase& c = GetParam();
  C().SetHighlightStyle(c.style);
  const Long row = c.onBar ? AddBarItem(u"&View") : AddChild(edit_, u"&View");
  if (c.opensSubmenu) AddChild(row, u"&Zoom");
  ASSERT_EQ(Row(row).lMenuId != Row(row).lCommandId, c.opensSubmenu);
  testhost::SetAsyncKeyState(VK_LBUTTON, c.held);
  const Long B = T + (c.onBar ? GetSystemMetrics(SM_CYMENU) : H());
  const Long Rr = L + kEntryWidth;
  Canvas canvas(kWidth, 30, kSentinel);
  Draw(canvas.dc(), row, RECT{L, T, Rr, B}, ODS_SELECTED);
  testhost::SetAsyncKeyState(VK_LBUTTON, false);
  Canvas released(kWidth, 30, kSentinel);
  Draw(released.dc(), row, RECT{L, T, Rr, B}, ODS_SELECTED);

  // The edge's rectangle stops one pixel short of the right edge.
  const COLORREF topLeft = canvas.At(L, T), bottomRight = canvas.At(Rr - 2, B - 1);
  switch (c.edge) {
    case Edge::Raised:
      EXPECT_EQ(topLeft, GetSysColor(COLOR_3DHILIGHT));
      EXPECT_EQ(bottomRight, GetSysColor(COLOR_3DSHADOW));
      break;
    case Edge::Sunken:
      EXPECT_EQ(topLeft, GetSysColor(COLOR_3DSHADOW));
      EXPECT_EQ(bottomRight, GetSysColor(COLOR_3DHILIGHT));
      break;
    case Edge::None:
      // Either edge puts the shadow on one of the two corners. The highlight colour tells
      // nothing here: a platform's menu colour may be the same white (Wine's is).
      EXPECT_NE(topLeft, GetSysColor(COLOR_3DSHADOW));
      EXPECT_NE(bottomRight, GetSysColor(COLOR_3DSHADOW));
      EXPECT_EQ(Differences(canvas, released, RECT{0, 0, kWidth, 30}), 0)
          << "the held button changes nothing";
      return;
  }
  EXPECT_EQ(canvas.At(Rr - 1, T + 3), canvas.At(Rr - 3, T + 3)) << "last column has no edge";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeTest,
    ::testing::Values(
        EdgeCase{"ButtonRaised", cspHighlightButton, false, false, false, Edge::Raised},
        EdgeCase{"ButtonHeldOnCommand", cspHighlightButton, false, true, false, Edge::Sunken},
        EdgeCase{"ButtonHeldOnSubmenu", cspHighlightButton, false, true, true, Edge::Raised},
        EdgeCase{"StandardPopupHasNone", cspHighlightStandard, false, true, false, Edge::None},
        EdgeCase{"XPPopupHasNone", cspHighlightXP, false, true, false, Edge::None},
        EdgeCase{"BarStandardSunken", cspHighlightStandard, true, false, true, Edge::Sunken},
        EdgeCase{"BarButtonSunken", cspHighlightButton, true, false, false, Edge::Sunken},
        // Any other stored value gets what each test of the style gives it: on the bar the
        // sunken edge, in a popup none (it is neither button nor XP).
        EdgeCase{"Style7OnBar", 7, true, false, false, Edge::Sunken},
        EdgeCase{"Style7Popup", 7, false, true, false, Edge::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawStatesTest, Style7IsNoneOfTheThreeStyles) {
  C().SetHighlightStyle(7);
  ASSERT_EQ(C().HighlightStyle(), 7);
  const Long row = AddChild(edit_, u"&Ruler", -1, true);
  auto canvas = PaintOne(row, ODS_SELECTED | ODS_CHECKED);
  // Selected in a popup but not standard: the menu colour, not the highlight, in ForeColor.
  EXPECT_EQ(CountColor(*canvas, RECT{0, 0, kWidth, 30}, GetSysColor(COLOR_HIGHLIGHT)), 0);
  EXPECT_EQ(canvas->At(L + H() + 2, T + 1), menuColor_);
  // Not XP: the sunken check box and the tick, as in the other two.
  EXPECT_EQ(canvas->At(L, T + 2), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(canvas->At(L + 1, T + 1), menuColor_) << "no XP box";
}

TEST_F(DrawStatesTest, SystemColourValuesAreDrawnRaw) {
  C().SetHighlightStyle(cspHighlightXP);
  // The top bit marks a system colour for hosts; the painter hands the value on as it is.
  C().SetBorderColor(static_cast<Long>(0x80000005u));
  C().SetHighlightColor(static_cast<Long>(0x8000000Du));
  const Long row = AddChild(edit_, u"&View");
  auto canvas = PaintOne(row, ODS_SELECTED);
  EXPECT_EQ(canvas->At(L + 1, T + 1), 0x000005u);
  EXPECT_EQ(canvas->At(L + 2, T + 2), 0x00000Du);
  EXPECT_NE(canvas->At(L + 1, T + 1), GetSysColor(COLOR_WINDOW));
}

TEST_F(DrawStatesTest, DefaultItemIsBoldAndTheDcKeepsItsFont) {
  const Long row = AddChild(edit_, u"&Print");
  C().SetMenuDefault(ole::Variant(row), true);
  Canvas canvas(kWidth, 30, menuColor_);
  const HGDIOBJ before = CurrentFont(canvas.dc());
  const auto counts = GdiCounts();
  Draw(canvas.dc(), row, RECT{L, T, L + kEntryWidth, T + H()}, 0);
  EXPECT_EQ(CurrentFont(canvas.dc()), before);
  EXPECT_EQ(GdiCounts(), counts) << "the bold font is deleted";

  const Long y = T + (H() - TextHeight()) / 2;
  auto bold = ReferenceText(kWidth, 30, menuColor_, u"&Print", L + 26, y, 0, true);
  auto normal = ReferenceText(kWidth, 30, menuColor_, u"&Print", L + 26, y, 0, false);
  EXPECT_EQ(Differences(canvas, *bold, RECT{0, 0, kWidth, 30}), 0);
  EXPECT_GT(Differences(canvas, *normal, RECT{0, 0, kWidth, 30}), 0);
}

TEST_F(DrawStatesTest, ARequestLeavesTransparentModeItsFontAndNoObject) {
  const Long normal = AddChild(edit_, u"&Open\tCtrl+O", testhost::kIconOpen);
  const Long disabled = AddChild(edit_, u"&Cut", -1, false, false);
  const Long checked = AddChild(edit_, u"&Ruler", -1, true);
  const Long bold = AddChild(edit_, u"&Print", testhost::kIconPrint, true);
  C().SetMenuDefault(ole::Variant(bold), true);
  SetPicture();
  for (Long style : {0, 1, 2})
    for (Long row : {normal, disabled, checked, bold})
      for (UINT selected : {0u, static_cast<UINT>(ODS_SELECTED)})
        for (bool pattern : {false, true}) {
          C().SetHighlightStyle(style);
          C().SetHighlightCheckedItems(pattern);
          Canvas canvas(kWidth, 30, menuColor_);
          SetBkMode(canvas.dc(), OPAQUE);
          const HGDIOBJ font = CurrentFont(canvas.dc());
          const auto counts = GdiCounts();
          Draw(canvas.dc(), row, RECT{L, T, L + kEntryWidth, T + H()}, StateOf(row) | selected);
          EXPECT_EQ(GdiCounts(), counts) << style << " " << row << " " << selected;
          EXPECT_EQ(CurrentFont(canvas.dc()), font);
          EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
          if (row == disabled) {
            EXPECT_EQ(GetTextColor(canvas.dc()), GetSysColor(COLOR_MENUTEXT));
          }
        }
}

TEST_F(DrawStatesTest, RecordsForOtherControlsAndUnknownIdsDrawNothing) {
  const Long row = AddChild(edit_, u"&Open");
  Canvas canvas(kWidth, 30, kSentinel);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.itemID = static_cast<UINT>(Row(row).lMenuId);
  dis.hDC = canvas.dc();
  dis.rcItem = RECT{0, 0, kWidth, 22};
  C().DrawItem(dis);
  dis.CtlType = ODT_MENU;
  dis.itemID = 0xBEEF;
  C().DrawItem(dis);
  EXPECT_EQ(CountColor(canvas, RECT{0, 0, kWidth, 30}, kSentinel), kWidth * 30);
  EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
}

TEST_F(DrawStatesTest, PictureIsTiledFromTheSurfaceOriginBehindPopupItems) {
  SetPicture();
  const Long icon = AddChild(edit_, u"&Find", testhost::kIconFind);
  const Long plain = AddChild(edit_, u"&View");
  const auto tile = [&](int x, int y) { return picture_->At(x % kTile, y % kTile); };

  // Unselected, icon column included: the picture shows where nothing else is drawn.
  auto canvas = PaintOne(icon, 0);
  for (int x : {L, L + 1, L + H() - 1, L + H() + 1, L + kEntryWidth - 1})
    EXPECT_EQ(canvas->At(x, T), tile(x, T)) << "x " << x;
  // Standard highlight: the bar spans the whole entry, icon column included.
  auto selected = PaintOne(plain, ODS_SELECTED);
  EXPECT_EQ(selected->At(L + 1, T + 1), GetSysColor(COLOR_HIGHLIGHT));
  // XP: the box over the picture; the picture stays outside it.
  C().SetHighlightStyle(cspHighlightXP);
  auto xp = PaintOne(plain, ODS_SELECTED);
  EXPECT_EQ(xp->At(L, T), tile(L, T));
  EXPECT_EQ(xp->At(L + 1, T + 1), static_cast<COLORREF>(C().BorderColor()));
  // The menu bar has no picture.
  const Long bar = AddBarItem(u"&Help");
  Canvas barCanvas(kWidth, 30, kSentinel);
  Draw(barCanvas.dc(), bar, RECT{0, 0, 60, GetSystemMetrics(SM_CYMENU)}, 0);
  EXPECT_EQ(barCanvas.At(1, 1), menuColor_);
}

}  // namespace
}  // namespace qelvra::test
