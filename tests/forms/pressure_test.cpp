// Every creation the control makes on the platform failing in turn, as under a GDI handle
// quota or out of memory: during loading, capturing the form's menu, building, measuring and
// drawing. A failure of the platform is never an error the host sees; the control leaks
// nothing, keeps its rows sound, and the next call once the pressure is over works as if it
// never happened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/subclass/gsubclass.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/apps/designed_form.h"
#include "testhost/apps/menu_call_sequence.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/desktop/desktop.h"
#include "testhost/desktop/pressure.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {
namespace {

using testhost::Creation;

enum class Phase { Load, Capture, Build, Measure, Draw, AddLater };

// The call that follows the phase once the pressure is over: after loading, building; after
// building, one more item; every other phase again.
Phase Next(Phase phase) {
  switch (phase) {
    case Phase::Load:
      return Phase::Build;
    case Phase::Build:
      return Phase::AddLater;
    default:
      return phase;
  }
}

// The rows a built control has: a menu with an icon, a checked row, the default, a separator
// and a submenu.
void Build(VurIdav& control) {
  const Long file = control.AddItem(u"&File", u"file");
  control.AddItem(u"&Open...\tCtrl+O", u"open", u"", 0, file, testhost::kIconOpen);
  control.AddItem(u"-", u"sep", u"", 0, file);
  const Long recent = control.AddItem(u"&Recent", u"recent", u"", 0, file);
  control.AddItem(u"&One", u"one", u"", 0, recent);
  control.SetChecked(ole::Variant(u"one"), true);
  control.SetMenuDefault(ole::Variant(u"open"), true);
  control.InsertItem(u"&New", ole::Variant(u"open"), u"new", u"", 0, testhost::kIconSave);
}

// A whole session up to (and with) one phase; what the phase gave, to compare.
class Session {
 public:
  Session() {
    icons_ = testhost::MakeDemoImageList();
    form_ = testhost::HostForm::Create(sample::DesignedMenuForm());
    GetSystemMenu(form_->hwnd(), FALSE);
    const HDC screen = GetDC(0);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight * kRowsDrawn);
    ReleaseDC(0, screen);
    oldBitmap_ = SelectObject(dc_, bitmap_);
  }
  ~Session() {
    control_.reset();
    form_.reset();
    site_.reset();
    ImageList_Destroy(icons_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  void Run(Phase phase) {
    switch (phase) {
      case Phase::Load:
        control_ = sample::LoadControlOn(form_, site_);
        control_->SetImageList(ole::Variant(static_cast<Long>(icons_)));
        break;
      case Phase::Build:
        Build(*control_);
        break;
      case Phase::AddLater:
        control_->AddItem(u"&Later", u"later", u"", 0, control_->MenuIndex(ole::Variant(u"file")));
        break;
      case Phase::Capture:
        control_->SubClassMenu(form_);
        break;
      case Phase::Measure:
        measured_.clear();
        for (Long row = 1; row <= control_->Count(); ++row) {
          MEASUREITEMSTRUCT m;
          m.CtlType = ODT_MENU;
          m.itemID = static_cast<UINT>(Internals(*control_).Model().m_tItems(row).lMenuId);
          SendMessage(form_->hwnd(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
          measured_.push_back((std::uint64_t{m.itemWidth} << 32) | m.itemHeight);
        }
        break;
      case Phase::Draw:
        drawn_ = Draw();
        break;
    }
  }
  std::vector<std::string> Faults() {
    return sample::MenuFaults(*control_, GetMenu(form_->hwnd()), false);
  }
  // What the phase gave: sizes measured, pixels drawn, entries made.
  std::vector<std::uint64_t> Result(Phase phase) {
    switch (phase) {
      case Phase::Measure:
        return measured_;
      case Phase::Draw:
        return drawn_;
      default: {
        std::vector<std::uint64_t> entries;
        for (Long row = 1; row <= control_->Count(); ++row) {
          entries.push_back(Internals(*control_).Model().m_tItems(row).hOwnerMenu != 0);
        }
        return entries;
      }
    }
  }
  void Terminate() {
    control_->UserControl_Terminate();
    control_.reset();
  }
  VurIdav& control() { return *control_; }

 private:
  // Every row drawn selected and not into the memory surface, read back on a grid.
  std::vector<std::uint64_t> Draw() {
    const HDC dc = dc_;
    const RECT all{0, 0, kWidth, kHeight * kRowsDrawn};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const Long rows = std::min<Long>(control_->Count(), kRowsDrawn / 2);
    for (Long row = 1; row <= rows; ++row) {
      for (const UINT state : {0u, ODS_SELECTED}) {
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_MENU;
        d.itemID = static_cast<UINT>(Internals(*control_).Model().m_tItems(row).lMenuId);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = state;
        d.hwndItem = Internals(*control_).Model().m_tItems(row).hOwnerMenu;
        d.hDC = dc;
        const int top = static_cast<int>((row - 1) * 2 + (state != 0)) * kHeight;
        d.rcItem = RECT{0, top, kWidth, top + kHeight};
        d.itemData = d.itemID;
        SendMessage(form_->hwnd(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
      }
    }
    std::vector<std::uint64_t> pixels;
    for (int y = 1; y < kHeight * 2 * rows; y += 3) {
      std::uint64_t line = 0;
      for (int x = 1; x < kWidth; x += 3) line = line * 1099511628211u + GetPixel(dc, x, y);
      pixels.push_back(line);
    }
    return pixels;
  }

  static constexpr int kWidth = 160, kHeight = 20, kRowsDrawn = 64;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ oldBitmap_ = 0;

  HIMAGELIST icons_ = 0;
  std::shared_ptr<testhost::HostForm> form_;
  std::shared_ptr<testhost::ControlSite> site_;
  std::unique_ptr<VurIdav> control_;
  std::vector<std::uint64_t> measured_, drawn_;
};

// The calls of one kind in one phase, and what each failure must leave besides what every one
// must (no error, nothing leaked, the next call as if nothing had happened).
struct PressureCase {
  const char* name;
  Phase phase;
  Creation kind;
  const char* leaves;
};

class PressureTest : public qelvra::test::DesktopTest,
                     public ::testing::WithParamInterface<PressureCase> {
 protected:
  void TearDown() override {
    testhost::EndPressure();
    DesktopTest::TearDown();
    testhost::ResetDesktop();
  }
};

std::array<int, qelvra::test::kObjectKinds> Counts() {
  std::array<int, qelvra::test::kObjectKinds> counts{};
  for (int kind = 0; kind < qelvra::test::kObjectKinds; ++kind) {
    counts[kind] = testhost::LiveCount(static_cast<testhost::ObjectKind>(kind));
  }
  return counts;
}

// The rows' rules; while building, a popup the platform would not attach to its parent's
// entry is still the parent's ID (the entry keeps its own), so there the rule is that every
// row still finds its parent.
void ExpectSound(Session& session, Phase phase) {
  if (phase != Phase::Build) {
    EXPECT_THAT(session.Faults(), ::testing::IsEmpty());
    return;
  }
  const ItemModel& model = Internals(session.control()).Model();
  for (Long row = 1; row <= model.m_tItems.Count(); ++row) {
    const Long parent = model.m_tItems(row).lParentMenuId;
    EXPECT_TRUE(parent == 0 || model.FindItemById(parent) != 0)
        << "row " << row << " lost its parent";
  }
}

TEST_P(PressureTest, EachFailureIsIgnoredLeaksNothingAndTheNextCallWorks) {
  const PressureCase& c = GetParam();
  const auto upTo = [&](Session& session) {
    for (Phase p = Phase::Load; p < c.phase; p = static_cast<Phase>(static_cast<int>(p) + 1)) {
      session.Run(p);
    }
  };
  // The clean run: how many calls of the kind the phase makes, and what it gives.
  int calls = 0;
  std::vector<std::uint64_t> clean;
  std::array<int, qelvra::test::kObjectKinds> cleanCounts{};
  {
    Session session;
    upTo(session);
    const int before = testhost::CreationCalls(c.kind);
    session.Run(c.phase);
    calls = testhost::CreationCalls(c.kind) - before;
    session.Run(Next(c.phase));
    clean = session.Result(Next(c.phase));
    cleanCounts = Counts();
    session.Terminate();
  }
  const qelvra::test::LiveObjects baseline = qelvra::test::CountLiveObjects();
  RecordProperty("calls", calls);
  EXPECT_GT(calls, 0) << "the phase makes no such call";
  for (int nth = 1; nth <= calls; ++nth) {
    SCOPED_TRACE(::testing::Message()
                 << "call " << nth << " of " << calls << " fails; " << c.leaves);
    {
      Session session;
      upTo(session);
      ClearLastDispatchError();
      testhost::FailCreation(c.kind, nth);
      try {
        session.Run(c.phase);
      } catch (const ole::AutomationError& e) {
        ADD_FAILURE() << "error " << e.Number() << " " << ole::ToUtf8(e.Description());
      }
      testhost::EndPressure();
      EXPECT_FALSE(GSubclass::LastDispatchError()) << "a handler failed";
      ExpectSound(session, c.phase);
      // Once the pressure is over the same call works as if it never happened (after a failed
      // load, the first call is building).
      session.Run(Next(c.phase));
      const std::vector<std::uint64_t> next = session.Result(Next(c.phase));
      if (c.phase == Phase::Build) {
        // The later row has its entry, whatever became of the rows before it.
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next.back(), 1u);
      } else if (c.phase != Phase::Capture) {
        EXPECT_EQ(next, clean);
      }
      ExpectSound(session, c.phase);
      const auto now = Counts();
      for (int kind = 0; kind < qelvra::test::kObjectKinds; ++kind) {
        EXPECT_LE(now[kind], cleanCounts[kind]) << "objects of kind " << kind << " leaked";
      }
      session.Terminate();
    }
    qelvra::test::ExpectLiveObjectsAsBefore(baseline, "the control under pressure");
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Calls, PressureTest, ::testing::Values(
    PressureCase{"LoadDC", Phase::Load, Creation::DC, "no measuring surface: the first measure makes one"},
    PressureCase{"LoadFont", Phase::Load, Creation::Font, "a menu font not made: made on the next need"},
    PressureCase{"LoadBitmap", Phase::Load, Creation::Bitmap, "no checked-item pattern"},
    PressureCase{"BuildMenu", Phase::Build, Creation::Menu, "a row without its submenu stands without an entry"},
    PressureCase{"BuildEntry", Phase::Build, Creation::MenuEntry, "a row whose entry was refused stands without one"},
    PressureCase{"CaptureEntry", Phase::Capture, Creation::MenuEntry, "an entry not rewritten stays the form's"},
    PressureCase{"MeasureFont", Phase::Measure, Creation::Font, "measured with the surface's font"},
    PressureCase{"DrawFont", Phase::Draw, Creation::Font, "text drawn in the DC's font"},
    PressureCase{"DrawBrush", Phase::Draw, Creation::Brush, "a fill left out"},
    PressureCase{"DrawImageList", Phase::Draw, Creation::ImageListDraw, "an icon left out"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace qelvra::test
