/*
 * Turns a screen point and a button into changes of the menu loop. HitTest finds what lies under
 * the point. Over a popup entry, moves, presses and releases go through HoverItem, which closes
 * deeper popups, moves the highlight, then opens the entry's submenu. A press outside every menu
 * cancels the loop, and a release on an entry hands it to Choose.
 */
#include "backends/sim/menu/menu_loop_session.h"

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"

namespace sim::loop {

MenuLoop::Hit MenuLoop::HitTest(POINT at) const {
  // Deepest popup first, since a submenu may lie over its parent.
  for (int level = Top(); level >= 0; --level) {
    const OpenPopup& p = *popups_[static_cast<std::size_t>(level)];
    if (!Contains(p.ScreenRect(), at)) continue;
    const POINT local{at.x - p.origin.x, at.y - p.origin.y};
    for (std::size_t i = 0; i < p.layout.items.size(); ++i) {
      if (Contains(p.layout.items[i], local)) return Hit{Hit::Item, level, static_cast<int>(i)};
    }
    // The border and gaps count as a hit, so a press there neither reaches a popup beneath nor
    // cancels the loop.
    return Hit{Hit::Frame, level, kNone};
  }
  if (track_) return Hit{};
  const POINT origin = WindowOrigin(owner_);
  const POINT local{at.x - origin.x, at.y - origin.y};
  if (hasSystem_ && Contains(WindowMenuIconRect(owner_), local)) {
    return Hit{Hit::Bar, kNone, kSystemSlot};
  }
  if (bar_ != 0) {
    if (const BarLayout* bar = EnsureMenuBar(owner_)) {
      for (std::size_t i = 0; i < bar->items.size(); ++i) {
        if (Contains(bar->items[i], local)) return Hit{Hit::Bar, kNone, static_cast<int>(i)};
      }
    }
  }
  return Hit{};
}

void MenuLoop::HoverItem(int level, int index) {
  // The same entry again leaves its open submenu alone.
  if (At(level).selected == index) return;
  CloseFrom(level + 1);
  Select(level, index);
  // Closing popups sends the owner messages, so this level may be gone by now.
  if (level <= Top()) OpenSubmenu(level, index, false);
}

void MenuLoop::HoverBar(int slot) {
  if (barSelected_ == slot) return;
  CloseFrom(0);
  SelectBar(slot);
  if (dropped_) OpenBarPopup(slot, false);
}

void MenuLoop::MouseMove(POINT at) {
  mouse_ = true;
  const Hit h = HitTest(at);
  if (h.kind == Hit::Item) HoverItem(h.level, h.index);
  if (h.kind == Hit::Bar) HoverBar(h.index);
}

bool MenuLoop::Usable(int vKey) const {
  return vKey == VK_LBUTTON || (vKey == VK_RBUTTON && (!track_ || (flags_ & TPM_RIGHTBUTTON)));
}

void MenuLoop::ButtonDown(int vKey, POINT at) {
  mouse_ = true;
  const Hit h = HitTest(at);
  if (h.kind == Hit::None) {
    // Pressed beside every menu: they all close, and the release of that press goes with
    // them rather than into whatever the script does next.
    Cancel();
    if (TakeUserRelease(vKey)) qelvra::simbackend::SetAsyncKeyState(vKey, false);
    return;
  }
  if (!Usable(vKey)) return;
  if (h.kind == Hit::Item) HoverItem(h.level, h.index);
  if (h.kind == Hit::Bar) {
    if (h.index == barSelected_ && !popups_.empty()) {
      Cancel();  // the open entry pressed again closes the menu
      return;
    }
    CloseFrom(0);
    SelectBar(h.index);
    // Set here too because OpenBarPopup returns early for an entry without a submenu; moving along
    // the bar then still opens popups.
    dropped_ = true;
    OpenBarPopup(h.index, false);
  }
}

void MenuLoop::ButtonUp(int vKey, POINT at) {
  mouse_ = true;
  if (!Usable(vKey)) return;
  const Hit h = HitTest(at);
  if (h.kind == Hit::Item) {
    HoverItem(h.level, h.index);
    if (h.level <= Top()) Choose(At(h.level).menu, h.index);
  } else if (h.kind == Hit::Bar && h.index >= 0) {
    // kSystemSlot is negative, so a release on the window menu's icon chooses nothing.
    Choose(bar_, h.index);  // a command right on the bar
  }
}

}  // namespace sim::loop
