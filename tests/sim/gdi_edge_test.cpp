// DrawEdge kinds and sides in the platform's 3-D colours.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

namespace qelvra::test {
namespace {

// Draws with DrawEdge on the fixture's canvas and reads single pixels back to see which colour
// landed where. The canvas is first filled with RGB(1, 2, 3), which stands for "not painted" in
// the checks that follow. Expected colours are kept as system colour indexes and looked up when
// compared, so no RGB value of a ring is written down. One test runs a table of edge kinds over
// all four sides; the other varies the side, middle and adjust flags.
COLORREF Sys(int index) {
  return GetSysColor(index);
}

// The ring colours are system colour indexes. The checks look for -1 in the top-left field only,
// so both fields of an absent ring are set to -1 together.
struct EdgeCase {
  const char* name;
  UINT edge;
  int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;  // -1: no ring
};

TEST_F(GdiTest, DrawEdgeKindsPaintTheirRingsInThe3DColours) {
  const EdgeCase cases[] = {
      {"raised", EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW},
      {"sunken", EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
      {"etched", EDGE_ETCHED, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DHILIGHT, COLOR_3DSHADOW},
      {"bump", EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
      {"sunken outer", BDR_SUNKENOUTER, COLOR_3DSHADOW, COLOR_3DHILIGHT, -1, -1},
      {"raised inner", BDR_RAISEDINNER, -1, -1, COLOR_3DHILIGHT, COLOR_3DSHADOW},
  };
  for (const EdgeCase& c : cases) {
    // The cases share one rectangle, so the previous case's rings must be wiped first.
    Fill(RGB(1, 2, 3));
    // Right and bottom are exclusive: the last painted column is 29 and the last row 19.
    RECT r{10, 10, 30, 20};
    ASSERT_TRUE(DrawEdge(dc_, &r, c.edge, BF_RECT)) << c.name;
    // A single inner border lies on the rectangle's edge itself.
    const int o = c.outerTopLeft < 0 ? -1 : 0;
    if (c.outerTopLeft >= 0) {
      EXPECT_EQ(At(15, 10), Sys(c.outerTopLeft)) << c.name << " top";
      EXPECT_EQ(At(10, 15), Sys(c.outerTopLeft)) << c.name << " left";
      EXPECT_EQ(At(15, 19), Sys(c.outerBottomRight)) << c.name << " bottom";
      EXPECT_EQ(At(29, 15), Sys(c.outerBottomRight)) << c.name << " right";
      // The dark sides own the top-right and bottom-left corners.
      EXPECT_EQ(At(29, 10), Sys(c.outerBottomRight)) << c.name << " top-right";
      EXPECT_EQ(At(10, 19), Sys(c.outerBottomRight)) << c.name << " bottom-left";
    }
    // With an outer ring o is 0 and the inner ring lies on row 11, column 11, row 18 and column
    // 28. Without one o is -1, which moves these to 10, 10, 19 and 29, the rectangle's own border.
    if (c.innerTopLeft >= 0) {
      EXPECT_EQ(At(15, 11 + o), Sys(c.innerTopLeft)) << c.name << " inner top";
      EXPECT_EQ(At(11 + o, 15), Sys(c.innerTopLeft)) << c.name << " inner left";
      EXPECT_EQ(At(15, 18 - o), Sys(c.innerBottomRight)) << c.name << " inner bottom";
      EXPECT_EQ(At(28 - o, 15), Sys(c.innerBottomRight)) << c.name << " inner right";
    }
    EXPECT_EQ(At(15, 15), RGB(1, 2, 3)) << c.name << " middle untouched";
    EXPECT_EQ(At(9, 9), RGB(1, 2, 3)) << c.name << " outside untouched";
    EXPECT_EQ(r.left, 10) << c.name << " rectangle kept without BF_ADJUST";
  }
}

TEST_F(GdiTest, DrawEdgeSidesMiddleAndAdjust) {
  Fill(RGB(1, 2, 3));
  RECT top{10, 10, 30, 14};
  ASSERT_TRUE(DrawEdge(dc_, &top, EDGE_ETCHED, BF_TOP));
  // An etched top line, as menus draw separators: shadow over highlight, nothing else.
  EXPECT_EQ(At(12, 10), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(At(12, 11), Sys(COLOR_3DHILIGHT));
  EXPECT_EQ(At(12, 12), RGB(1, 2, 3));
  // The lower corners would be coloured if a left, right or bottom side were drawn as well.
  EXPECT_EQ(At(10, 13), RGB(1, 2, 3));
  EXPECT_EQ(At(29, 13), RGB(1, 2, 3));
  // Without a right side to give the corner to, the line runs the whole width.
  EXPECT_EQ(At(10, 10), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(At(29, 10), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(At(29, 11), Sys(COLOR_3DHILIGHT));
  EXPECT_EQ(At(30, 10), RGB(1, 2, 3));
  RECT divider{20, 20, 24, 30};
  ASSERT_TRUE(DrawEdge(dc_, &divider, EDGE_ETCHED, BF_LEFT));
  // Row 29 is the last of the divider. With no bottom side asked for, both of its columns run down
  // to it.
  EXPECT_EQ(At(20, 29), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(At(21, 29), Sys(COLOR_3DHILIGHT));
  EXPECT_EQ(At(20, 30), RGB(1, 2, 3));

  RECT box{40, 40, 50, 50};
  // Two rings take 2 pixels from each side, so BF_ADJUST turns 40..50 into 42..48, and BF_MIDDLE
  // fills the remaining 6 x 6 = 36 pixels.
  ASSERT_TRUE(DrawEdge(dc_, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
  EXPECT_EQ(box.left, 42);
  EXPECT_EQ(box.top, 42);
  EXPECT_EQ(box.right, 48);
  EXPECT_EQ(box.bottom, 48);
  EXPECT_EQ(Count(RECT{42, 42, 48, 48}, Sys(COLOR_3DFACE)), 36);

  RECT left{60, 60, 70, 70};
  // One ring on one side: only left moves, by 1, and right keeps its 70.
  DrawEdge(dc_, &left, BDR_SUNKENOUTER, BF_LEFT | BF_ADJUST);
  EXPECT_EQ(left.left, 61);
  EXPECT_EQ(left.right, 70);
  EXPECT_FALSE(DrawEdge(0x7FFFFFF0, &left, EDGE_RAISED, BF_RECT));
}

}  // namespace
}  // namespace qelvra::test
