/*
 * Turns keys and typed characters into moves, openings and choices on the menus. The handlers
 * PressKey calls work on the bar while no popup is open and otherwise on the active level, closing
 * deeper popups before they move the highlight there. TypeCharacter looks for a mnemonic first and
 * asks the owner only when none matches; both routes can lead to Execute or SelectAt. Commands end
 * in ChooseByKey, which closes the menu for an inactive one too.
 */
#include "backends/sim/menu/menu_loop_session.h"

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"

#include <algorithm>
#include <cstdlib>

namespace sim::loop {

void MenuLoop::ChooseByKey(HMENU hMenu, int position) {
  MenuEntry e;
  if (!EntryAt(hMenu, position, &e)) return;
  // Only a grayed or disabled command cancels the menu. Separators and entries with a submenu fall
  // through to Choose, which ignores them, so the menu stays open.
  if (Inactive(e) && !e.IsPopup() && (e.type & MF_SEPARATOR) == 0) {
    Cancel();
    return;
  }
  Choose(hMenu, position);
}

void MenuLoop::PressKey(int vKey) {
  // From here on WM_MENUSELECT goes out without MF_MOUSESELECT, and a window-menu choice is posted
  // without a screen point.
  mouse_ = false;
  // A key that works in the menu shows the underlines; one that closes it has no need to.
  if (vKey != VK_ESCAPE && vKey != VK_MENU && vKey != VK_F10) ShowAccelerators();
  switch (vKey) {
    case VK_ESCAPE:
      Escape();
      return;
    case VK_MENU:
    case VK_F10:
      Cancel();
      return;
    case VK_UP:
    case VK_DOWN:
      Vertical(vKey == VK_DOWN ? +1 : -1);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      Horizontal(vKey == VK_RIGHT ? +1 : -1);
      return;
    case VK_RETURN:
      Enter();
      return;
    default:
      return;
  }
}

void MenuLoop::Escape() {
  if (popups_.empty()) {
    Cancel();
  } else if (Top() == 0) {
    if (track_) {
      Cancel();
    } else {
      CloseFrom(0);  // back to the bar, its entry still highlighted
      dropped_ = false;
    }
  } else {
    CloseFrom(Top());
  }
}

void MenuLoop::Vertical(int direction) {
  if (popups_.empty()) {
    if (!track_ && barSelected_ != kNone) OpenBarPopup(barSelected_, true);
    return;
  }
  const int level = ActiveLevel();
  CloseFrom(level + 1);
  SelectStep(level, direction);
}

// Works in two passes: the first finds the nearest column in the direction, the second the entry
// in it whose middle is closest in height. From an entry at 20 to 40 (middle 30), one at 0 to 20
// is 20 away and one at 20 to 44 is 2 away, so the latter wins. On a tie the upper entry stays.
// Returns false with nothing changed when there is no such column or it holds only separators.
bool MenuLoop::CrossColumn(int level, int direction) {
  OpenPopup& p = At(level);
  if (p.selected == kNone) return false;
  const RECT here = p.layout.items[static_cast<std::size_t>(p.selected)];
  Long columnLeft = 0;
  bool found = false;
  for (const RECT& r : p.layout.items) {
    const bool beyond = direction > 0 ? r.left > here.left : r.left < here.left;
    if (!beyond) continue;
    const bool nearer = direction > 0 ? r.left < columnLeft : r.left > columnLeft;
    if (!found || nearer) columnLeft = r.left;
    found = true;
  }
  if (!found) return false;
  const Long middle = (here.top + here.bottom) / 2;
  int best = kNone;
  Long bestDistance = 0;
  for (std::size_t i = 0; i < p.layout.items.size(); ++i) {
    const RECT& r = p.layout.items[i];
    MenuEntry e;
    if (r.left != columnLeft || !EntryAt(p.menu, static_cast<int>(i), &e) ||
        (e.type & MF_SEPARATOR) != 0) {
      continue;
    }
    const Long distance = std::abs((r.top + r.bottom) / 2 - middle);
    if (best == kNone || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  if (best == kNone) return false;
  CloseFrom(level + 1);
  Select(level, best);
  return true;
}

void MenuLoop::Horizontal(int direction) {
  if (popups_.empty()) {
    if (!track_) MoveAlongBar(direction, false);
    return;
  }
  const int level = ActiveLevel();
  const int selected = At(level).selected;
  MenuEntry e;
  if (direction > 0 && selected != kNone && EntryAt(At(level).menu, selected, &e) && e.IsPopup() &&
      !Inactive(e)) {
    // The submenu may already be open, for instance after the mouse passed over its entry; then
    // the key only steps into it.
    if (level < Top()) {
      SelectStep(level + 1, +1);
    } else {
      OpenSubmenu(level, selected, true);
    }
    return;
  }
  if (direction < 0 && level > 0) {
    CloseFrom(level);
    return;
  }
  // Only when no column lies that way does the key leave the popup for the neighbouring bar entry.
  // A TrackPopupMenu popup has no bar to move along.
  if (CrossColumn(level, direction)) return;
  if (!track_) MoveAlongBar(direction, true);
}

void MenuLoop::Enter() {
  if (popups_.empty()) {
    if (track_ || barSelected_ == kNone) return;
    // When no popup opens, the entry is carried out as a command. The window menu's slot is
    // negative and no position in the bar, so it must not get that far.
    if (!OpenBarPopup(barSelected_, true) && barSelected_ >= 0) ChooseByKey(bar_, barSelected_);
    return;
  }
  const int level = ActiveLevel();
  const int selected = At(level).selected;
  if (selected == kNone) return;
  MenuEntry e;
  if (!EntryAt(At(level).menu, selected, &e)) return;
  if (e.IsPopup()) {
    if (level < Top()) {
      SelectStep(level + 1, +1);
    } else {
      OpenSubmenu(level, selected, true);
    }
    return;
  }
  ChooseByKey(At(level).menu, selected);
}

// A negative level means the bar. The position may come straight from the owner's WM_MENUCHAR
// answer, so it is checked before anything is closed or highlighted.
void MenuLoop::Execute(int level, int position) {
  if (level < 0) {
    if (position < 0 || position >= EntryCount(bar_)) return;
    CloseFrom(0);
    SelectBar(position);
    if (!OpenBarPopup(position, true)) ChooseByKey(bar_, position);
    return;
  }
  if (position < 0 || position >= EntryCount(At(level).menu)) return;
  CloseFrom(level + 1);
  Select(level, position);
  if (!OpenSubmenu(level, position, true)) ChooseByKey(At(level).menu, position);
}

void MenuLoop::SelectAt(int level, int position) {
  if (level < 0) {
    if (position < 0 || position >= EntryCount(bar_)) return;
    CloseFrom(0);
    SelectBar(position);
    return;
  }
  if (position < 0 || position >= EntryCount(At(level).menu)) return;
  CloseFrom(level + 1);
  Select(level, position);
}

// Returns false when the character leads to nothing; RunBar then cancels the loop it was about to
// run, while TakeInput ignores the result.
bool MenuLoop::TypeCharacter(char16_t ch) {
  mouse_ = false;
  ShowAccelerators();
  const int level = popups_.empty() ? kNone : ActiveLevel();
  const HMENU hMenu = level == kNone ? bar_ : At(level).menu;
  if (hMenu == 0) return false;
  const char16_t wanted = UpperCase(ch);
  std::vector<int> matches;
  if (const Menu* menu = FindMenu(hMenu)) {
    for (std::size_t i = 0; i < menu->entries.size(); ++i) {
      const MenuEntry& e = menu->entries[i];
      if ((e.type & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP)) != 0) continue;
      if (Mnemonic(SplitEntryText(e.text).label) == wanted) matches.push_back(static_cast<int>(i));
    }
  }
  if (matches.size() == 1) {
    Execute(level, matches.front());
    return true;
  }
  if (matches.size() > 1) {
    // Several entries share the mnemonic: each press moves to the next of them.
    const int current = level == kNone ? barSelected_ : At(level).selected;
    // The matches are in ascending order, so this finds the first one after the highlight: with
    // matches 1, 4 and 6, a highlight on 4 moves to 6, and one on 6 wraps to 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), current);
    SelectAt(level, next != matches.end() ? *next : matches.front());
    return true;
  }
  // Owner-drawn entries have no text of their own: the owner says what the character means.
  WORD flags = level == kNone ? 0 : MF_POPUP;
  if (IsSystemMenu(hMenu)) flags |= MF_SYSMENU;
  const LRESULT answer = Send(WM_MENUCHAR, MAKELONG(ch, flags), static_cast<LPARAM>(hMenu));
  // The owner may have closed this popup while it handled the message; its answer then refers to a
  // level that no longer exists.
  if (level != kNone && level > Top()) return false;
  const int position = LOWORD(static_cast<WPARAM>(answer));
  switch (HIWORD(static_cast<WPARAM>(answer))) {
    case MNC_EXECUTE:
      Execute(level, position);
      return true;
    case MNC_SELECT:
      SelectAt(level, position);
      return true;
    case MNC_CLOSE:
      Cancel();
      return true;
    default:
      return false;
  }
}

}  // namespace sim::loop
