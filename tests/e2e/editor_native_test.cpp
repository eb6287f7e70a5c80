// The sample editor in the native highlight style, as its user sees it: the Edit menu open with
// an entry highlighted, light and dark (reviewed pictures on the stand-in, where the screen is
// the test's alone), and a program whose user switches to dark at run time showing its next
// popup dark.
#include <algorithm>
#include <filesystem>

#include "e2e_fixture.h"
#include "qelvra10/render/draw_native.h"
#include "testhost/desktop/setting_change.h"
#include "testhost/desktop/visual_style.h"
#include "testhost/user/screen_shot.h"
#include "tests/support/golden.h"

namespace qelvra::test {
namespace {

class NativeEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor->Control().SetHighlightStyle(cspHighlightNative);
  }
  // The form with the Edit menu open and Paste highlighted, as the screen shows it.
  std::optional<sim::Pixels> EditMenuOnScreen() {
    std::optional<sim::Pixels> seen;
    testhost::Script()
        .ClickEntry(editor->Bar(), 1)
        .MoveToEntry(editor->Popup(u"edit"), editor->Position(u"edit.paste"))
        .Call([&] { seen = testhost::CaptureWindow(editor->Form()); })
        .Escape()
        .Escape();
    Play();
    return seen;
  }
  static std::size_t CountOf(const sim::Pixels& p, COLORREF color) {
    return static_cast<std::size_t>(std::count(p.data.begin(), p.data.end(), color));
  }
};

TEST_F(NativeEditorTest, TheEditMenuLightAndDarkMatchesItsReviewedPicture) {
  for (const auto& [mode, name] : {std::pair{cspColorModeLight, "editor_native_light"},
                                   std::pair{cspColorModeDark, "editor_native_dark"}}) {
    editor->Control().SetColorMode(mode);
    const std::optional<sim::Pixels> seen = EditMenuOnScreen();
    ASSERT_TRUE(seen.has_value());
    const std::size_t dark = CountOf(*seen, DarkPalette().background);
    if (mode == cspColorModeDark) {
      EXPECT_GT(dark, 100u * 10u) << "the popup is dark";
    } else {
      EXPECT_LT(dark, 100u) << "the popup is light";
    }
    // The real screen is shared with other programs: there the picture is looked at in the
    // demo's output instead.
    if (!testhost::PlatformIsWine()) qelvra::test::ExpectMatchesGolden(*seen, name);
  }
}

TEST_F(NativeEditorTest, SwitchingTheUserToDarkShowsTheNextPopupDark) {
  editor->Control().SetColorMode(cspColorModeSystem);
  testhost::SetAppsUseLightTheme(true);
  testhost::BroadcastSettingChange(0, kImmersiveColorSet.data());
  const COLORREF dark = DarkPalette().background;
  std::optional<sim::Pixels> seen = EditMenuOnScreen();
  ASSERT_TRUE(seen.has_value());
  EXPECT_LT(CountOf(*seen, dark), 100u);

  testhost::SetAppsUseLightTheme(false);
  testhost::BroadcastSettingChange(0, kImmersiveColorSet.data());
  seen = EditMenuOnScreen();
  ASSERT_TRUE(seen.has_value());
  EXPECT_GT(CountOf(*seen, dark), 100u * 10u);
}

}  // namespace
}  // namespace qelvra::test
