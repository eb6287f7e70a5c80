// The appearance properties: what a new and a loaded instance hold, what each Let tells the
// container, and what is saved under which key, in which order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "testhost/app/control_site.h"
#include "testhost/app/property_bag.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

// A bag that also lists every read and write it was asked for, in order.
class RecordingBag : public testhost::PropertyBag {
 public:
  // Notes the name before the base class answers, so a read whose value later fails to convert is
  // still listed. The entry is an owned string, so it stays valid after the caller's view is gone.
  ole::Variant ReadProperty(std::u16string_view name, const ole::Variant& def) override {
    reads.emplace_back(name);
    return PropertyBag::ReadProperty(name, def);
  }
  void WriteProperty(std::u16string_view name, const ole::Variant& value,
                     const ole::Variant& def) override {
    // Listed before the base decides whether to store anything. A value equal to its default
    // therefore shows up in writes while Contains() says the bag lacks it.
    writes.emplace_back(name);
    PropertyBag::WriteProperty(name, value, def);
  }
  std::vector<std::u16string> reads;
  std::vector<std::u16string> writes;
};

class AppearanceTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    site_ = std::make_shared<testhost::ControlSite>();
    // In the form designer: loading reads the appearance and finds no owner window to serve.
    site_->SetUserMode(false);
    control_.SetSite(site_);
  }
  void TearDown() override {
    control_.UserControl_Terminate();
    DesktopTest::TearDown();
  }
  const std::vector<std::u16string>& Changes() const { return site_->PropertyChanges(); }
  static Long StoredLong(const testhost::PropertyBag& bag, std::u16string_view key) {
    const ole::Variant* v = bag.Find(key);
    EXPECT_NE(v, nullptr) << ole::ToUtf8(key) << " was not stored";
    return v != nullptr ? ole::CLng(*v) : -12345;
  }

  std::shared_ptr<testhost::ControlSite> site_;
  VurIdav control_;
};

using Keys = std::vector<std::u16string>;

TEST_F(AppearanceTest, ANewInstanceHasItsDefaultsAndSavesOnlyTheTwoThatDifferFromTheBags) {
  control_.UserControl_InitProperties();
  EXPECT_TRUE(Changes().empty()) << "defaults are set without notifications";
  EXPECT_EQ(control_.HighlightStyle(), cspHighlightStandard);
  EXPECT_TRUE(control_.ShadowXPHighlight());
  EXPECT_TRUE(control_.ShadowXPHighlightTopMenu());
  EXPECT_EQ(control_.HighlightColor(), 14073525);
  EXPECT_EQ(control_.BorderColor(), 7021576);
  EXPECT_EQ(control_.LineColor(), 0);
  EXPECT_EQ(control_.ShadowColor(), 0);
  EXPECT_EQ(control_.ForeColor(), 0);
  EXPECT_EQ(control_.HighlightForeColor(), 0);
  EXPECT_FALSE(control_.HighlightCheckedItems());
  EXPECT_EQ(control_.TickIconIndex(), 0);

  testhost::PropertyBag bag;
  control_.UserControl_WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), (Keys{u"HighlightCheckedItems", u"TickIconIndex"}));
  EXPECT_FALSE(ole::CBool(*bag.Find(u"HighlightCheckedItems")));
  EXPECT_EQ(StoredLong(bag, u"TickIconIndex"), 0);
}

// With nothing stored, each read hands back the default passed to it, so the results show the
// load's own defaults. Two of them differ from those of a new instance: True for the checked items
// and -1 for the tick icon.
TEST_F(AppearanceTest, AnEmptyBagLoadsTheBagDefaultsAndNotifiesThree) {
  RecordingBag bag;
  control_.UserControl_ReadProperties(bag);
  EXPECT_TRUE(control_.HighlightCheckedItems());
  EXPECT_EQ(control_.TickIconIndex(), -1);
  EXPECT_EQ(control_.HighlightStyle(), cspHighlightStandard);
  EXPECT_TRUE(control_.ShadowXPHighlight());
  EXPECT_TRUE(control_.ShadowXPHighlightTopMenu());
  EXPECT_EQ(control_.HighlightColor(), 14073525);
  EXPECT_EQ(control_.BorderColor(), 7021576);
  // Eleven values are read but three are announced, in the order they are read; the colours and
  // the two shadow flags load silently.
  EXPECT_EQ(Changes(), (Keys{u"HighlightCheckedItems", u"TickIconIndex", u"HighlightStyle"}));
  EXPECT_EQ(bag.reads,
            (Keys{u"HighlightColor", u"BorderColor", u"HighlightCheckedItems", u"TickIconIndex",
                  u"HighlightStyle", u"ShadowXPHighlight", u"ShadowXPHighlightTopMenu",
                  u"ForeColor", u"HForeColor", u"LineColor", u"ShadowColor"}));
}

// A system colour saved by a host whose numbers are Doubles comes back above the Long range;
// it loads as its 32 bits, as a property let takes it.
TEST_F(AppearanceTest, SavedColoursAboveTheLongRangeLoadAsTheirBits) {
  testhost::PropertyBag bag;
  bag.Store(u"HighlightColor", ole::Variant(2147483653.0));
  bag.Store(u"ShadowColor", ole::Variant(4294967295.0));
  control_.UserControl_ReadProperties(bag);
  EXPECT_EQ(control_.HighlightColor(), static_cast<Long>(0x80000005u));
  EXPECT_EQ(control_.ShadowColor(), -1);
}

TEST_F(AppearanceTest, EveryLetStoresItsValueAndNotifiesItsName) {
  struct Case {
    const char16_t* notified;
    std::function<void(VurIdav&)> let;
    std::function<Long(const VurIdav&)> get;
    Long value;
  };
  const Case cases[] = {
      {u"HighlightStyle", [](VurIdav& c) { c.SetHighlightStyle(7); },
       [](const VurIdav& c) { return Long{c.HighlightStyle()}; }, 7},
      {u"ShadowXPHighlight", [](VurIdav& c) { c.SetShadowXPHighlight(false); },
       [](const VurIdav& c) { return Long{c.ShadowXPHighlight()}; }, 0},
      {u"ShadowXPHighlightTopMenu", [](VurIdav& c) { c.SetShadowXPHighlightTopMenu(false); },
       [](const VurIdav& c) { return Long{c.ShadowXPHighlightTopMenu()}; }, 0},
      {u"HighlightColor", [](VurIdav& c) { c.SetHighlightColor(0x112233); },
       [](const VurIdav& c) { return c.HighlightColor(); }, 0x112233},
      {u"LineColor", [](VurIdav& c) { c.SetLineColor(0x445566); },
       [](const VurIdav& c) { return c.LineColor(); }, 0x445566},
      {u"ShadowColor", [](VurIdav& c) { c.SetShadowColor(0x778899); },
       [](const VurIdav& c) { return c.ShadowColor(); }, 0x778899},
      {u"ForeColor", [](VurIdav& c) { c.SetForeColor(0x0000FF); },
       [](const VurIdav& c) { return c.ForeColor(); }, 0x0000FF},
      {u"HForeColor", [](VurIdav& c) { c.SetHighlightForeColor(0x00FF00); },
       [](const VurIdav& c) { return c.HighlightForeColor(); }, 0x00FF00},
      // A system-colour value is kept as it is, not translated.
      {u"BorderColor", [](VurIdav& c) { c.SetBorderColor(static_cast<Long>(0x8000000D)); },
       [](const VurIdav& c) { return c.BorderColor(); }, static_cast<Long>(0x8000000D)},
      {u"HighlightCheckedItems", [](VurIdav& c) { c.SetHighlightCheckedItems(true); },
       [](const VurIdav& c) { return Long{c.HighlightCheckedItems()}; }, 1},
      {u"TickIconIndex", [](VurIdav& c) { c.SetTickIconIndex(-5); },
       [](const VurIdav& c) { return c.TickIconIndex(); }, -5},
  };
  control_.UserControl_InitProperties();
  for (const Case& c : cases) {
    site_->ClearPropertyChanges();
    c.let(control_);
    EXPECT_EQ(c.get(control_), c.value) << ole::ToUtf8(c.notified);
    EXPECT_EQ(Changes(), (Keys{c.notified}));
  }
  // The painter reads the very members the Lets wrote.
  EXPECT_EQ(Internals(control_).Look().m_eHighlightStyle, 7);
  EXPECT_EQ(Internals(control_).Look().m_lHighlightForeColor, 0x00FF00);
}

TEST_F(AppearanceTest, SavedValuesComeBackInANewInstanceUnderTheirKeys) {
  control_.UserControl_InitProperties();
  control_.SetHighlightStyle(7);
  control_.SetShadowXPHighlight(false);
  control_.SetShadowXPHighlightTopMenu(false);
  // The six colours get the distinct values 1 to 6, so a mix-up of keys shows. If LineColor and
  // ShadowColor were swapped on one side, 2 and 3 would come back reversed.
  control_.SetHighlightColor(1);
  control_.SetLineColor(2);
  control_.SetShadowColor(3);
  control_.SetForeColor(4);
  control_.SetHighlightForeColor(5);
  control_.SetBorderColor(6);
  control_.SetHighlightCheckedItems(true);
  // Together with the True above, this moves both properties from the new-instance defaults to the
  // bag's defaults, the case in which saving leaves no trace of them.
  control_.SetTickIconIndex(-1);

  RecordingBag bag;
  control_.UserControl_WriteProperties(bag);
  EXPECT_EQ(bag.writes,
            (Keys{u"HighlightCheckedItems", u"TickIconIndex", u"HighlightStyle", u"HighlightColor",
                  u"BorderColor", u"ForeColor", u"HForeColor", u"ShadowXPHighlight",
                  u"ShadowXPHighlightTopMenu", u"LineColor", u"ShadowColor"}));
  // True and -1 are the bag's defaults, so those two are not stored; the others all are.
  EXPECT_FALSE(bag.Contains(u"HighlightCheckedItems"));
  EXPECT_FALSE(bag.Contains(u"TickIconIndex"));
  // The key is HForeColor, not the property's name. Reading and writing must agree on it, or the
  // saved colour 5 would load as the default.
  EXPECT_FALSE(bag.Contains(u"HighlightForeColor"));
  EXPECT_EQ(StoredLong(bag, u"HForeColor"), 5);
  EXPECT_EQ(StoredLong(bag, u"HighlightStyle"), 7);
  // Eleven writes less the two that equal their defaults.
  EXPECT_EQ(bag.Size(), 9u);

  // This instance never runs UserControl_InitProperties, so its values come from the load alone.
  // The last two checks pass through the defaults given to the reads, as the bag has no entry for
  // them.
  VurIdav loaded;
  loaded.SetSite(site_);
  loaded.UserControl_ReadProperties(bag);
  EXPECT_EQ(loaded.HighlightStyle(), 7);
  EXPECT_FALSE(loaded.ShadowXPHighlight());
  EXPECT_FALSE(loaded.ShadowXPHighlightTopMenu());
  EXPECT_EQ(loaded.HighlightColor(), 1);
  EXPECT_EQ(loaded.LineColor(), 2);
  EXPECT_EQ(loaded.ShadowColor(), 3);
  EXPECT_EQ(loaded.ForeColor(), 4);
  EXPECT_EQ(loaded.HighlightForeColor(), 5);
  EXPECT_EQ(loaded.BorderColor(), 6);
  EXPECT_TRUE(loaded.HighlightCheckedItems());
  EXPECT_EQ(loaded.TickIconIndex(), -1);
}

TEST_F(AppearanceTest, AValueThatDoesNotConvertFailsTheLoadWithTheHostsError) {
  testhost::PropertyBag bag;
  bag.Store(u"HighlightColor", ole::Variant(u"&HFF"));  // text that reads as a number
  bag.Store(u"TickIconIndex", ole::Variant(u"tick"));
  try {
    control_.UserControl_ReadProperties(bag);
    ADD_FAILURE() << "the load went through";
  } catch (const ole::AutomationError& e) {
    EXPECT_EQ(e.Number(), ole::kErrTypeMismatch);
  }
  EXPECT_EQ(control_.HighlightColor(), 255);
  EXPECT_EQ(Changes(), (Keys{u"HighlightCheckedItems"}));
}

}  // namespace
}  // namespace qelvra::test
