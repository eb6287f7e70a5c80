// Taking over a form's designed menu: SubClassMenu rebuilds the item table from the owner
// window's menu bar and its drop-downs, makes every entry owner-drawn, and names the rows after
// the form's menu controls; UnsubclassMenu destroys the popups the control made for that menu.
//
// The captions, check marks, enabled states and structure come from the platform menu; the
// form's menu controls give only keys and tags. Rows follow the menu depth-first (an entry,
// then at once the entries of its submenu), which is also the order of the form's menu
// controls in its Controls collection once the invisible ones (which have no entry) are left
// out; the keys are matched on that order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qelvra10/forms/form_menu_entries.h"
#include "qelvra10/forms/menu_messages.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/shared_state.h"
#include "qelvra10/platform/container.h"
#include "qelvra10/platform/dispatch.h"

namespace qelvra {

class FormMenuCapture {
 public:
  FormMenuCapture(const std::shared_ptr<ole::IControlSite>& site, ControlState& state,
                  ItemModel& model, MenuMessageHandler& messages)
      : m_tTakenEntries(state.m_tEntryRecords),
        site_(site),
        state_(state),
        model_(model),
        messages_(messages) {}
  FormMenuCapture(const FormMenuCapture&) = delete;
  FormMenuCapture& operator=(const FormMenuCapture&) = delete;

  // Empties the table, then (with an owner window) gives back what an earlier capture took
  // and captures the owner's menu afresh. oForm's menu controls, in Controls order, name the
  // rows; without oForm the rows have no keys or tags. bLeaveTopLevelMenus leaves the menu
  // bar's own entries to the platform (they still get rows). On an MDI frame form the first
  // call also finds the MDI client and attaches to its WM_MDISETMENU.
  //
  // Errors reaching the caller: those of Clear (10 while an ItemHighlight handler runs); an
  // oForm without Controls (438), and a failure while reading the first menu control's type,
  // Name or Tag, after the table was emptied and before anything is captured; the registry's
  // errors of the MDI attach, after the table was rebuilt (the menu bar is then not redrawn).
  // From the first menu control's Index on, a failing read leaves that field empty.
  void SubClassMenu(std::shared_ptr<ole::IDispatchObject> oForm = nullptr,
                    bool bLeaveTopLevelMenus = false);
  // Destroys the popups the control created while the current MDI frame menu was current (all
  // of them outside MDI use) that nothing uses any more; one that an entry still opens or a row
  // still stands in is kept until termination. The entries taken over, the item table and the
  // attached messages stay: the control goes on drawing the form's entries.
  void UnsubclassMenu();

  // The workers: every entry of hMenu and, depth-first, of its submenus; one entry at a
  // 1-based position. parentLink is 0 on the menu bar and the submenu's handle below it.
  void CaptureMenu(HMENU hMenu, Long parentLink, bool leaveTop);
  void CaptureMenuItem(HMENU hMenu, Long position, Long parentLink, bool leaveTop);

  // The last bLeaveTopLevelMenus given to SubClassMenu; the rescan for new entries reads it.
  bool m_bLeaveTopLevelMenus = false;
  // The form entries made owner-drawn, by this capture and by the rescan for new entries.
  TakenEntries m_tTakenEntries;

 private:
  // One menu control, kept during SubClassMenu only.
  struct MenuControlRecord {
    std::u16string name;
    std::u16string tag;
    bool isArrayMember = false;
    Long index = 0;
    bool visible = false;
  };
  std::vector<MenuControlRecord> ReadMenuControls(ole::IDispatchObject& form) const;
  void MatchKeys(const std::vector<MenuControlRecord>& records);
  void FindMDIClient();

  const std::shared_ptr<ole::IControlSite>& site_;
  ControlState& state_;
  ItemModel& model_;
  MenuMessageHandler& messages_;
  HMENU capturingBar_ = 0;  // the menu bar CaptureMenu is walking
};

}  // namespace qelvra
