// Picking up entries that appeared in the owner window's menu after SubClassMenu (elements of a
// menu control array loaded since, entries other code added) and dropping the rows of entries
// that are gone.
#pragma once

#include "qelvra10/forms/form_menu_capture.h"
#include "qelvra10/forms/vur_idav_events.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"

namespace qelvra {

class NewItemScanner {
 public:
  NewItemScanner(ControlState& state, ItemModel& model, const ControlEvents& events,
                 FormMenuCapture& capture)
      : state_(state), model_(model), events_(events), capture_(capture) {}
  NewItemScanner(const NewItemScanner&) = delete;
  NewItemScanner& operator=(const NewItemScanner&) = delete;

  // Walks the owner's whole menu. An entry whose ID no row has gets a new row at the end of
  // the table, with the details the host gives in RequestNewMenuDetails, and becomes
  // owner-drawn (unless it sits on the menu bar and the last SubClassMenu left the bar to the
  // platform). Then every row whose entry was not met is dropped, without touching any menu;
  // the rows behind a dropped one move up. Known entries are recognised by ID alone and their
  // rows are not updated.
  //
  // A handler's key that another row has raises 457 at once: the rows added before stay, that
  // entry gets none, and nothing is dropped. While an ItemHighlight handler runs the call
  // raises 10 and changes nothing, as every call that adds or removes rows does.
  void CheckForNewItems();

  // One menu and, depth-first, its submenus; parentLink as the capture gives it. False when a
  // RequestNewMenuDetails handler dropped the control: nothing of it may be touched after.
  bool RescanMenu(HMENU hMenu, Long parentLink);

 private:
  ControlState& state_;
  ItemModel& model_;
  const ControlEvents& events_;
  FormMenuCapture& capture_;
};

}  // namespace qelvra
