// One item table per MDI frame menu. When a child with a menu of its own becomes active the
// frame's menu bar changes (WM_MDISETMENU to the MDI client); the table of the menu being left
// is saved, and the one saved for the new menu comes back. A menu met for the first time
// starts with an empty table and raises NewMDIMenu, so the host can build or capture its rows.
#pragma once

#include <vector>

#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/item_table.h"
#include "qelvra10/model/shared_state.h"

namespace qelvra {

// One saved item table and the frame menu it belongs to.
class cStoreMenu {
 public:
  HMENU MenuHandle() const { return m_hMenu; }
  void SetMenuHandle(HMENU hMenu) { m_hMenu = hMenu; }
  // Replaces the saved table by copies of rows 1 ... count (none for a count of 0 or less).
  void StoreItems(const ItemTable& items, Long count);
  // Replaces the caller's table and count by copies of the saved rows.
  void RestoreItems(ItemTable& items, Long& count) const;
  Long SavedCount() const { return m_lSavedCount; }

 private:
  std::vector<tMenuItem> m_tSavedItems;
  Long m_lSavedCount = 0;
  HMENU m_hMenu = 0;
};

class MDIMenuStore {
 public:
  MDIMenuStore(ControlState& state, ItemModel& model, const ControlEvents& events)
      : state_(state), model_(model), events_(events) {}
  MDIMenuStore(const MDIMenuStore&) = delete;
  MDIMenuStore& operator=(const MDIMenuStore&) = delete;

  // The MDI client's WM_MDISETMENU, after the client put hNewMenu on the frame. 0 or the menu
  // that is current already changes nothing. Otherwise the current table is saved under
  // m_hCurrentMDIMenu, hNewMenu becomes current, and its saved table comes back; a menu with
  // no saved table gets an empty one and NewMDIMenu is raised, last: a handler may call
  // SubClassMenu (which reads the new frame menu) or drop the control. Returns 0.
  LRESULT HandleMDISetMenu(HMENU hNewMenu);

  // The saved tables, one per frame menu met, in the order they were first left (1-based).
  Long StoredMenuCount() const { return static_cast<Long>(m_cStoredMenus.size()); }
  const cStoreMenu& StoredMenu(Long index) const { return m_cStoredMenus.at(index - 1); }
  // For termination: the saved tables go with the control. They hold no platform object: the
  // popups made for their rows are in the item model's created-menus list.
  // The rows set aside by switches during an ItemHighlight handler, for a termination inside
  // it: they go to the message handler, which keeps them until the event returns.
  std::vector<std::vector<tMenuItem>> TakeRetiredRows() { return std::move(retiredRows_); }
  void ReleaseStoredMenus() {
    m_cStoredMenus.clear();
    retiredRows_.clear();
  }

 private:
  ControlState& state_;
  ItemModel& model_;
  const ControlEvents& events_;
  std::vector<cStoreMenu> m_cStoredMenus;
  // Rows of tables left while the table was locked, kept until the next switch without one.
  std::vector<std::vector<tMenuItem>> retiredRows_;
};

}  // namespace qelvra
