// The sample editor at other scales: its menus measured and drawn at the DPI of the form that
// shows them, in every highlight style; a form moved between monitors of different scales; a
// popup opened on a monitor left of the primary one.
#include <optional>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav_test_access.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/monitors.h"
#include "testhost/user/screen_shot.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/golden.h"

namespace qelvra::test {
namespace {

// A 1920 x 1080 primary monitor at the scale, its task bar 40 pixels high.
bool UsePrimaryMonitorAt(UINT dpi) {
  return testhost::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, dpi}});
}

// The editor with its icons at 16, 24 and 32 pixels as well, so that no scale of 96, 144 or
// 192 DPI needs its icons scaled.
class ScaledEditorTest : public DesktopTest {
 protected:
  void StartEditor(Long style) {
    editor = std::make_unique<sample::SampleEditor>(style);
    for (int size : {24, 32}) {
      lists_.push_back(testhost::MakeDemoImageList(size));
      editor->Control().AddImageList(ole::Variant(static_cast<Long>(lists_.back())));
    }
  }
  void TearDown() override {
    editor.reset();
    for (HIMAGELIST list : lists_) ImageList_Destroy(list);
    DesktopTest::TearDown();
    if (!testhost::ScriptProblems().empty()) ADD_FAILURE() << testhost::ScriptProblems().front();
    testhost::ResetDesktop();
  }
  // The heights of the entries of the popup the platform was last told, in order.
  std::vector<Long> MeasuredHeights(const MeasureSpy& spy, HMENU popup) const {
    std::vector<Long> heights;
    for (const auto& answer : spy.answers) {
      const Long row =
          Internals(editor->Control()).Model().FindItemById(static_cast<Long>(answer.itemID));
      if (row >= 1 && Internals(editor->Control()).Model().m_tItems(row).hOwnerMenu == popup)
        heights.push_back(static_cast<Long>(answer.height));
    }
    return heights;
  }

  std::unique_ptr<sample::SampleEditor> editor;
  std::vector<HIMAGELIST> lists_;
};

struct ScaleCase {
  const char* name;
  Long style;
  UINT dpi;
};

class ScaledEditorGoldenTest : public ScaledEditorTest,
                               public ::testing::WithParamInterface<ScaleCase> {};

// The File menu open with its Recent Files submenu, at 96, 144 and 192 DPI: text, icons, check
// marks, arrows and the XP box scale together.
TEST_P(ScaledEditorGoldenTest, FileMenuMatchesTheReviewedPicture) {
  const ScaleCase& c = GetParam();
  ASSERT_TRUE(testhost::DeclarePerMonitorDpiAwareness());
  if (!UsePrimaryMonitorAt(c.dpi)) {
    // On Windows the scale is the prefix's: the runner starts these cases in one per scale.
    if (GetDpiForSystem() != c.dpi) GTEST_SKIP() << "the desktop is at " << GetDpiForSystem();
  }
  StartEditor(c.style);
  ASSERT_EQ(GetDpiForWindow(editor->Form()), c.dpi);
  std::optional<sim::Pixels> seen;
  testhost::Script()
      .ClickEntry(editor->Bar(), 0)
      .MoveToEntry(editor->Popup(u"file"), editor->Position(u"file.recent"))
      .MoveToEntry(editor->Popup(u"file.recent"), editor->Position(u"file.recent.2"));
  // On the real platform a submenu shown a moment ago may not be painted yet: a few turns of
  // the menu loop before the picture is taken.
  for (int turn = 0; turn < 3; ++turn) testhost::Script().Call([] {});
  testhost::Script()
      .Call([&] { seen = testhost::CaptureWindow(editor->Form()); })
      .Escape()
      .Escape()
      .Escape();
  testhost::PlayScript(editor->Form());
  ASSERT_TRUE(seen.has_value());
  ExpectMatchesGolden(*seen, std::string("editor_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledEditorGoldenTest,
                         ::testing::Values(ScaleCase{"standard_96", cspHighlightStandard, 96},
                                           ScaleCase{"button_96", cspHighlightButton, 96},
                                           ScaleCase{"xp_96", cspHighlightXP, 96},
                                           ScaleCase{"standard_144", cspHighlightStandard, 144},
                                           ScaleCase{"button_144", cspHighlightButton, 144},
                                           ScaleCase{"xp_144", cspHighlightXP, 144},
                                           ScaleCase{"standard_192", cspHighlightStandard, 192},
                                           ScaleCase{"button_192", cspHighlightButton, 192},
                                           ScaleCase{"xp_192", cspHighlightXP, 192}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rest needs monitors and scales a test can set: the stand-in's.
class MovingEditorTest : public ScaledEditorTest {
 protected:
  void SetUp() override {
    ScaledEditorTest::SetUp();
    // The primary at 96 DPI, a second monitor at 192 right of it and a third at 144 left of it,
    // above the primary's top.
    if (!testhost::SetMonitors({{RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 738}, 96},
                                {RECT{1024, 0, 3584, 1440}, RECT{1024, 0, 3584, 1400}, 192},
                                {RECT{-1920, -200, 0, 880}, RECT{-1920, -200, 0, 840}, 144}}))
      GTEST_SKIP() << "the monitors are the machine's";
    StartEditor(cspHighlightXP);
  }

  // Opens File and closes it, returning the heights the platform was told.
  std::vector<Long> OpenFile() {
    MeasureSpy spy;
    GSubclass::AttachMessage(spy, editor->Form(), WM_MEASUREITEM);
    testhost::Script().ClickEntry(editor->Bar(), 0).Escape().Escape();
    testhost::PlayScript(editor->Form());
    GSubclass::DetachMessage(spy, editor->Form(), WM_MEASUREITEM);
    return MeasuredHeights(spy, editor->Popup(u"file"));
  }
  void MoveForm(Long left, Long top) {
    RECT rect{};
    GetWindowRect(editor->Form(), &rect);
    ASSERT_TRUE(testhost::MoveWindowTo(
        editor->Form(),
        RECT{left, top, left + rect.right - rect.left, top + rect.bottom - rect.top}));
  }
};

TEST_F(MovingEditorTest, AFormMovedToAnotherScaleHasItsNextPopupMeasuredThere) {
  const std::vector<Long> at96 = OpenFile();
  ASSERT_FALSE(at96.empty());
  const Long height96 = Internals(editor->Control()).Render().m_lItemHeight;
  EXPECT_EQ(at96.front(), height96);

  MoveForm(1200, 100);  // onto the 192-DPI monitor
  EXPECT_EQ(GetDpiForWindow(editor->Form()), 192u);
  const std::vector<Long> at192 = OpenFile();
  // Every entry was measured again, at the new scale: separators 12, items about twice as high.
  ASSERT_EQ(at192.size(), at96.size());
  const Long height192 = Internals(editor->Control()).Render().m_lItemHeight;
  EXPECT_GE(height192, 2 * height96 - 2);
  for (std::size_t i = 0; i < at192.size(); ++i)
    EXPECT_EQ(at192[i], at96[i] == 6 ? 12 : height192) << i;

  MoveForm(100, 100);  // and back
  const std::vector<Long> back = OpenFile();
  EXPECT_EQ(back, at96);
}

TEST_F(MovingEditorTest, ADpiGivenWithoutAMessageStillHasThePopupMeasuredAtIt) {
  ASSERT_FALSE(OpenFile().empty());
  // The platform keeps the sizes it was told; the window's scale changes without a word.
  ASSERT_TRUE(testhost::SetWindowDpi(editor->Form(), 144));
  const std::vector<Long> at144 = OpenFile();
  ASSERT_FALSE(at144.empty());
  EXPECT_EQ(Internals(editor->Control()).Render().m_lDpi, 144u);
  EXPECT_EQ(at144.front(), Internals(editor->Control()).Render().m_lItemHeight);
}

TEST_F(MovingEditorTest, APopupOnAMonitorLeftOfThePrimaryOpensThereInsideItsWorkArea) {
  MoveForm(-1500, -100);  // onto the 144-DPI monitor left of and above the primary
  ASSERT_EQ(GetDpiForWindow(editor->Form()), 144u);
  // The point, in the form's pixels, is near that monitor's bottom right corner (-60, 820 on
  // the screen): the popup must open up and to the left of it, on that monitor above its task
  // bar, not on the primary one. Its last entry (Exit) is then just above and left of the point.
  const auto& form = editor->FormObject();
  form->SetScaleMode(kScalePixels);
  POINT origin{0, 0};
  ASSERT_TRUE(ClientToScreen(editor->Form(), &origin));
  const Long x = -60 - origin.x;
  const Long y = 820 - origin.y;
  EventLog clicks;
  editor->Control().SetEventSink(&clicks);
  testhost::Script().MoveTo(-80, 812).Click();
  const Long row = editor->Control().ShowPopupMenu(form, ole::Variant(u"file"),
                                                   static_cast<float>(x), static_cast<float>(y));
  EXPECT_EQ(row, editor->Row(u"file.exit"));
  EXPECT_THAT(clicks.Only("Click"),
              ::testing::ElementsAre("Click " + std::to_string(editor->Row(u"file.exit"))));
  editor->Control().SetEventSink(nullptr);
}

}  // namespace
}  // namespace qelvra::test
