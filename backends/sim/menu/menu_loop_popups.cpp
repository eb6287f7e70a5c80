/*
 * Opens, paints and closes the popups of a menu loop, kept as a stack in popups_ whose index is
 * the level. OpenSubmenu and OpenBarPopup find the menu and its anchor; OpenPopupMenu then
 * notifies the owner, lays the popup out, places it and paints it into a memory DC. CloseFrom
 * unwinds the stack from the top. The owner may alter menus while it handles these messages, so a
 * menu is looked up again after them.
 */
#include "backends/sim/menu/menu_loop_session.h"

#include "backends/sim/core/window.h"
#include "backends/sim/menu/menu_loop_internal.h"

#include <algorithm>

namespace sim::loop {

bool MenuLoop::OpenPopupMenu(HMENU hMenu, int parentPosition, const Placement& place) {
  // The owner may fill or change the menu in this message, so the layout must come after it.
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
  popup->window = qelvra::simbackend::CreateWindowFromSpec(
      {.className = kMenuWindowClass, .rect = popup->ScreenRect(), .systemMenu = false});
  // The popup's picture has the screen's format: a bitmap made for the new memory DC itself
  // would be monochrome.
  const HDC screen = GetDC(0);
  popup->dc = CreateCompatibleDC(screen);
  // An empty layout still gets a bitmap of at least 1 by 1.
  popup->bitmap = CreateCompatibleBitmap(screen, std::max<Long>(1, popup->layout.size.cx),
                                         std::max<Long>(1, popup->layout.size.cy));
  ReleaseDC(0, screen);
  // A bitmap cannot be deleted while selected into a DC, so the one replaced here is kept to be
  // put back.
  popup->previous = SelectObject(popup->dc, popup->bitmap);
  popup->setup = std::make_unique<MenuDcSetup>(popup->dc, GetDpiForWindow(owner_));
  PaintPopupFrame(popup->dc, popup->layout.size, popup->layout.dividers);
  // PaintItem reaches a popup by its level, so the popup must be on the stack before its entries
  // are painted.
  popups_.push_back(std::move(popup));
  const int level = Top();
  for (std::size_t i = 0; i < At(level).layout.items.size(); ++i) {
    PaintItem(level, static_cast<int>(i), ODA_DRAWENTIRE);
  }
  return true;
}

void MenuLoop::PaintItem(int level, int index, UINT action) {
  // A level already closed or an index out of range, kNone included, paints nothing; level itself
  // must not be negative.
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
  paint.hideAccel = hideAccel_;
  PaintEntry(paint);
}

void MenuLoop::ShowAccelerators() {
  if (!hideAccel_) return;
  // Cleared before the repaint, because PaintItem reads it for each entry.
  hideAccel_ = false;
  for (int level = 0; level <= Top(); ++level) {
    for (std::size_t i = 0; i < At(level).layout.items.size(); ++i) {
      PaintItem(level, static_cast<int>(i), ODA_DRAWENTIRE);
    }
  }
  if (!track_) PaintBarAccelerators(true);
}

void MenuLoop::PaintBarAccelerators(bool shown) {
  const int count = EntryCount(bar_);
  for (int position = 0; position < count; ++position) {
    PaintBarEntry(owner_, position, position == barSelected_, ODA_DRAWENTIRE, !shown);
  }
}

// The deepest popup closes first; the owner hears of each once it is off the screen. A popup
// that hangs from something (a submenu, or a bar's popup) first shows its highlight taken off
// (ODA_SELECT, not selected); the popup TrackPopupMenu opened goes as it stands.
void MenuLoop::CloseFrom(int level) {
  // With levels 0 to 2 open, CloseFrom(1) closes 2, then 1, and keeps 0. Top() is read afresh each
  // time because the owner's handler runs in between.
  while (Top() >= level && Top() >= 0) {
    OpenPopup& top = At(Top());
    if ((Top() > 0 || !track_) && top.selected != kNone) {
      const int highlighted = top.selected;
      // Cleared first, since PaintItem takes the highlight from this field.
      top.selected = kNone;
      PaintItem(Top(), highlighted, ODA_SELECT);
    }
    // The handle is copied because pop_back destroys the popup that holds it.
    const HMENU closed = popups_.back()->menu;
    popups_.pop_back();
    if (Notify()) {
      Send(WM_UNINITMENUPOPUP, static_cast<WPARAM>(closed),
           MAKELONG(0, static_cast<WORD>(IsSystemMenu(closed) ? MF_SYSMENU : 0)));
    }
  }
}

bool MenuLoop::OpenSubmenu(int level, int index, bool selectFirst) {
  MenuEntry e;
  if (!EntryAt(At(level).menu, index, &e) || !e.IsPopup() || Inactive(e)) return false;
  // Both rectangles are copies, as the placement runs only after the owner has been sent a
  // message.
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

RECT MenuLoop::BarSlotScreenRect(int slot) const {
  const POINT origin = WindowOrigin(owner_);
  if (slot == kSystemSlot) {
    // The window menu drops from the caption's lower edge, not from the icon inside it.
    const RECT icon = WindowMenuIconRect(owner_);
    const RECT caption = CaptionRect(owner_);
    // The extra pixel takes in the line of menu colour PaintWindowFrame draws below the caption: a
    // caption bottom of 22 gives 23.
    return Offset(RECT{icon.left, caption.top, icon.right, caption.bottom + 1}, origin.x, origin.y);
  }
  const BarLayout* bar = EnsureMenuBar(owner_);
  if (bar == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= bar->items.size()) {
    return RECT{};
  }
  return Offset(bar->items[static_cast<std::size_t>(slot)], origin.x, origin.y);
}

bool MenuLoop::OpenBarPopup(int slot, bool selectFirst) {
  HMENU sub = 0;
  if (slot == kSystemSlot) {
    sub = SystemMenu();
  } else if (slot >= 0) {
    MenuEntry e;
    if (!EntryAt(bar_, slot, &e) || !e.IsPopup() || Inactive(e)) return false;
    sub = e.subMenu;
  }
  // Also covers kNone and a window without a system menu.
  if (sub == 0) return false;
  // Stays set even if the popup then fails to open, so HoverBar still opens the next slot's.
  dropped_ = true;
  const RECT anchor = BarSlotScreenRect(slot);
  if (!OpenPopupMenu(sub, slot == kSystemSlot ? 0 : slot,
                     [&](SIZE size) { return DropPlacement(size, anchor); })) {
    return false;
  }
  if (selectFirst) SelectStep(Top(), +1);
  return true;
}

}  // namespace sim::loop
