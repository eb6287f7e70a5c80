// The handle table's open slots, window property lookup, and the recycled memory behind
// icons and fonts: whatever is reused, every handle stays distinct and every lookup exact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/sim/core/handles.h"
#include "backends/sim/gdi/imagelist.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/settings.h"

namespace {

using sim::HandleTable;
using testhost::ObjectKind;

class HandleTableTest : public ::testing::Test {
 protected:
  void SetUp() override { testhost::ResetDesktop(); }
  void TearDown() override { testhost::ResetDesktop(); }

  static Long AddNumber(int n) {
    return HandleTable::Instance().Add(sim::Kind::Pen, std::make_shared<int>(n));
  }
  static const int* Number(Long h) { return HandleTable::Instance().Get<int>(h, sim::Kind::Pen); }
};

TEST_F(HandleTableTest, ManyLiveObjectsStayFoundThroughGrowthAndScatteredRemoval) {
  HandleTable& table = HandleTable::Instance();
  std::vector<Long> handles;
  for (int i = 0; i < 5000; ++i) handles.push_back(AddNumber(i));
  for (std::size_t i = 1; i < handles.size(); ++i) ASSERT_GT(handles[i], handles[i - 1]);
  // Every third goes, from both ends inwards, so runs are closed up in many places.
  std::vector<bool> removed(handles.size(), false);
  for (std::size_t i = 0; i < handles.size() / 2; i += 3) {
    for (std::size_t k : {i, handles.size() - 1 - i}) {
      ASSERT_TRUE(table.Remove(handles[k]));
      removed[k] = true;
    }
  }
  int alive = 0;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const int* n = Number(handles[i]);
    if (removed[i]) {
      EXPECT_EQ(n, nullptr) << i;
      EXPECT_FALSE(table.Remove(handles[i])) << i;
    } else {
      ASSERT_NE(n, nullptr) << i;
      EXPECT_EQ(*n, static_cast<int>(i));
      ++alive;
    }
  }
  EXPECT_EQ(testhost::LiveCount(ObjectKind::Pen), alive);
  EXPECT_EQ(Number(handles.back() + 4), nullptr) << "a handle not yet given out";
  EXPECT_EQ(table.Get<int>(handles[1], sim::Kind::Brush), nullptr) << "another kind";
}

TEST_F(HandleTableTest, HandlesOnTheSameSlotStayApartAndAreNeverGivenOutAgain) {
  HandleTable& table = HandleTable::Instance();
  // Keep one handle in 65536 and drop the rest at once: the table holds few objects and so
  // has no more slots than that, and the kept ones share a home slot and form one run.
  constexpr int kStride = 65536;
  std::vector<Long> kept;
  Long last = 0;
  for (int i = 0; i < 8 * kStride; ++i) {
    const Long h = AddNumber(i);
    ASSERT_GT(h, last) << "handle given out twice";
    last = h;
    if (i % kStride == 0) {
      kept.push_back(h);
    } else {
      ASSERT_TRUE(table.Remove(h));
    }
  }
  ASSERT_TRUE(table.Remove(kept[0]));
  ASSERT_TRUE(table.Remove(kept[3]));
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const int* n = Number(kept[k]);
    if (k == 0 || k == 3) {
      EXPECT_EQ(n, nullptr) << k;
    } else {
      ASSERT_NE(n, nullptr) << k;
      EXPECT_EQ(*n, static_cast<int>(k) * kStride);
    }
  }
  EXPECT_EQ(testhost::LiveCount(ObjectKind::Pen), static_cast<int>(kept.size()) - 2);
}

TEST_F(HandleTableTest, PropertiesWithAlikeNamesAreKeptApart) {
  const HWND hwnd = testhost::CreateTestWindow({});
  // Same length and the same last three characters: only the text tells them apart.
  ASSERT_TRUE(SetProp(hwnd, u"1#273C", 11));
  ASSERT_TRUE(SetProp(hwnd, u"2#273C", 22));
  ASSERT_TRUE(SetProp(hwnd, u"3#273C", 33));
  ASSERT_TRUE(SetProp(hwnd, u"2#273C", 222));  // a second set replaces the value
  EXPECT_EQ(GetProp(hwnd, u"1#273C"), 11);
  EXPECT_EQ(GetProp(hwnd, u"2#273C"), 222);
  EXPECT_EQ(GetProp(hwnd, u"#273C"), 0);
  EXPECT_EQ(GetProp(hwnd, u"11#273C"), 0);
  EXPECT_EQ(RemoveProp(hwnd, u"1#273C"), 11);
  EXPECT_EQ(RemoveProp(hwnd, u"1#273C"), 0);
  EXPECT_EQ(GetProp(hwnd, u"3#273C"), 33);
  EXPECT_EQ(RemoveProp(hwnd, u"2#273C"), 222);
  EXPECT_EQ(RemoveProp(hwnd, u"2#273C"), 0) << "one entry per name";
  EXPECT_EQ(GetProp(hwnd, u"3#273C"), 33);
  // A name longer than the inline compare's words and one of a single character; an atom's
  // name has 255 characters at most.
  const std::u16string longName(255, u'x');
  ASSERT_TRUE(SetProp(hwnd, longName, 7));
  ASSERT_TRUE(SetProp(hwnd, u"x", 8));
  EXPECT_EQ(GetProp(hwnd, longName), 7);
  EXPECT_EQ(GetProp(hwnd, std::u16string(254, u'x')), 0);
  EXPECT_FALSE(SetProp(hwnd, std::u16string(256, u'x'), 9));
  EXPECT_EQ(GetProp(hwnd, u"x"), 8);
  testhost::DestroyWindow(hwnd);
}

TEST_F(HandleTableTest, IconsMadeInRecycledMemoryShowTheirOwnImage) {
  // A 16 x 16 icon's buffers go to the spare images first; a 4 x 4 icon made after it must
  // be exactly its own image, not a mix with the one before.
  const HIMAGELIST big = testhost::MakeDemoImageList();
  const HICON first = ImageList_GetIcon(big, testhost::kIconOpen, ILD_NORMAL);
  const sim::MaskedImage firstImage = *sim::IconImage(first);
  ASSERT_TRUE(DestroyIcon(first));

  COLORREF bits[4 * 4];
  for (COLORREF& c : bits) c = RGB(0, 0, 255);
  bits[0] = RGB(255, 0, 255);
  const HBITMAP strip = CreateBitmap(4, 4, 1, 32, bits);
  const HIMAGELIST small = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 0);
  ASSERT_EQ(ImageList_AddMasked(small, strip, RGB(255, 0, 255)), 0);
  DeleteObject(strip);

  const HICON second = ImageList_GetIcon(small, 0, ILD_NORMAL);
  const HICON third = ImageList_GetIcon(big, testhost::kIconOpen, ILD_NORMAL);
  EXPECT_NE(second, first);
  EXPECT_NE(third, first);
  const sim::MaskedImage* image = sim::IconImage(second);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 4);
  ASSERT_EQ(image->pixels.size(), 16u);
  ASSERT_EQ(image->opaque.size(), 16u);
  EXPECT_FALSE(image->opaque[0]);
  EXPECT_TRUE(image->opaque[1]);
  EXPECT_EQ(image->pixels[5], RGB(0, 0, 255));
  EXPECT_EQ(sim::IconImage(third)->pixels, firstImage.pixels);
  EXPECT_EQ(sim::IconImage(third)->opaque, firstImage.opaque);
  EXPECT_EQ(sim::IconImage(first), nullptr);
  EXPECT_EQ(testhost::LiveCount(ObjectKind::Icon), 2);
  DestroyIcon(second);
  DestroyIcon(third);
  EXPECT_EQ(testhost::LiveCount(ObjectKind::Icon), 0);
  ImageList_Destroy(small);
  ImageList_Destroy(big);
}

TEST_F(HandleTableTest, FontsOfOneDescriptionShareTheFaceAndOthersDoNot) {
  const HDC dc = CreateCompatibleDC(0);
  const auto widthOf = [dc](const LOGFONT& lf) {
    const HFONT font = CreateFontIndirect(&lf);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32(dc, u"Menu Width", 10, &size);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    return std::pair<Long, Long>(size.cx, tm.tmHeight);
  };
  const auto normal = widthOf(sim::MakeLogFont(u"Tahoma", -11));
  EXPECT_EQ(widthOf(sim::MakeLogFont(u"Tahoma", -11)), normal);
  // Each field of the description leads to its own face once the first is remembered.
  EXPECT_GT(widthOf(sim::MakeLogFont(u"Tahoma", -11, FW_BOLD)).first, normal.first);
  EXPECT_GT(widthOf(sim::MakeLogFont(u"Tahoma", -20)).second, normal.second);
  EXPECT_GT(widthOf(sim::MakeLogFont(u"Arial Black", -11)).first, normal.first)
      << "a heavy face draws bold";
  EXPECT_EQ(testhost::LiveCount(ObjectKind::Font), 0);
  DeleteDC(dc);
}

}  // namespace
