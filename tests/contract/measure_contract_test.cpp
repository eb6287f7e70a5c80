// When the platform asks the owner to measure an owner-drawn entry: when its popup first shows,
// and again only once the entry was changed. The library relies on that: to have its entries
// measured again (after a settings change, a new caption) it modifies them or takes them out
// and puts them back, and after a change of scale it sets their type again.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/contract/contract_fixture.h"

namespace qelvra::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

std::vector<UINT> g_measured;  // itemID of every WM_MEASUREITEM the owner received
// The itemHeight and itemWidth each WM_MEASUREITEM came with, as height * 1000 + width.
std::vector<UINT> g_prefilled;
WNDPROC g_ownerProc = nullptr;

LRESULT CountMeasuring(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MEASUREITEM) {
    const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
    g_measured.push_back(mis->itemID);
    g_prefilled.push_back(mis->itemHeight * 1000 + mis->itemWidth);
  }
  return CallWindowProc(g_ownerProc, hWnd, msg, wParam, lParam);
}

class MeasureContract : public ContractTest {
 protected:
  void SetUp() override {
    ContractTest::SetUp();
    g_measured.clear();
    g_ownerProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(Owner(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountMeasuring)));
  }
  void TearDown() override {
    SetWindowLong(Owner(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_ownerProc));
    ContractTest::TearDown();
  }
  // The IDs measured while the popup was shown once and closed with Escape, each once, sorted.
  std::vector<UINT> ShowAndMeasure(HMENU popup) {
    g_measured.clear();
    testhost::Script().Escape();
    Track(popup, TPM_RETURNCMD);
    std::vector<UINT> ids = g_measured;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
  }
};

TEST_F(MeasureContract, EntriesAreMeasuredWhenFirstShownAndAgainOnlyOnceChanged) {
  const HMENU p = Popup("P", {11, 12});
  EXPECT_THAT(ShowAndMeasure(p), ElementsAre(11u, 12u)) << "first shown";

  const std::vector<UINT> again = ShowAndMeasure(p);
  if (!WineDeparts("every showing measures the entries again")) {
    EXPECT_THAT(again, ::testing::IsEmpty()) << "shown again unchanged";
  }

  ModifyMenu(p, 12, MF_BYCOMMAND | MF_OWNERDRAW, 12, 12);
  EXPECT_THAT(ShowAndMeasure(p), Contains(12u)) << "after ModifyMenu";

  RemoveMenu(p, 11, MF_BYCOMMAND);
  InsertMenu(p, 0, MF_BYPOSITION | MF_OWNERDRAW, 11, 11);
  EXPECT_THAT(ShowAndMeasure(p), Contains(11u)) << "taken out and put back";

  // What a change of scale does to every entry: its type and item bitmap (none) set again,
  // which changes nothing of it.
  MENUITEMINFO info;
  info.cbSize = MENUITEMINFO_SIZE;
  info.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfo(p, 1, TRUE, &info));
  info.fMask = MIIM_FTYPE | MIIM_BITMAP;
  info.hbmpItem = 0;
  ASSERT_TRUE(SetMenuItemInfo(p, 1, TRUE, &info));
  EXPECT_THAT(ShowAndMeasure(p), Contains(12u)) << "type and item bitmap set again";
  EXPECT_EQ(GetMenuState(p, 12, MF_BYCOMMAND) & MF_OWNERDRAW, MF_OWNERDRAW);
  CONTRACT_SKIP_WINE_DEPARTURES();
}

// The first WM_MEASUREITEM comes with the height of the dialog base unit in itemHeight (16 at
// the suite's 96 DPI), not the menu font's nor SM_CYMENU, and no width; on the bar too.
TEST_F(MeasureContract, TheFirstMeasureComesWithTheDialogBaseUnitHeight) {
  const HMENU p = Popup("P", {11, 12});
  EXPECT_THAT(ShowAndMeasure(p), ElementsAre(11u, 12u));
  EXPECT_THAT(g_prefilled, ::testing::Each(16u * 1000));

  g_prefilled.clear();
  AppendMenu(GetMenu(Owner()), MF_OWNERDRAW, 31, 31);
  DrawMenuBar(Owner());
  testhost::Script().Alt().Escape();
  Play();
  EXPECT_THAT(g_measured, Contains(31u));
  EXPECT_THAT(g_prefilled, ::testing::Each(16u * 1000));
}

}  // namespace
}  // namespace qelvra::test
