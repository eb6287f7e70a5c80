#include "qelvra10/forms/new_items.h"

#include <string>

#include "qelvra10/model/caption.h"

namespace qelvra {

namespace {

// The details a handler left for one new entry; the later new entries of the same menu are
// offered the item data, help text and tag of the one before.
struct OfferedDetails {
  Long lItemData = 0;
  std::u16string sHelptext;
  std::u16string sTag;
};

}  // namespace

void NewItemScanner::CheckForNewItems() {
  model_.CheckResizable();
  // Records of entries the host took out since have nothing left to name.
  state_.m_tEntryRecords.Prune();
  for (tMenuItem& row : model_.m_tItems.Rows()) row.bSeen = false;
  if (!RescanMenu(GetMenu(state_.m_hWndOwner), 0)) return;
  // Rows are dropped in place: their menus and the popups the control created stay.
  std::erase_if(model_.m_tItems.Rows(), [](const tMenuItem& row) { return !row.bSeen; });
}

bool NewItemScanner::RescanMenu(HMENU hMenu, Long parentLink) {
  const ControlLifetime lifetime = state_.Lifetime();
  const int count = GetMenuItemCount(hMenu);
  OfferedDetails offered;
  for (int position = 0; position < count; ++position) {
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = kFormEntryIdMask;
    // An entry that went meanwhile (a handler took it out) is simply not there.
    if (!GetMenuItemInfo(hMenu, position, TRUE, &info)) continue;
    const HMENU hSubMenu = info.hSubMenu;

    if (const Long known = model_.FindItemById(info.wID); known != 0) {
      model_.m_tItems(known).bSeen = true;
    } else {
      FormMenuEntry entry;
      if (!ReadFormMenuEntry(state_.m_tEntryRecords, hMenu, position, entry)) continue;
      // An entry the control took over before, whose row has gone since (the host cleared the
      // table), holds no text of its own any more: the host is offered the form's.
      if (const FormMenuEntry* original =
              capture_.m_tTakenEntries.Original(hMenu, entry.wID, entry.hSubMenu);
          original != nullptr && (entry.fType & MFT_OWNERDRAW) != 0) {
        entry.sText = original->sText;
        entry.fType = original->fType;
      }
      std::u16string sCaption =
          entry.IsSeparator() ? std::u16string(kSeparatorCaption) : entry.sText;
      std::u16string sKey;
      Long iIcon = -1;
      // The handler may call the control: no row is held across the event.
      events_.RaiseRequestNewMenuDetails(sCaption, sKey, iIcon, offered.lItemData,
                                         offered.sHelptext, offered.sTag);
      if (!lifetime.Alive()) return false;
      model_.ValidateItemKey(sKey);

      const Long index = model_.m_tItems.Append();
      tMenuItem& row = model_.m_tItems(index);
      row.lCommandId = entry.wID;
      model_.m_tItems.SetMenuId(index, entry.wID);
      ParseItemCaption(row, sCaption, sCaption == kSeparatorCaption);
      // The mnemonic of the whole text, shortcut and markers included, as AddItem takes it.
      row.sAccelerator = GetMnemonic(sCaption);
      model_.m_tItems.SetKey(index, std::move(sKey));
      row.sTag = offered.sTag;
      row.sHelpText = offered.sHelptext;
      row.lIconIndex = iIcon;
      row.lItemData = offered.lItemData;
      row.lParentMenuId = parentLink;
      row.hOwnerMenu = hMenu;
      row.bChecked = entry.Checked();
      row.bEnabled = entry.Enabled();
      row.bSeen = true;

      const HMENU hMenuBar = GetMenu(state_.m_hWndOwner);
      if (!(hMenu == hMenuBar && capture_.m_bLeaveTopLevelMenus)) {
        // The handler may have moved the entry (or taken it out): it is rewritten where it is
        // now, never whatever took its old place.
        const Long now = FindFormMenuEntry(hMenu, entry.wID, entry.hSubMenu);
        if (now >= 0) capture_.m_tTakenEntries.TakeOver(hMenu, now, row, entry, hMenuBar);
      }
    }
    // The entries of a submenu are linked to their parent by the submenu's handle.
    if (hSubMenu != 0 && !RescanMenu(hSubMenu, hSubMenu)) return false;
  }
  return true;
}

}  // namespace qelvra
