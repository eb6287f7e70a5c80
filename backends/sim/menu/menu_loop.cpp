#include "backends/sim/menu/menu_loop.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"
#include "backends/sim/menu/menu_painter.h"
#include "backends/sim/menu/menu_store.h"
#include "platform/win_gdi.h"
#include "testhost/host/desktop.h"

namespace sim {
namespace {

constexpr int kNone = -1;
// The window menu's place on the bar, left of the first entry.
constexpr int kSystemSlot = -2;
constexpr int kVkF10 = 0x79;
// The flags WM_MENUSELECT reports of an entry.
constexpr UINT kSelectFlags =
    MF_BITMAP | MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_OWNERDRAW | MF_POPUP | MF_SEPARATOR;
constexpr WORD kMenuClosed = 0xFFFF;

bool IsSystemMenu(HMENU hMenu) {
  const Menu* menu = FindMenu(hMenu);
  return menu != nullptr && menu->systemMenuOf != 0;
}

// A copy of the entry, or nullopt-like empty entry with id -1 when it is gone.
bool EntryAt(HMENU hMenu, int position, MenuEntry* out) {
  const Menu* menu = FindMenu(hMenu);
  if (menu == nullptr || position < 0 ||
      static_cast<std::size_t>(position) >= menu->entries.size()) {
    return false;
  }
  *out = menu->entries[static_cast<std::size_t>(position)];
  return true;
}

int EntryCount(HMENU hMenu) {
  const Menu* menu = FindMenu(hMenu);
  return menu != nullptr ? static_cast<int>(menu->entries.size()) : 0;
}

bool Inactive(const MenuEntry& e) {
  return (e.state & (MF_GRAYED | MF_DISABLED)) != 0;
}

bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT Offset(RECT r, Long dx, Long dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

POINT WindowOrigin(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  return POINT{r.left, r.top};
}

struct OpenPopup {
  HMENU menu = 0;
  PopupLayout layout;
  POINT origin;  // screen
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ previous = 0;
  std::unique_ptr<MenuDcSetup> setup;
  int selected = kNone;

  RECT ScreenRect() const {
    return RECT{origin.x, origin.y, origin.x + layout.size.cx, origin.y + layout.size.cy};
  }
  ~OpenPopup() {
    if (dc == 0) return;
    setup.reset();
    if (previous != 0) SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

class MenuLoop;
std::vector<MenuLoop*>& Loops() {
  static std::vector<MenuLoop*> loops;
  return loops;
}

class MenuLoop {
 public:
  MenuLoop(HWND owner, UINT flags, bool track) : owner_(owner), flags_(flags), track_(track) {
    Loops().push_back(this);
  }
  ~MenuLoop() {
    popups_.clear();
    Leave();
  }
  MenuLoop(const MenuLoop&) = delete;
  MenuLoop& operator=(const MenuLoop&) = delete;

  BOOL Track(HMENU hMenu, int x, int y) {
    Send(WM_ENTERMENULOOP, TRUE, 0);
    if (Notify()) Send(WM_INITMENU, static_cast<WPARAM>(hMenu), 0);
    if (OpenPopupMenu(hMenu, 0, [&](SIZE size) { return TrackPlacement(size, x, y, flags_); })) {
      Run();
    }
    Finish();
    if ((flags_ & TPM_RETURNCMD) != 0) return chosen_ ? chosenId_ : 0;
    if (chosen_ && (flags_ & TPM_NONOTIFY) == 0) DeliverChoice();
    return TRUE;
  }

  // The point of a click decides what opens; the hit-test code in SC_MOUSEMENU's low bits says
  // no more than the point does.
  void RunBar(bool mouse, LPARAM lParam) {
    bar_ = GetMenu(owner_);
    const Window* window = FindWindow(owner_);
    hasSystem_ = window != nullptr && window->hasSystemMenu;
    if (bar_ == 0 && !hasSystem_) return;
    if (bar_ != 0) EnsureMenuBar(owner_);
    int startSlot = kNone;
    if (mouse) {
      const POINT at{static_cast<Long>(static_cast<SHORT>(LOWORD(static_cast<WPARAM>(lParam)))),
                     static_cast<Long>(static_cast<SHORT>(HIWORD(static_cast<WPARAM>(lParam))))};
      const Hit h = HitTest(at);
      if (h.kind != Hit::Bar) return;  // a click on neither the bar nor the icon opens nothing
      startSlot = h.index;
    }
    const bool onSystem = (mouse && startSlot == kSystemSlot) || (!mouse && lParam == u' ') ||
                          (!mouse && lParam == 0 && EntryCount(bar_) == 0);
    if (onSystem && !hasSystem_) return;
    Send(WM_ENTERMENULOOP, FALSE, 0);
    Send(WM_INITMENU, static_cast<WPARAM>(onSystem ? SystemMenu() : bar_), 0);
    if (mouse) {
      mouse_ = true;
      SelectBar(startSlot);
      dropped_ = true;
      OpenBarPopup(startSlot, false);
    } else if (onSystem) {
      SelectBar(kSystemSlot);
      if (lParam == u' ') OpenBarPopup(kSystemSlot, true);
    } else if (lParam == 0) {
      SelectBar(0);
    } else if (!TypeCharacter(static_cast<char16_t>(lParam))) {
      Cancel();
    }
    Run();
    Finish();
    if (chosen_) DeliverChoice();
  }

  void ForEachPopup(const std::function<void(const RECT&, HDC)>& fn) const {
    for (const auto& p : popups_) fn(p->ScreenRect(), p->dc);
  }

  bool FindEntry(HMENU hMenu, int position, RECT* screen) const {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
      const OpenPopup& p = **it;
      if (p.menu != hMenu) continue;
      if (position < 0 || static_cast<std::size_t>(position) >= p.layout.items.size()) {
        return false;
      }
      *screen = Offset(p.layout.items[static_cast<std::size_t>(position)], p.origin.x, p.origin.y);
      return true;
    }
    return false;
  }

 private:
  struct Hit {
    enum Kind { None, Item, Frame, Bar } kind = None;
    int level = kNone;
    int index = kNone;  // the entry; on the bar a bar position or kSystemSlot
  };

  // TPM_NONOTIFY keeps the initialisation messages and the command from the owner.
  bool Notify() const { return (flags_ & TPM_NONOTIFY) == 0; }
  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessage(owner_, msg, wParam, lParam);
  }
  int Top() const { return static_cast<int>(popups_.size()) - 1; }
  HMENU SystemMenu() const { return hasSystem_ ? GetSystemMenu(owner_, FALSE) : 0; }
  OpenPopup& At(int level) { return *popups_[static_cast<std::size_t>(level)]; }

  // The popup the keyboard works in: the deepest one, unless the deepest was opened by the
  // mouse and not entered yet; then its parent, whose entry opened it.
  int ActiveLevel() const {
    const int top = Top();
    if (top > 0 && popups_[static_cast<std::size_t>(top)]->selected == kNone) return top - 1;
    return top;
  }

  // ---- running -----------------------------------------------------------------------------
  void Run() {
    while (!done_) {
      if (!IsWindow(owner_)) {
        done_ = true;
        break;
      }
      DropVanishedMenus();
      if (done_) break;
      InputStep step;
      if (!Script().Take(&step)) {
        Cancel();  // no more input: as if the user clicked beside the menus
        break;
      }
      Handle(step);
    }
  }

  // A menu the owner destroyed while it was open closes with everything below it.
  void DropVanishedMenus() {
    for (int level = 0; level <= Top(); ++level) {
      if (FindMenu(At(level).menu) != nullptr) continue;
      CloseFrom(level);
      if (level == 0 && track_) Cancel();
      break;
    }
  }

  void Handle(const InputStep& step) {
    if (RunSideStep(step)) return;
    POINT point;
    switch (step.kind) {
      case InputStep::Kind::Move:
      case InputStep::Kind::MoveToEntry:
      case InputStep::Kind::MoveToIcon:
        if (!ResolvePoint(step, &point)) return;
        SetCursorPosition(point);
        MouseMove(point);
        return;
      case InputStep::Kind::ButtonDown:
        SetAsyncKeyState(step.vKey, true);
        ButtonDown(step.vKey, CursorPosition());
        return;
      case InputStep::Kind::ButtonUp:
        SetAsyncKeyState(step.vKey, false);
        ButtonUp(step.vKey, CursorPosition());
        return;
      case InputStep::Kind::Key:
        PressKey(step.vKey);
        return;
      case InputStep::Kind::AltChar:
      case InputStep::Kind::Char:
        TypeCharacter(step.ch);
        return;
      default:
        return;
    }
  }

  void Cancel() { done_ = true; }

  void Choose(HMENU hMenu, int position) {
    MenuEntry e;
    if (!EntryAt(hMenu, position, &e)) return;
    if ((e.type & MF_SEPARATOR) != 0 || Inactive(e) || e.IsPopup()) return;
    chosen_ = true;
    chosenId_ = e.id;
    chosenSystem_ = IsSystemMenu(hMenu);
    chosenByMouse_ = mouse_;
    chosenAt_ = CursorPosition();
    done_ = true;
  }

  void Finish() {
    CloseFrom(0);
    if (!track_ && barSelected_ >= 0) PaintBarEntry(owner_, barSelected_, false, ODA_SELECT);
    barSelected_ = kNone;
    Send(WM_MENUSELECT, MAKELONG(0, kMenuClosed), 0);
    Send(WM_EXITMENULOOP, track_ ? TRUE : FALSE, 0);
    // The loop is over before the choice is delivered: a command handler may open a menu.
    Leave();
  }

  void Leave() {
    auto it = std::find(Loops().begin(), Loops().end(), this);
    if (it != Loops().end()) Loops().erase(it);
  }

  void DeliverChoice() {
    if (chosenSystem_) {
      const LPARAM at = chosenByMouse_
                            ? static_cast<LPARAM>(MAKELONG(static_cast<WORD>(chosenAt_.x),
                                                           static_cast<WORD>(chosenAt_.y)))
                            : 0;
      Send(WM_SYSCOMMAND, static_cast<WPARAM>(chosenId_), at);
    } else {
      Send(WM_COMMAND, MAKELONG(LOWORD(static_cast<WPARAM>(chosenId_)), 0), 0);
    }
  }

  // ---- popups ------------------------------------------------------------------------------
  template <typename Place>
  bool OpenPopupMenu(HMENU hMenu, int parentPosition, Place place) {
    if (Notify()) {
      Send(WM_INITMENUPOPUP, static_cast<WPARAM>(hMenu),
           MAKELONG(static_cast<WORD>(parentPosition), IsSystemMenu(hMenu) ? 1 : 0));
    }
    if (FindMenu(hMenu) == nullptr) return false;
    auto popup = std::make_unique<OpenPopup>();
    popup->menu = hMenu;
    popup->layout = LayoutPopup(owner_, hMenu);
    if (FindMenu(hMenu) == nullptr) return false;
    popup->origin = place(popup->layout.size);
    popup->dc = CreateCompatibleDC(0);
    popup->bitmap = CreateCompatibleBitmap(popup->dc, std::max<Long>(1, popup->layout.size.cx),
                                           std::max<Long>(1, popup->layout.size.cy));
    popup->previous = SelectObject(popup->dc, popup->bitmap);
    popup->setup = std::make_unique<MenuDcSetup>(popup->dc);
    PaintPopupFrame(popup->dc, popup->layout.size, popup->layout.dividers);
    popups_.push_back(std::move(popup));
    const int level = Top();
    for (std::size_t i = 0; i < At(level).layout.items.size(); ++i) {
      PaintItem(level, static_cast<int>(i), ODA_DRAWENTIRE);
    }
    return true;
  }

  void PaintItem(int level, int index, UINT action) {
    if (level > Top()) return;
    OpenPopup& p = At(level);
    if (index < 0 || static_cast<std::size_t>(index) >= p.layout.items.size()) return;
    EntryPaint paint;
    paint.owner = owner_;
    paint.menu = p.menu;
    paint.position = index;
    paint.dc = p.dc;
    paint.rect = p.layout.items[static_cast<std::size_t>(index)];
    paint.selected = index == p.selected;
    paint.action = action;
    PaintEntry(paint);
  }

  void CloseFrom(int level) {
    while (Top() >= level && Top() >= 0) popups_.pop_back();
  }

  bool OpenSubmenu(int level, int index, bool selectFirst) {
    MenuEntry e;
    if (!EntryAt(At(level).menu, index, &e) || !e.IsPopup() || Inactive(e)) return false;
    const RECT parent = At(level).ScreenRect();
    const RECT entry = Offset(At(level).layout.items[static_cast<std::size_t>(index)],
                              At(level).origin.x, At(level).origin.y);
    if (!OpenPopupMenu(e.subMenu, index,
                       [&](SIZE size) { return SubmenuPlacement(size, parent, entry); })) {
      return false;
    }
    if (selectFirst) SelectStep(Top(), +1);
    return true;
  }

  // ---- highlight ---------------------------------------------------------------------------
  void NotifySelect(HMENU hMenu, int position) {
    MenuEntry e;
    if (!EntryAt(hMenu, position, &e)) return;
    UINT flags = (e.Flags() & kSelectFlags) | MF_HILITE;
    if (mouse_) flags |= MF_MOUSESELECT;
    if (IsSystemMenu(hMenu)) flags |= MF_SYSMENU;
    const WORD item = e.IsPopup() ? static_cast<WORD>(position) : LOWORD(static_cast<WPARAM>(e.id));
    Send(WM_MENUSELECT, MAKELONG(item, static_cast<WORD>(flags)), static_cast<LPARAM>(hMenu));
  }

  void Select(int level, int index) {
    OpenPopup& p = At(level);
    if (p.selected == index) return;
    const int old = p.selected;
    p.selected = index;
    PaintItem(level, old, ODA_SELECT);
    PaintItem(level, index, ODA_SELECT);
    if (index != kNone && level <= Top()) NotifySelect(At(level).menu, index);
  }

  // Moves the highlight by one selectable entry (separators are skipped), wrapping round.
  void SelectStep(int level, int direction) {
    const HMENU hMenu = At(level).menu;
    const int count = EntryCount(hMenu);
    if (count == 0) return;
    int index = At(level).selected;
    if (index == kNone) index = direction > 0 ? -1 : count;
    for (int step = 0; step < count; ++step) {
      index = ((index + direction) % count + count) % count;
      MenuEntry e;
      if (EntryAt(hMenu, index, &e) && (e.type & MF_SEPARATOR) == 0) {
        Select(level, index);
        return;
      }
    }
  }

  void SelectBar(int slot) {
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

  RECT BarSlotScreenRect(int slot) const {
    const POINT origin = WindowOrigin(owner_);
    if (slot == kSystemSlot) {
      // The window menu drops from the caption's lower edge, not from the icon inside it.
      const RECT icon = WindowMenuIconRect(owner_);
      const RECT caption = CaptionRect(owner_);
      return Offset(RECT{icon.left, caption.top, icon.right, caption.bottom + 1}, origin.x,
                    origin.y);
    }
    const BarLayout* bar = EnsureMenuBar(owner_);
    if (bar == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= bar->items.size()) {
      return RECT{};
    }
    return Offset(bar->items[static_cast<std::size_t>(slot)], origin.x, origin.y);
  }

  bool OpenBarPopup(int slot, bool selectFirst) {
    HMENU sub = 0;
    if (slot == kSystemSlot) {
      sub = SystemMenu();
    } else if (slot >= 0) {
      MenuEntry e;
      if (!EntryAt(bar_, slot, &e) || !e.IsPopup() || Inactive(e)) return false;
      sub = e.subMenu;
    }
    if (sub == 0) return false;
    dropped_ = true;
    const RECT anchor = BarSlotScreenRect(slot);
    if (!OpenPopupMenu(sub, slot == kSystemSlot ? 0 : slot,
                       [&](SIZE size) { return DropPlacement(size, anchor); })) {
      return false;
    }
    if (selectFirst) SelectStep(Top(), +1);
    return true;
  }

  // The bar's places in order: the window menu, then the entries.
  std::vector<int> BarSlots() const {
    std::vector<int> slots;
    if (hasSystem_) slots.push_back(kSystemSlot);
    for (int i = 0; i < EntryCount(bar_); ++i) slots.push_back(i);
    return slots;
  }

  void MoveAlongBar(int direction, bool open) {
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

  // ---- mouse -------------------------------------------------------------------------------
  Hit HitTest(POINT at) const {
    for (int level = Top(); level >= 0; --level) {
      const OpenPopup& p = *popups_[static_cast<std::size_t>(level)];
      if (!Contains(p.ScreenRect(), at)) continue;
      const POINT local{at.x - p.origin.x, at.y - p.origin.y};
      for (std::size_t i = 0; i < p.layout.items.size(); ++i) {
        if (Contains(p.layout.items[i], local)) return Hit{Hit::Item, level, static_cast<int>(i)};
      }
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

  void HoverItem(int level, int index) {
    if (At(level).selected == index) return;
    CloseFrom(level + 1);
    Select(level, index);
    if (level <= Top()) OpenSubmenu(level, index, false);
  }

  void HoverBar(int slot) {
    if (barSelected_ == slot) return;
    CloseFrom(0);
    SelectBar(slot);
    if (dropped_) OpenBarPopup(slot, false);
  }

  void MouseMove(POINT at) {
    mouse_ = true;
    const Hit h = HitTest(at);
    if (h.kind == Hit::Item) HoverItem(h.level, h.index);
    if (h.kind == Hit::Bar) HoverBar(h.index);
  }

  bool Usable(int vKey) const {
    return vKey == VK_LBUTTON || (vKey == VK_RBUTTON && (!track_ || (flags_ & TPM_RIGHTBUTTON)));
  }

  void ButtonDown(int vKey, POINT at) {
    mouse_ = true;
    const Hit h = HitTest(at);
    if (h.kind == Hit::None) {
      // Pressed beside every menu: they all close, and the release of that press goes with
      // them rather than into whatever the script does next.
      Cancel();
      const InputStep* next = Script().Peek();
      if (next != nullptr && next->kind == InputStep::Kind::ButtonUp && next->vKey == vKey) {
        InputStep release;
        Script().Take(&release);
        SetAsyncKeyState(vKey, false);
      }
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
      dropped_ = true;
      OpenBarPopup(h.index, false);
    }
  }

  void ButtonUp(int vKey, POINT at) {
    mouse_ = true;
    if (!Usable(vKey)) return;
    const Hit h = HitTest(at);
    if (h.kind == Hit::Item) {
      HoverItem(h.level, h.index);
      if (h.level <= Top()) Choose(At(h.level).menu, h.index);
    } else if (h.kind == Hit::Bar && h.index >= 0) {
      Choose(bar_, h.index);  // a command right on the bar
    }
  }

  // ---- keyboard ----------------------------------------------------------------------------
  void PressKey(int vKey) {
    mouse_ = false;
    switch (vKey) {
      case VK_ESCAPE:
        Escape();
        return;
      case VK_MENU:
      case kVkF10:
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

  void Escape() {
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

  void Vertical(int direction) {
    if (popups_.empty()) {
      if (!track_ && barSelected_ != kNone) OpenBarPopup(barSelected_, true);
      return;
    }
    const int level = ActiveLevel();
    CloseFrom(level + 1);
    SelectStep(level, direction);
  }

  // Into the neighbouring column of a popup with column breaks, to the entry nearest in height.
  bool CrossColumn(int level, int direction) {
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

  void Horizontal(int direction) {
    if (popups_.empty()) {
      if (!track_) MoveAlongBar(direction, false);
      return;
    }
    const int level = ActiveLevel();
    const int selected = At(level).selected;
    MenuEntry e;
    if (direction > 0 && selected != kNone && EntryAt(At(level).menu, selected, &e) &&
        e.IsPopup() && !Inactive(e)) {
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
    if (CrossColumn(level, direction)) return;
    if (!track_) MoveAlongBar(direction, true);
  }

  void Enter() {
    if (popups_.empty()) {
      if (track_ || barSelected_ == kNone) return;
      if (!OpenBarPopup(barSelected_, true) && barSelected_ >= 0) Choose(bar_, barSelected_);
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
    Choose(At(level).menu, selected);
  }

  // Chooses or highlights the entry at a position of the active menu (-1: the bar), as a
  // mnemonic or the owner's WM_MENUCHAR answer asks.
  void Execute(int level, int position) {
    if (level < 0) {
      if (position < 0 || position >= EntryCount(bar_)) return;
      CloseFrom(0);
      SelectBar(position);
      if (!OpenBarPopup(position, true)) Choose(bar_, position);
      return;
    }
    if (position < 0 || position >= EntryCount(At(level).menu)) return;
    CloseFrom(level + 1);
    Select(level, position);
    if (!OpenSubmenu(level, position, true)) Choose(At(level).menu, position);
  }

  void SelectAt(int level, int position) {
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

  // True when the character did something.
  bool TypeCharacter(char16_t ch) {
    mouse_ = false;
    const int level = popups_.empty() ? kNone : ActiveLevel();
    const HMENU hMenu = level == kNone ? bar_ : At(level).menu;
    if (hMenu == 0) return false;
    const char16_t wanted = UpperCase(ch);
    std::vector<int> matches;
    if (const Menu* menu = FindMenu(hMenu)) {
      for (std::size_t i = 0; i < menu->entries.size(); ++i) {
        const MenuEntry& e = menu->entries[i];
        if ((e.type & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP)) != 0) continue;
        if (Mnemonic(SplitEntryText(e.text).label) == wanted)
          matches.push_back(static_cast<int>(i));
      }
    }
    if (matches.size() == 1) {
      Execute(level, matches.front());
      return true;
    }
    if (matches.size() > 1) {
      // Several entries share the mnemonic: each press moves to the next of them.
      const int current = level == kNone ? barSelected_ : At(level).selected;
      auto next = std::upper_bound(matches.begin(), matches.end(), current);
      SelectAt(level, next != matches.end() ? *next : matches.front());
      return true;
    }
    // Owner-drawn entries have no text of their own: the owner says what the character means.
    WORD flags = level == kNone ? 0 : MF_POPUP;
    if (IsSystemMenu(hMenu)) flags |= MF_SYSMENU;
    const LRESULT answer = Send(WM_MENUCHAR, MAKELONG(ch, flags), static_cast<LPARAM>(hMenu));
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

  HWND owner_;
  UINT flags_;
  bool track_;
  HMENU bar_ = 0;
  // The window's own copy of the system menu is made on its first request, so it is asked for
  // only when the user reaches the window menu.
  bool hasSystem_ = false;
  int barSelected_ = kNone;
  bool dropped_ = false;  // the bar's popups open as its highlight moves
  bool mouse_ = false;    // the last action came from the mouse (MF_MOUSESELECT)
  std::vector<std::unique_ptr<OpenPopup>> popups_;
  bool done_ = false;
  bool chosen_ = false;
  Long chosenId_ = 0;
  bool chosenSystem_ = false;
  bool chosenByMouse_ = false;
  POINT chosenAt_;
};

}  // namespace

BOOL RunPopupMenuLoop(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd) {
  // One menu at a time, unless the caller asks for a menu inside a menu.
  if (!Loops().empty() && (uFlags & TPM_RECURSE) == 0) return 0;
  MenuLoop loop(hWnd, uFlags, true);
  return loop.Track(hMenu, x, y);
}

LRESULT DefMenuSysCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  const Long command = static_cast<Long>(wParam & 0xFFF0);
  if (command != SC_KEYMENU && command != SC_MOUSEMENU) return 0;
  const Window* window = FindWindow(hWnd);
  if (window == nullptr || window->parent != 0 || !Loops().empty() || !DesktopHasUser()) {
    return 0;
  }
  MenuLoop loop(hWnd, 0, false);
  loop.RunBar(command == SC_MOUSEMENU, lParam);
  return 0;
}

void PaintMenuBar(HWND hWnd) {
  EnsureMenuBar(hWnd);
}

bool InMenuLoop() {
  return !Loops().empty();
}

bool FindEntryOnScreen(HMENU hMenu, int position, RECT* screen) {
  for (auto it = Loops().rbegin(); it != Loops().rend(); ++it) {
    if ((*it)->FindEntry(hMenu, position, screen)) return true;
  }
  for (const HWND hWnd : TopLevelWindows()) {
    if (GetMenu(hWnd) != hMenu) continue;
    const BarLayout* bar = EnsureMenuBar(hWnd);
    if (bar == nullptr || position < 0 || static_cast<std::size_t>(position) >= bar->items.size()) {
      return false;
    }
    const POINT origin = WindowOrigin(hWnd);
    *screen = Offset(bar->items[static_cast<std::size_t>(position)], origin.x, origin.y);
    return true;
  }
  return false;
}

void ForEachOpenPopup(const std::function<void(const RECT& screen, HDC dc)>& fn) {
  for (const MenuLoop* loop : Loops()) loop->ForEachPopup(fn);
}

}  // namespace sim
