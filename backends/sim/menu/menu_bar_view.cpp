// The menu bar as each window shows it. The picture stays on the window's surface, as a bar
// stays on screen; it is laid out and painted again only when the bar's entries, the menu font
// or the window's width have changed since, which is when the platform repaints a bar too.
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sim/core/handles.h"
#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"
#include "backends/sim/menu/menu_painter.h"
#include "backends/sim/menu/menu_store.h"
#include "qelvra10/platform/win_gdi.h"

namespace sim {
namespace {

struct EntryKey {
  UINT type = 0;
  UINT state = 0;
  Long id = 0;
  HMENU subMenu = 0;
  std::u16string text;
  HBITMAP bitmap = 0;
  bool modified = false;
  UINT width = 0;
  UINT height = 0;
  bool operator==(const EntryKey&) const = default;
};

// Everything the bar's picture depends on.
struct BarKey {
  HMENU menu = 0;
  Long windowWidth = 0;
  LOGFONT font;
  std::vector<EntryKey> entries;
  bool operator==(const BarKey& other) const {
    return menu == other.menu && windowWidth == other.windowWidth &&
           std::equal(std::begin(font.lfFaceName), std::end(font.lfFaceName),
                      std::begin(other.font.lfFaceName)) &&
           font.lfHeight == other.font.lfHeight && font.lfWeight == other.font.lfWeight &&
           entries == other.entries;
  }
};

struct BarView {
  BarKey key;
  BarLayout layout;
  int highlighted = -1;
  bool painted = false;
};

std::unordered_map<HWND, BarView>& Views() {
  static std::unordered_map<HWND, BarView> views;
  return views;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { Views().clear(); });
  return true;
}();

BarKey KeyOf(HWND hWnd, HMENU hBar) {
  BarKey key;
  key.menu = hBar;
  RECT window{};
  GetWindowRect(hWnd, &window);
  key.windowWidth = window.right - window.left;
  NONCLIENTMETRICS ncm;
  ncm.cbSize = sizeof(ncm);
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  key.font = ncm.lfMenuFont;
  if (const Menu* menu = FindMenu(hBar)) {
    for (const MenuEntry& e : menu->entries) {
      key.entries.push_back(EntryKey{e.type, e.state, e.id, e.subMenu, e.text, e.bitmap, e.modified,
                                     e.measuredWidth, e.measuredHeight});
    }
  }
  return key;
}

void PaintBarOn(HWND hWnd, HDC dc, const BarView& view);

// By value: the owner draws in between, and its handlers may change the views.
void PaintWholeBar(HWND hWnd, const BarView view) {
  const HDC dc = GetDC(hWnd);
  if (dc == 0) return;
  PaintBarOn(hWnd, dc, view);
  ReleaseDC(hWnd, dc);
}

void PaintBarOn(HWND hWnd, HDC dc, const BarView& view) {
  const MenuDcSetup setup(dc);
  PaintBarBackground(dc, view.layout.bar);
  const HMENU hBar = view.key.menu;
  for (std::size_t i = 0; i < view.layout.items.size(); ++i) {
    EntryPaint paint;
    paint.owner = hWnd;
    paint.menu = hBar;
    paint.position = static_cast<int>(i);
    paint.dc = dc;
    paint.rect = view.layout.items[i];
    paint.selected = static_cast<int>(i) == view.highlighted;
    paint.onBar = true;
    paint.action = ODA_DRAWENTIRE;
    PaintEntry(paint);
  }
}

}  // namespace

const BarLayout* EnsureMenuBar(HWND hWnd) {
  const HMENU hBar = GetMenu(hWnd);
  if (hBar == 0) {
    Views().erase(hWnd);
    return nullptr;
  }
  {
    const BarView& view = Views()[hWnd];
    if (view.painted && view.key == KeyOf(hWnd, hBar)) return &view.layout;
  }
  // Measuring sends messages whose handlers may do anything, so the view is looked up again
  // afterwards rather than held across the calls.
  BarLayout layout = LayoutMenuBar(hWnd, hBar);
  if (GetMenu(hWnd) != hBar) return nullptr;
  BarView& view = Views()[hWnd];
  if (view.key.menu != hBar) view.highlighted = -1;
  view.layout = std::move(layout);
  // The key is taken after measuring, which clears the entries' modified marks.
  view.key = KeyOf(hWnd, hBar);
  view.painted = true;
  if (view.highlighted >= static_cast<int>(view.layout.items.size())) view.highlighted = -1;
  PaintWholeBar(hWnd, view);
  auto it = Views().find(hWnd);
  return it != Views().end() ? &it->second.layout : nullptr;
}

const BarLayout* ShownMenuBar(HWND hWnd) {
  const auto it = Views().find(hWnd);
  if (it == Views().end() || !it->second.painted || it->second.key.menu != GetMenu(hWnd)) {
    return nullptr;
  }
  return &it->second.layout;
}

void PaintBarEntry(HWND hWnd, int position, bool selected, UINT action) {
  auto it = Views().find(hWnd);
  if (it == Views().end()) return;
  BarView& view = it->second;
  if (selected) {
    view.highlighted = position;
  } else if (view.highlighted == position) {
    view.highlighted = -1;
  }
  if (position < 0 || static_cast<std::size_t>(position) >= view.layout.items.size()) return;
  const HDC dc = GetDC(hWnd);
  if (dc == 0) return;
  EntryPaint paint;
  paint.owner = hWnd;
  paint.menu = view.key.menu;
  paint.position = position;
  paint.dc = dc;
  paint.rect = view.layout.items[static_cast<std::size_t>(position)];
  paint.selected = selected;
  paint.onBar = true;
  paint.action = action;
  {
    const MenuDcSetup setup(dc);
    PaintEntry(paint);
  }
  ReleaseDC(hWnd, dc);
}

int BarHighlight(HWND hWnd) {
  auto it = Views().find(hWnd);
  return it != Views().end() ? it->second.highlighted : -1;
}

void InvalidateMenuBars() {
  for (auto& [hWnd, view] : Views()) view.painted = false;
}

}  // namespace sim

void qelvra::simbackend::InvalidateMenuBars() {
  sim::InvalidateMenuBars();
}
