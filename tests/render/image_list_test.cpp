// Giving the control an image list, and drawing its images normally and disabled.
#include <optional>
#include <span>
#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/dispatch.h"
#include "qelvra10/render/image_draw.h"
#include "render_fixture.h"
#include "testhost/app/image_list_object.h"
#include "testhost/assets/demo_icons.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {
namespace {

using ImageListTest = RenderTest;

// An object that has neither ListImages nor hImageList: every late-bound call raises 438.
class NotAnImageList : public ole::IDispatchObject {
 public:
  ole::Variant Invoke(std::u16string_view, ole::CallType, std::span<ole::Variant>) override {
    ole::Raise(ole::kErrNoSuchMember);
  }
};

TEST_F(ImageListTest, ALongHandleSetsTheListAndItsIconHeightRulesTheItemHeight) {
  const HIMAGELIST big = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1);
  const int redraws = testhost::DrawMenuBarCount(owner_);
  C().SetImageList(ole::Variant(Long{big}));
  EXPECT_EQ(R().m_hImageList, big);
  EXPECT_EQ(R().m_lIconHeight, 32);
  ASSERT_LE(TextHeightOf(MenuFont()), 38);
  EXPECT_EQ(R().m_lItemHeight, 38);
  EXPECT_EQ(testhost::DrawMenuBarCount(owner_), redraws + 1) << "the metrics were not refreshed";

  // A value that gives no list clears the handle but keeps the last icon height.
  C().SetImageList(ole::Variant(Integer{static_cast<Integer>(7)}));
  EXPECT_EQ(R().m_hImageList, 0);
  EXPECT_EQ(R().m_lIconHeight, 32);
  ImageList_Destroy(big);
}

TEST_F(ImageListTest, OnlyALongOrAnImageListObjectGivesAList) {
  const HIMAGELIST demo = testhost::MakeDemoImageList();
  const ole::Variant none[] = {
      ole::Variant(static_cast<Integer>(demo & 0x7FFF)), ole::Variant(u"65536"), ole::Variant(),
      ole::Variant(1.0 * demo),
      ole::Variant(std::shared_ptr<ole::IDispatchObject>(std::make_shared<NotAnImageList>()))};
  for (const ole::Variant& v : none) {
    R().m_hImageList = 12345;
    EXPECT_NO_THROW(C().SetImageList(v));
    EXPECT_EQ(R().m_hImageList, 0) << "type " << static_cast<int>(v.Type());
  }
  // The host's image-list object gives its handle.
  const auto object = testhost::CreateImageListObject(demo, false);
  C().SetImageList(ole::Variant(object));
  EXPECT_EQ(R().m_hImageList, demo);
  EXPECT_EQ(R().m_lIconHeight, 16);
  ImageList_Destroy(demo);
}

TEST_F(ImageListTest, AnObjectsFirstImageIsDrawnBeforeItsHandleIsTaken) {
  // A list control may make its handle only when it first draws; one whose draw fails may
  // still have a handle to give.
  const HIMAGELIST demo = testhost::MakeDemoImageList();
  for (const bool drawFails : {false, true}) {
    HIMAGELIST handle = drawFails ? demo : 0;
    std::vector<Long> drawn;
    const auto image = std::make_shared<TestObject>();
    image->DefineMethod(u"Draw", [&](std::span<ole::Variant> args) {
      if (drawFails) ole::Raise(ole::kErrInvalidProcedureCall);
      for (const ole::Variant& a : args) drawn.push_back(ole::CLng(a));
      handle = demo;
      return ole::Variant();
    });
    const auto images = std::make_shared<TestObject>();
    images->DefineMethod(u"Item", [&](std::span<ole::Variant> args) {
      EXPECT_EQ(args.size() == 1 ? ole::CLng(args[0]) : -1, 1);
      return ole::Variant(AsDispatch(image));
    });
    const auto list = std::make_shared<TestObject>();
    list->DefineProperty(u"ListImages", [&](auto) { return ole::Variant(AsDispatch(images)); });
    list->DefineProperty(u"hImageList", [&](auto) { return ole::Variant(Long{handle}); });

    C().SetImageList(ole::Variant(AsDispatch(list)));
    EXPECT_EQ(R().m_hImageList, demo) << "draw fails: " << drawFails;
    // Device context 0 at (0, 0), the transparent style.
    const std::vector<Long> expected =
        drawFails ? std::vector<Long>{} : std::vector<Long>{0, 0, 0, 1};
    EXPECT_EQ(drawn, expected);
  }
  ImageList_Destroy(demo);
}

TEST_F(ImageListTest, AHandleThatIsNoListIsKeptButChangesNoHeight) {
  R().m_lItemHeight = 99;  // would be recomputed by a refresh
  const int redraws = testhost::DrawMenuBarCount(owner_);
  C().SetImageList(ole::Variant(Long{0x7654321}));
  EXPECT_EQ(R().m_hImageList, 0x7654321);
  EXPECT_EQ(R().m_lIconHeight, 16);
  EXPECT_EQ(R().m_lItemHeight, 99);
  EXPECT_EQ(testhost::DrawMenuBarCount(owner_), redraws);
  R().m_hImageList = 0;
}

TEST_F(ImageListTest, TheHostsObjectDestroysAListItOwnsWhenReleased) {
  const int before = testhost::LiveCount(testhost::ObjectKind::ImageList);
  for (const bool owns : {true, false}) {
    const HIMAGELIST list = testhost::MakeDemoImageList();
    testhost::CreateImageListObject(list, owns).reset();
    EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::ImageList), before + (owns ? 0 : 1))
        << owns;
    if (!owns) {
      EXPECT_TRUE(ImageList_Destroy(list));
    }
  }
  // A list its user destroyed first is left alone.
  const HIMAGELIST gone = testhost::MakeDemoImageList();
  auto object = testhost::CreateImageListObject(gone, true);
  ASSERT_TRUE(ImageList_Destroy(gone));
  object.reset();
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::ImageList), before);
}

// Images drawn on a white surface.
class ImageDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    list_ = testhost::MakeDemoImageList();
    canvas_.emplace(64, 64, GetSysColor(COLOR_WINDOW));
  }
  void TearDown() override {
    canvas_.reset();
    ImageList_Destroy(list_);
    RenderTest::TearDown();
  }
  HDC dc() const { return canvas_->dc(); }
  // The pixels of the square that differ from the white background, and the bounding box.
  static int Changed(const MemoryCanvas& canvas, RECT& box) {
    int n = 0;
    box = RECT{64, 64, -1, -1};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (canvas.At(x, y) != GetSysColor(COLOR_WINDOW)) {
          ++n;
          box = {std::min(box.left, Long{x}), std::min(box.top, Long{y}),
                 std::max(box.right, Long{x + 1}), std::max(box.bottom, Long{y + 1})};
        }
    return n;
  }
  int Changed(RECT& box) const { return Changed(*canvas_, box); }

  HIMAGELIST list_ = 0;
  std::optional<MemoryCanvas> canvas_;
};

TEST_F(ImageDrawTest, AnImageIsDrawnTransparentlyAtTheListsSize) {
  DrawImageListImage(dc(), list_, testhost::kIconOpen, 10, 20);
  RECT box;
  const int n = Changed(box);
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 16 * 16) << "the mask colour was painted";
  EXPECT_GE(box.left, 10);
  EXPECT_GE(box.top, 20);
  EXPECT_LE(box.right, 26);
  EXPECT_LE(box.bottom, 36);
}

TEST_F(ImageDrawTest, IndicesTheListDoesNotHaveDrawNothing) {
  for (Long index : {Long{-1}, Long{testhost::kDemoIconCount}, Long{1000}}) {
    DrawImageListImage(dc(), list_, index, 0, 0);
    DrawImageListImageDisabled(dc(), list_, index, 0, 0, 16);
  }
  DrawImageListImage(dc(), 0, 0, 0, 0);
  DrawImageListImageDisabled(dc(), 0, 0, 0, 0, 16);
  RECT box;
  EXPECT_EQ(Changed(box), 0);
}

TEST_F(ImageDrawTest, TheDisabledLookIsEmbossedInTheThreeDColoursAtTheGivenSize) {
  DrawImageListImageDisabled(dc(), list_, testhost::kIconOpen, 4, 4, 32);
  RECT box;
  ASSERT_GT(Changed(box), 0);
  // The icon's ordinary look drawn the same way gives the extent: whether an icon is stretched
  // to the size asked for is the platform's to decide (Wine draws it at its own size).
  MemoryCanvas plain(64, 64, GetSysColor(COLOR_WINDOW));
  const HICON icon = ImageList_GetIcon(list_, testhost::kIconOpen, ILD_NORMAL);
  DrawState(plain.dc(), 0, nullptr, static_cast<LPARAM>(icon), 0, 4, 4, 32, 32, DST_ICON);
  DestroyIcon(icon);
  RECT plainBox;
  ASSERT_GT(Changed(plain, plainBox), 0);
  EXPECT_EQ(box.left, plainBox.left);
  EXPECT_EQ(box.top, plainBox.top);
  // The light pass sits one pixel right and down (and may vanish on a white background).
  EXPECT_GE(box.right, plainBox.right);
  EXPECT_LE(box.right, plainBox.right + 1);
  EXPECT_LE(box.right, 4 + 32 + 1);
  int shadow = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const COLORREF c = canvas_->At(x, y);
      if (c == GetSysColor(COLOR_WINDOW)) continue;
      EXPECT_TRUE(c == GetSysColor(COLOR_BTNSHADOW) || c == GetSysColor(COLOR_BTNHIGHLIGHT))
          << "colour " << std::hex << c << " at " << std::dec << x << "," << y;
      shadow += c == GetSysColor(COLOR_BTNSHADOW);
    }
  EXPECT_GT(shadow, 0);
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Icon), 0)
      << "the icon made for the draw lives on";
}

}  // namespace
}  // namespace qelvra::test
