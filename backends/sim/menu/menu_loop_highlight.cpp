/*
 * Moves the highlight through open popups and along the menu bar, repainting the entry left and
 * the entry reached before WM_MENUSELECT goes to the owner. SelectStep and MoveAlongBar work out a
 * wrapped target and hand it to Select or SelectBar, which store the new selection before they
 * paint or send anything.
 */
#include "backends/sim/menu/menu_loop_session.h"

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"

#include <algorithm>

namespace sim::loop {

void MenuLoop::NotifySelect(HMENU hMenu, int position) {
  MenuEntry e;
  if (!EntryAt(hMenu, position, &e)) return;
  UINT flags = (e.Flags() & kSelectFlags) | MF_HILITE;
  if (mouse_) flags |= MF_MOUSESELECT;
  if (IsSystemMenu(hMenu)) flags |= MF_SYSMENU;
  const WORD item = e.IsPopup() ? static_cast<WORD>(position) : LOWORD(static_cast<WPARAM>(e.id));
  Send(WM_MENUSELECT, MAKELONG(item, static_cast<WORD>(flags)), static_cast<LPARAM>(hMenu));
}

void MenuLoop::Select(int level, int index) {
  OpenPopup& p = At(level);
  if (p.selected == index) return;
  const int old = p.selected;
  p.selected = index;
  PaintItem(level, old, ODA_SELECT);
  PaintItem(level, index, ODA_SELECT);
  // The owner may close popups while it draws, so the level is checked again before At is used.
  if (index != kNone && level <= Top()) NotifySelect(At(level).menu, index);
}

void MenuLoop::SelectStep(int level, int direction) {
  const HMENU hMenu = At(level).menu;
  const int count = EntryCount(hMenu);
  if (count == 0) return;
  int index = At(level).selected;
  // With nothing highlighted, start just outside the range, so that a step down lands on entry 0
  // and a step up on the last one.
  if (index == kNone) index = direction > 0 ? -1 : count;
  for (int step = 0; step < count; ++step) {
    // The second modulo brings a negative remainder back in range: with 5 entries, up from 0 gives
    // -1 + 5 = 4. A popup of separators alone runs out of steps and keeps its highlight.
    index = ((index + direction) % count + count) % count;
    MenuEntry e;
    if (EntryAt(hMenu, index, &e) && (e.type & MF_SEPARATOR) == 0) {
      Select(level, index);
      return;
    }
  }
}

void MenuLoop::SelectBar(int slot) {
  if (barSelected_ == slot) return;
  const int old = barSelected_;
  barSelected_ = slot;
  if (old >= 0) PaintBarEntry(owner_, old, false, ODA_SELECT);
  if (slot >= 0) PaintBarEntry(owner_, slot, true, ODA_SELECT);
  if (slot >= 0) {
    NotifySelect(bar_, slot);
  } else if (slot == kSystemSlot) {
    UINT flags = MF_POPUP | MF_HILITE | MF_SYSMENU;
    if (mouse_) flags |= MF_MOUSESELECT;
    Send(WM_MENUSELECT, MAKELONG(0, static_cast<WORD>(flags)), static_cast<LPARAM>(SystemMenu()));
  }
}

std::vector<int> MenuLoop::BarSlots() const {
  std::vector<int> slots;
  // The window menu comes first, so Left from bar entry 0 reaches it and Left again wraps to the
  // last entry.
  if (hasSystem_) slots.push_back(kSystemSlot);
  for (int i = 0; i < EntryCount(bar_); ++i) slots.push_back(i);
  return slots;
}

void MenuLoop::MoveAlongBar(int direction, bool open) {
  const std::vector<int> slots = BarSlots();
  if (slots.empty()) return;
  auto it = std::find(slots.begin(), slots.end(), barSelected_);
  const int here = it != slots.end() ? static_cast<int>(it - slots.begin()) : 0;
  const int count = static_cast<int>(slots.size());
  const int next = slots[static_cast<std::size_t>(((here + direction) % count + count) % count)];
  CloseFrom(0);
  SelectBar(next);
  if (open) OpenBarPopup(next, true);
}

}  // namespace sim::loop
