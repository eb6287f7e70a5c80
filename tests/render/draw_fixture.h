// Set-up of the drawing tests: the rendering fixture plus what a run-time load gives the
// painter (appearance defaults, the checked pattern, an image list of the demo icons), canvases
// to paint entries on, and a painter for whole popups and menu bars the way the platform asks
// for them: each entry measured, then drawn on one surface per menu window.
#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qelvra10/control/vur_idav_test_access.h"
#include "qelvra10/model/entry_records.h"
#include "qelvra10/platform/com_server.h"
#include "qelvra10/platform/win_gdi.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/resources/identity.h"
#include "testhost/assets/demo_icons.h"
#include "testhost/user/png.h"
#include "tests/render/render_fixture.h"
#include "tests/support/memory_canvas.h"

namespace qelvra::test {

// A memory canvas holding the menu font, as the DC of a platform's draw request does.
class Canvas : public MemoryCanvas {
 public:
  Canvas(int width, int height, COLORREF fill) : MemoryCanvas(width, height, fill) {
    SelectFont(MenuFont());
  }
  sim::Pixels Pixels() const { return *testhost::ReadPixels(dc()); }
};

// The font a DC holds now.
inline HGDIOBJ CurrentFont(HDC dc) {
  const HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SelectObject(dc, font);
  return font;
}

// Live GDI objects of the kinds a draw request could leave behind.
inline std::vector<int> GdiCounts() {
  std::vector<int> n;
  for (auto kind :
       {testhost::ObjectKind::DC, testhost::ObjectKind::Bitmap, testhost::ObjectKind::Brush,
        testhost::ObjectKind::Font, testhost::ObjectKind::Pen, testhost::ObjectKind::Icon})
    n.push_back(testhost::LiveCount(kind));
  return n;
}

class DrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // What a new instance and its run-time load leave: appearance defaults, the pattern, and
    // here the host's image list of 16 x 16 icons.
    C().UserControl_InitProperties();
    R().m_hCheckedPattern = static_cast<HBITMAP>(LoadImage(
        ThisModuleInstance(), qelvra::kCheckedPatternId, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    images_ = testhost::MakeDemoImageList();
    C().SetImageList(ole::Variant(static_cast<Long>(images_)));
    menuColor_ = GetSysColor(COLOR_MENU);
  }
  void TearDown() override {
    DeleteObject(R().m_hCheckedPattern);
    R().m_hCheckedPattern = 0;
    R().m_hImageList = 0;
    ImageList_Destroy(images_);
    ClearPicture();
    RenderTest::TearDown();
  }

  // ---- items ------------------------------------------------------------------------------
  // A top-level entry, then popup entries under it.
  Long AddBarItem(std::u16string caption, Long icon = -1) {
    return C().AddItem(std::move(caption), u"", u"", 0, 0, icon);
  }
  Long AddChild(Long parent, std::u16string caption, Long icon = -1, bool checked = false,
                bool enabled = true) {
    return C().AddItem(std::move(caption), u"", u"", 0, parent, icon, checked, enabled);
  }
  tMenuItem& Row(Long index) { return Internals(C()).Model().m_tItems(index); }
  HMENU PopupOf(Long parent) { return static_cast<HMENU>(Row(parent).lMenuId); }

  // The state bits the platform reports for a row's entry: from its menu entry's state.
  UINT StateOf(Long row, bool selected = false) {
    const tMenuItem& item = Row(row);
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_STATE;
    GetMenuItemInfo(item.hOwnerMenu, item.lMenuId, FALSE, &info);
    UINT state = selected ? ODS_SELECTED : 0;
    if (info.fState & MFS_CHECKED) state |= ODS_CHECKED;
    if (info.fState & MF_GRAYED) state |= ODS_GRAYED;
    if (info.fState & MF_DISABLED) state |= ODS_DISABLED;
    return state;
  }

  // ---- drawing ----------------------------------------------------------------------------
  void Draw(HDC dc, Long row, RECT rc, UINT state) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = static_cast<UINT>(Row(row).lMenuId);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = Row(row).hOwnerMenu;
    dis.hDC = dc;
    dis.rcItem = rc;
    // What the platform hands over: the entry's own item data, its record.
    dis.itemData = EntryItemData(Row(row).hOwnerMenu, Row(row).lMenuId, MF_BYCOMMAND);
    C().DrawItem(dis);
  }
  SIZE Measure(Long row) {
    Long w = 0, h = 0;
    Internals(C()).Measure().MeasureItem(Row(row).lMenuId, w, h);
    return SIZE{w, h};
  }
  Long H() { return R().m_lItemHeight; }

  // The rows of a menu in menu order.
  std::vector<Long> RowsOf(HMENU menu) {
    std::vector<Long> rows;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      MENUITEMINFO info{};
      info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
      info.fMask = MIIM_ID | MIIM_SUBMENU;
      GetMenuItemInfo(menu, i, TRUE, &info);
      rows.push_back(Internals(C()).Model().FindItemById(info.hSubMenu ? info.hSubMenu : info.wID));
    }
    return rows;
  }

  // A popup window's surface: every entry measured first (which places the shortcut column),
  // then drawn from the top inside a 3-pixel raised frame, the platform's popup border. The
  // platform gives owner-drawn popup entries the check-mark width less one beyond what they
  // ask for, and bar entries a few pixels.
  static constexpr int kPopupFrame = 3;
  static constexpr int kBarPadding = 8;
  std::unique_ptr<Canvas> PaintPopup(Long parent, const std::set<Long>& selected = {}) {
    const std::vector<Long> rows = RowsOf(PopupOf(parent));
    std::vector<SIZE> sizes;
    Long width = 0, height = 0;
    for (Long row : rows) {
      sizes.push_back(Measure(row));
      width = std::max(width, sizes.back().cx + GetSystemMetrics(SM_CXMENUCHECK) - 1);
      height += sizes.back().cy;
    }
    auto canvas =
        std::make_unique<Canvas>(width + 2 * kPopupFrame, height + 2 * kPopupFrame, menuColor_);
    RECT frame{0, 0, canvas->width(), canvas->height()};
    DrawEdge(canvas->dc(), &frame, EDGE_RAISED, BF_RECT);
    Long y = kPopupFrame;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const RECT rc{kPopupFrame, y, kPopupFrame + width, y + sizes[i].cy};
      Draw(canvas->dc(), rows[i], rc, StateOf(rows[i], selected.count(rows[i]) != 0));
      y += sizes[i].cy;
    }
    return canvas;
  }

  // The menu bar: the entries side by side, SM_CYMENU high, on a bar as wide as asked.
  std::unique_ptr<Canvas> PaintMenuBar(int width, const std::set<Long>& selected = {}) {
    auto canvas = std::make_unique<Canvas>(width, GetSystemMetrics(SM_CYMENU), menuColor_);
    Long x = 0;
    for (Long row : RowsOf(GetMenu(owner_))) {
      const SIZE size = Measure(row);
      const Long w = size.cx + kBarPadding;
      Draw(canvas->dc(), row, RECT{x, 0, x + w, size.cy}, StateOf(row, selected.count(row) != 0));
      x += w;
    }
    return canvas;
  }

  // ---- background picture -----------------------------------------------------------------
  // A 16 x 16 tile of soft diagonal stripes on a DC of its own, as the picture box holds one.
  void SetPicture() {
    picture_ = std::make_unique<Canvas>(kTile, kTile, RGB(236, 233, 216));
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x)
        if ((x + y) % 8 < 3) SetPixel(picture_->dc(), x, y, RGB(214, 222, 236));
    R().m_hPicDC = picture_->dc();
    R().m_lPicWidth = R().m_lPicHeight = kTile;
  }
  void ClearPicture() {
    R().m_hPicDC = 0;
    R().m_lPicWidth = R().m_lPicHeight = 0;
    picture_.reset();
  }
  static constexpr int kTile = 16;

  // ---- reference text ---------------------------------------------------------------------
  // The text drawn by DrawText alone at (x, y) in the menu font (bold when asked) and colour,
  // on a canvas of the given size and background: what the painter must have produced there.
  std::unique_ptr<Canvas> ReferenceText(int width, int height, COLORREF background,
                                        std::u16string_view text, int x, int y, COLORREF color,
                                        bool bold = false) {
    auto canvas = std::make_unique<Canvas>(width, height, background);
    DrawReferenceText(*canvas, text, x, y, color, bold);
    return canvas;
  }
  void DrawReferenceText(Canvas& canvas, std::u16string_view text, int x, int y, COLORREF color,
                         bool bold = false) {
    const LOGFONT lf = bold ? Bold(MenuFont()) : MenuFont();
    const HFONT font = CreateFontIndirect(&lf);
    const HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), color);
    RECT rc{x, y, canvas.width(), canvas.height()};
    DrawText(canvas.dc(), text.data(), static_cast<int>(text.size()), &rc, 0);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
  }
  // The "yY" height of the menu font: the height the painter centres captions by.
  Long TextHeight() { return TextHeightOf(MenuFont()); }

  // Pixels of the rectangle where two canvases differ.
  static int Differences(const Canvas& a, const Canvas& b, RECT r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
  }
  static int CountColor(const Canvas& c, RECT r, COLORREF color) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += c.At(x, y) == color;
    return n;
  }

  HIMAGELIST images_ = 0;
  COLORREF menuColor_ = 0;
  std::unique_ptr<Canvas> picture_;
};

}  // namespace qelvra::test
