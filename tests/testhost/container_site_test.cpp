// The control's site and property bag: stored keys and defaults, ambient values, the parent
// form, change notifications, the library's identity and the control's own surface.
#include <memory>

#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_gdi.h"
#include "testhost/app/control_site.h"
#include "testhost/app/property_bag.h"
#include "tests/testhost/container_fixture.h"

namespace {

using ole::Variant;

using SiteTest = ContainerTest;

TEST_F(SiteTest, PropertyBagStoresOnlyValuesThatDifferFromTheirDefault) {
  struct Case {
    Variant value;
    Variant defaultValue;
    bool stored;
  };
  const Case cases[] = {
      {Variant(Long{0}), Variant(Long{0}), false},
      {Variant(Long{0}), Variant(Integer{0}), false},  // numbers compare by value
      {Variant(false), Variant(Long{0}), false},       // False is 0
      {Variant(true), Variant(Long{-1}), false},       // True is -1
      {Variant(false), Variant(true), true},
      {Variant(Long{14073525}), Variant(Long{14073525}), false},
      {Variant(Long{7}), Variant(Long{0}), true},
      {Variant(u"a"), Variant(u"a"), false},
      {Variant(u"a"), Variant(u"A"), true},
      {Variant(u"0"), Variant(Long{0}), true},  // a string is not its number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    testhost::PropertyBag bag;
    bag.WriteProperty(u"Key", c.value, c.defaultValue);
    EXPECT_EQ(bag.Contains(u"Key"), c.stored);
    // Reading gives back the value written either way.
    EXPECT_TRUE(testhost::HostValuesEqual(bag.ReadProperty(u"Key", c.defaultValue), c.value));
  }
}

TEST_F(SiteTest, PropertyBagReadsDefaultsKeepsOrderAndMatchesKeysWithoutCase) {
  testhost::PropertyBag bag;
  EXPECT_EQ(bag.ReadProperty(u"TickIconIndex", Variant(Long{-1})), Variant(Long{-1}));
  bag.WriteProperty(u"HighlightCheckedItems", Variant(false), Variant(true));
  bag.WriteProperty(u"TickIconIndex", Variant(Long{0}), Variant(Long{-1}));
  bag.WriteProperty(u"HighlightStyle", Variant(Long{0}), Variant(Long{0}));
  EXPECT_EQ(bag.Keys(), (std::vector<std::u16string>{u"HighlightCheckedItems", u"TickIconIndex"}));
  EXPECT_EQ(bag.ReadProperty(u"tickiconindex", Variant(Long{-1})), Variant(Long{0}));
  // The value comes back as stored; its reader converts it (and raises for a wrong kind).
  bag.Store(u"HighlightColor", Variant(u"oops"));
  EXPECT_EQ(ErrorOf([&] { ole::CLng(bag.ReadProperty(u"HighlightColor", Variant(Long{0}))); }),
            ole::kErrTypeMismatch);
  // Writing the default later drops what was stored, so the bag mirrors the last save.
  bag.WriteProperty(u"TICKICONINDEX", Variant(Long{-1}), Variant(Long{-1}));
  EXPECT_FALSE(bag.Contains(u"TickIconIndex"));
  EXPECT_EQ(bag.Size(), 2u);
}

TEST_F(SiteTest, SiteHandsOutItsParentAndRecordsChanges) {
  testhost::ControlSite site;
  EXPECT_TRUE(site.UserMode());
  site.SetUserMode(false);
  EXPECT_FALSE(site.UserMode());
  EXPECT_EQ(site.Parent(), nullptr);
  EXPECT_FALSE(site.ParentIsMDIForm());
  EXPECT_EQ(ErrorOf([&] { site.ParentControls(); }), ole::kErrObjectVariableNotSet);

  auto form = testhost::HostForm::Create(SampleDesign());
  site.SetParent(form);
  EXPECT_EQ(ole::GetProperty(*site.Parent(), u"hWnd"), Variant(form->hwnd()));
  EXPECT_FALSE(site.ParentIsMDIForm());
  EXPECT_EQ(ole::GetProperty(*site.ParentControls(), u"Count"), Variant(Long{14}));

  testhost::FormDesign mdi;
  mdi.mdiFrame = true;
  auto frame = testhost::HostForm::Create(mdi);
  site.SetParent(frame);
  EXPECT_TRUE(site.ParentIsMDIForm());

  site.PropertyChanged(u"HForeColor");
  site.PropertyChanged(u"HighlightStyle");
  EXPECT_EQ(site.PropertyChanges(),
            (std::vector<std::u16string>{u"HForeColor", u"HighlightStyle"}));
  site.ClearPropertyChanges();
  EXPECT_TRUE(site.PropertyChanges().empty());

  auto picture =
      testhost::HostForm::Create(testhost::FormDesign{});  // any late-bound object serves
  site.SetPicTest(picture);
  EXPECT_EQ(site.PicTest(), picture);
}

TEST_F(SiteTest, SiteMetricsSizeAndLibraryIdentity) {
  testhost::ControlSite site;
  EXPECT_EQ(site.TwipsPerPixelX(), 15.0f);
  EXPECT_EQ(site.TwipsPerPixelY(), 15.0f);
  EXPECT_EQ(site.ScreenHeight(), 15.0f * static_cast<float>(GetSystemMetrics(SM_CYSCREEN)));
  site.SetScreenHeight(9000);
  EXPECT_EQ(site.ScreenHeight(), 9000.0f);
  site.SetWidth(40 * site.TwipsPerPixelX());
  site.SetHeight(600);
  EXPECT_EQ(site.Width(), 600.0f);
  EXPECT_EQ(site.Height(), 600.0f);

  EXPECT_EQ(site.LibraryFileName(), u"Qelvra10");
  const ole::LibraryVersion v = site.Version();
  EXPECT_EQ(v.major, 1);
  EXPECT_EQ(v.minor, 0);
  EXPECT_EQ(v.revision, 49);
  EXPECT_EQ(site.LibraryInstance(), ThisModuleInstance());
  EXPECT_NE(ThisModuleInstance(), 0);
}

TEST_F(SiteTest, SurfaceIsARealDcReleasedWithTheSite) {
  {
    testhost::ControlSite site;
    EXPECT_EQ(site.hDC(), 0);
    const HDC dc = site.CreateSurface(40, 40);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(site.hDC(), dc);
    SetPixel(dc, 3, 4, RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 3, 4), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 40, 0), CLR_INVALID);
    site.CreateSurface(10, 10);  // a second surface replaces the first
    EXPECT_EQ(testhost::LiveCount(testhost::ObjectKind::DC), 1);
  }
  // The fixture checks that no DC or bitmap is left.
}

}  // namespace
