// Measuring entries: menu-bar entries by their own caption, popup entries by the longest
// caption and shortcut of their popup, with the shortcut column written into every row.
#include <string>
#include <utility>

#include "qelvra10/control/vur_idav_test_access.h"
#include "render_fixture.h"

namespace qelvra::test {
namespace {

// Checks the width, height and shortcut column that MeasureItem reports for menu rows. Each test
// adds entries through AddItem, asks for a row's size with Measure, which goes through the row's
// ID, and compares it with a sum built from W or WBold, the text widths in the menu font and in
// its bold variant. Measuring a popup row can also write lShortcutWidth into the other rows of
// that popup, so the order of measuring matters. Row gives a writable reference, used both to read
// results back and to plant values beforehand.
class MeasureItemTest : public RenderTest {
 protected:
  struct Size {
    Long width;
    Long height;
  };
  // Measures row `index` as WM_MEASUREITEM would, starting from values the platform put in.
  Size Measure(Long index) {
    // Both fields start at -1, so a size that MeasureItem did not write cannot pass for a measured
    // one.
    Size s{-1, -1};
    Internals(C()).Measure().MeasureItem(C().IDForIndex(Long{index}), s.width, s.height);
    return s;
  }
  Long W(std::u16string_view text) { return TextWidthOf(MenuFont(), text); }
  Long WBold(std::u16string_view text) { return TextWidthOf(Bold(MenuFont()), text); }
  tMenuItem& Row(Long index) { return Internals(C()).Model().m_tItems(index); }
};

TEST_F(MeasureItemTest, MenuBarEntriesAreTheirCaptionWideAndOneMenuLineHigh) {
  const struct {
    const char16_t* caption;
    Long icon;
    Long width;  // -1: W of the caption without its "&"
    const char16_t* measured;
  } cases[] = {
      {u"&File", -1, -1, u"File"},                              // the "&" takes no width
      {u"File", -1, -1, u"File"},  {u"&Edit", 0, -1, u"Edit"},  // + 18 for the icon, below
      {u"-", -1, 4, nullptr},      {u" - ", 2, 4, nullptr},     // trimmed, so " - " is blank here
      {u"   ", -1, 4, nullptr},
  };
  for (const auto& c : cases) {
    const Long index = C().AddItem(c.caption, u"", u"", 0, 0, c.icon);
    // Guards the setup: a row that landed in a popup would be measured by other rules.
    ASSERT_TRUE(Internals(C()).Measure().IsMenuBarItem(index));
    const Size s = Measure(index);
    // A fixed width in the table wins, which is why " - " expects 4 even with icon 2. Otherwise
    // the text counts, plus the allowance if there is an icon: "&Edit" with icon 0 gives 18 +
    // W("Edit"), "&File" with icon -1 just W("File").
    const Long expected =
        c.width >= 0 ? c.width : (c.icon >= 0 ? kMenuBarIconAllowance : 0) + W(c.measured);
    EXPECT_EQ(s.width, expected) << "caption '" << ole::ToUtf8(c.caption) << "'";
    EXPECT_EQ(s.height, GetSystemMetrics(SM_CYMENU));
  }
}

TEST_F(MeasureItemTest, PopupEntriesShareTheWidthOfTheLongestCaptionAndShortcut) {
  const Long file = C().AddItem(u"&File");
  const Long open = C().AddItem(u"&Open\tCtrl+O", u"", u"", 0, file);
  const Long saveAs = C().AddItem(u"Save &As...", u"", u"", 0, file);
  const Long sep = C().AddItem(u"-", u"", u"", 0, file);
  const Long exit = C().AddItem(u"E&xit", u"", u"", 0, file);
  ASSERT_EQ(Row(open).sShortcut, u"Ctrl+O");
  ASSERT_FALSE(Internals(C()).Measure().IsMenuBarItem(open));

  // "Save As..." has ten characters against four in "Open" and "Exit", so it sets the caption part
  // for all three rows. "Ctrl+O" is the only shortcut, and its width is added even to rows that
  // have none.
  const Long column = kPopupBaseWidth + W(u"Save As...") + kCaptionShortcutGap;
  for (Long index : {open, saveAs, exit}) {
    // Cleared before each pass, so the column found afterwards was written by this measure and not
    // left by the one before.
    for (Long row : {open, saveAs, sep, exit}) Row(row).lShortcutWidth = 0;
    const Size s = Measure(index);
    EXPECT_EQ(s.width, column + W(u"Ctrl+O")) << "row " << index;
    EXPECT_EQ(s.height, R().m_lItemHeight);
    // Every row of the popup gets the column, the separator and rows without shortcut too.
    for (Long row : {open, saveAs, sep, exit}) EXPECT_EQ(Row(row).lShortcutWidth, column);
  }
  EXPECT_EQ(Row(file).lShortcutWidth, 0) << "the menu bar is another menu";

  // The separator's row receives the column, but its own size ignores the shared texts: it reports
  // the bare base width and a height of its own.
  const Size separator = Measure(sep);
  EXPECT_EQ(separator.width, kPopupBaseWidth);
  EXPECT_EQ(separator.height, kSeparatorHeight);
}

TEST_F(MeasureItemTest, WithoutShortcutsNoColumnIsWritten) {
  const Long edit = C().AddItem(u"&Edit");
  const Long copy = C().AddItem(u"&Copy", u"", u"", 0, edit);
  const Long paste = C().AddItem(u"&Paste", u"", u"", 0, edit);
  // 77 and 78 are marks that must survive: a popup without any shortcut writes no column, and its
  // width has no gap either.
  Row(copy).lShortcutWidth = 77;
  Row(paste).lShortcutWidth = 78;
  EXPECT_EQ(Measure(copy).width, kPopupBaseWidth + W(u"Paste"));
  EXPECT_EQ(Row(copy).lShortcutWidth, 77);
  EXPECT_EQ(Row(paste).lShortcutWidth, 78);
}

TEST_F(MeasureItemTest, LongestMeansMostCharactersAndTheFirstWinsATie) {
  const Long view = C().AddItem(u"&View");
  const Long narrow = C().AddItem(u"iiii", u"", u"", 0, view);
  const Long wide = C().AddItem(u"WWWW", u"", u"", 0, view);
  // Both captions have four characters, so the first row, "iiii", gives the width of both. If the
  // two texts were equally wide, the test could not tell which one was chosen.
  ASSERT_LT(W(u"iiii"), W(u"WWWW"));
  EXPECT_EQ(Measure(wide).width, kPopupBaseWidth + W(u"iiii"));
  EXPECT_EQ(Measure(narrow).width, kPopupBaseWidth + W(u"iiii"));
}

TEST_F(MeasureItemTest, SpacedDashInAPopupIsAnItemAndAnEmptyCaptionStartsFromTheIcon) {
  const Long tools = C().AddItem(u"&Tools");
  const Long dash = C().AddItem(u" - ", u"", u"", 0, tools);
  const Long blank = C().AddItem(u"", u"", u"", 0, tools);
  ASSERT_EQ(Row(blank).sCaption, u"");
  // In a popup the dash is not trimmed: " - " counts as three characters of text, gets the normal
  // item height and beats the empty caption as the longest.
  const Size s = Measure(dash);
  EXPECT_EQ(s.width, kPopupBaseWidth + W(u" - "));
  EXPECT_EQ(s.height, R().m_lItemHeight);
  // An empty caption replaces the base width with the icon height less the reduction, yet still
  // adds the popup's longest caption, here " - " from the other row.
  EXPECT_EQ(Measure(blank).width, R().m_lIconHeight - kEmptyCaptionReduction + W(u" - "));
}

TEST_F(MeasureItemTest, ADefaultItemMeasuresThePopupsLongestCaptionInBold) {
  const Long file = C().AddItem(u"&File");
  const Long open = C().AddItem(u"&Open", u"", u"", 0, file);
  const Long properties = C().AddItem(u"P&roperties\tAlt+Enter", u"", u"", 0, file);
  C().SetMenuDefault(Long{open}, true);
  C().SetMenuDefault(Long{file}, true);
  // If bold and plain text were equally wide, the expectations below could not tell the two fonts
  // apart.
  ASSERT_NE(W(u"Properties"), WBold(u"Properties"));

  // Counted before the first measure, so a bold font left behind by any of the measures below
  // shows as a higher number.
  const int fonts = testhost::LiveCount(testhost::ObjectKind::Font);
  const Long column = kPopupBaseWidth + WBold(u"Properties") + kCaptionShortcutGap;
  // The default row takes the popup's longest texts, "Properties" and "Alt+Enter", from another
  // row and measures both in bold. The plain row measured afterwards uses the plain font for the
  // same texts, so rows of one popup can report different widths.
  EXPECT_EQ(Measure(open).width, column + WBold(u"Alt+Enter"));
  EXPECT_EQ(Row(properties).lShortcutWidth, column);
  EXPECT_EQ(Measure(properties).width,
            kPopupBaseWidth + W(u"Properties") + kCaptionShortcutGap + W(u"Alt+Enter"));
  EXPECT_EQ(Measure(file).width, WBold(u"File"));
  EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::Font), fonts)
      << "a bold font outlived its measure";
  // The DC still holds the menu font.
  EXPECT_EQ(SelectObject(R().m_hMemDC, R().m_hOldFont), R().m_cNCMetrics.FontHandle(ncmfMenu));
  // SelectObject returns the font it replaces, which is how the check above reads the DC's font.
  // That also left the old font selected, so the menu font goes back in.
  SelectObject(R().m_hMemDC, R().m_cNCMetrics.FontHandle(ncmfMenu));
}

TEST_F(MeasureItemTest, AnIdOfNoRowLeavesTheRecordAlone) {
  C().AddItem(u"&File");
  Long width = 123;
  Long height = 45;
  Internals(C()).Measure().MeasureItem(9999, width, height);
  EXPECT_EQ(width, 123);
  EXPECT_EQ(height, 45);
}

TEST_F(MeasureItemTest, ARowWithoutMenuIsOnTheBarOnlyWhileTheOwnerHasNone) {
  // Appended straight to the table instead of through AddItem, so the row belongs to no menu. Its
  // answer then changes with the owner window alone.
  const Long index = Internals(C()).Model().m_tItems.Append();
  EXPECT_FALSE(Internals(C()).Measure().IsMenuBarItem(index));
  C().SetFormHandle(0);  // no window, so no menu bar
  EXPECT_TRUE(Internals(C()).Measure().IsMenuBarItem(index));
  C().SetFormHandle(owner_);
}

TEST_F(MeasureItemTest, APopupsSharedWidthsFollowEveryChangeThatAffectsThem) {
  const Long file = C().AddItem(u"&File");
  const Long open = C().AddItem(u"&Open\tCtrl+O", u"", u"", 0, file);
  const Long save = C().AddItem(u"Save", u"", u"", 0, file);
  const Long other = C().AddItem(u"&Edit");
  C().AddItem(u"A much longer caption than any\tCtrl+Shift+Z", u"", u"", 0, other);
  // Measures the popup as the platform does before showing it: every entry, in menu order.
  const auto measureAll = [&](const char* after, Long expected) {
    for (Long index = 1; index <= C().Count(); ++index) {
      // Bound as const to use the table's const access, so that reading rows here hands out no
      // writable reference as Row does.
      const ItemTable& table = Internals(C()).Model().m_tItems;
      if (table(index).hOwnerMenu != table(open).hOwnerMenu) continue;
      EXPECT_EQ(Measure(index).width, expected) << after << ", row " << index;
    }
  };
  // "Open" and "Save" tie at four characters and the earlier row wins. The longer caption and
  // shortcut under "&Edit" belong to another popup and must not count.
  measureAll("first", kPopupBaseWidth + W(u"Open") + kCaptionShortcutGap + W(u"Ctrl+O"));

  C().ReplaceItem(Long{save}, ole::Variant(u"Save &As..."));
  measureAll("re-captioned",
             kPopupBaseWidth + W(u"Save As...") + kCaptionShortcutGap + W(u"Ctrl+O"));

  // "Properties" has ten characters, like "Save As...", so the earlier row keeps the caption part,
  // while "Alt+Enter" with nine characters takes over from "Ctrl+O" with six.
  const Long props = C().AddItem(u"Properties\tAlt+Enter", u"", u"", 0, file);
  measureAll("added", kPopupBaseWidth + W(u"Save As...") + kCaptionShortcutGap + W(u"Alt+Enter"));
  C().RemoveItem(Long{props});
  measureAll("removed", kPopupBaseWidth + W(u"Save As...") + kCaptionShortcutGap + W(u"Ctrl+O"));

  // This changes the row without any call on the control, so a shortcut width remembered from an
  // earlier measure would show up as a wrong result.
  Row(open).sShortcut = u"Ctrl+Shift+O";  // written in place
  measureAll("written",
             kPopupBaseWidth + W(u"Save As...") + kCaptionShortcutGap + W(u"Ctrl+Shift+O"));

  testhost::SetMenuFont(sim::MakeLogFont(u"DejaVu Sans", -20));
  // The refresh has to come before measuring, because it puts the new menu font on the measuring
  // DC.
  Internals(C()).Metrics().RefreshMenuMetrics();
  ASSERT_NE(W(u"Save As..."), TextWidthOf(Bold(MenuFont()), u"Save As..."));
  measureAll("new font",
             kPopupBaseWidth + W(u"Save As...") + kCaptionShortcutGap + W(u"Ctrl+Shift+O"));
}

TEST_F(MeasureItemTest, TheShortcutColumnIsTheOneTheLastEntryMeasuredWrote) {
  const Long file = C().AddItem(u"&File");
  const Long open = C().AddItem(u"&Open\tCtrl+O", u"", u"", 0, file);
  const Long blank = C().AddItem(u"", u"", u"", 0, file);
  const Long bold = C().AddItem(u"Bold", u"", u"", 0, file);
  C().SetMenuDefault(Long{bold}, true);
  // All three columns use "Open", which ties with "Bold" at four characters and comes first. They
  // differ only in the starting width, which the empty caption takes from the icon height, and in
  // the font.
  const Long captioned = kPopupBaseWidth + W(u"Open") + kCaptionShortcutGap;
  const Long empty = R().m_lIconHeight - kEmptyCaptionReduction + W(u"Open") + kCaptionShortcutGap;
  const Long inBold = kPopupBaseWidth + WBold(u"Open") + kCaptionShortcutGap;
  // The steps pass between the three kinds of row in both directions, so a column left over from
  // any other kind would be caught.
  const struct {
    Long measured;
    Long column;
  } steps[] = {{open, captioned}, {blank, empty}, {open, captioned}, {bold, inBold},
               {blank, empty},    {bold, inBold}, {open, captioned}};
  for (const auto& step : steps) {
    Measure(step.measured);
    for (Long index : {open, blank, bold}) {
      EXPECT_EQ(std::as_const(Internals(C()).Model().m_tItems)(index).lShortcutWidth, step.column)
          << "after row " << step.measured << ", row " << index;
    }
  }
}

}  // namespace
}  // namespace qelvra::test
