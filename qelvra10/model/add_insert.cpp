// Adding items at the end of a menu and inserting them before another item.
#include "qelvra10/model/caption.h"
#include "qelvra10/model/entry_records.h"
#include "qelvra10/model/error_source.h"
#include "qelvra10/model/item_model.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/model/menu_flags.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra {

namespace {

// The entry flags of a new entry placed by position.
UINT NewEntryFlags(const tMenuItem& row) {
  return ItemMenuFlags(row) | MF_BYPOSITION | MF_OWNERDRAW;
}

bool IsMenuHandle(Long value) {
  return value != 0 && GetMenuItemCount(value) != -1;
}

}  // namespace

void ItemModel::ParseItemCaption(Long index, std::u16string_view caption, bool separator) {
  qelvra::ParseItemCaption(m_tItems(index), caption, separator);
}

Long ItemModel::ItemMenuFlags(Long index) const {
  return static_cast<Long>(qelvra::ItemMenuFlags(m_tItems(index)));
}

void ItemModel::EnsureMenuSeparators(Long /*hMenu*/) {}

Long ItemModel::AddItem(std::u16string sCaption, std::u16string sKey, std::u16string sHelptext,
                        Long lItemData, Long lParentIndex, Long lIconIndex, bool bChecked,
                        bool bEnabled) {
  CheckResizable();
  ValidateItemKey(sKey);
  if (lParentIndex != 0 && !m_tItems.Contains(lParentIndex)) {
    ole::Raise(ole::kErrSubscriptOutOfRange, ControlErrorSource());
  }
  const Long parentMenuId = lParentIndex == 0 ? 0 : m_tItems(lParentIndex).lMenuId;

  const Long index = NewItemRow(sCaption, std::move(sKey), std::move(sHelptext), lItemData,
                                lIconIndex, bChecked, bEnabled, parentMenuId);
  AppendItemToMenu(index);
  return index;
}

Long ItemModel::NewItemRow(std::u16string_view sCaption, std::u16string sKey,
                           std::u16string sHelptext, Long lItemData, Long lIconIndex, bool bChecked,
                           bool bEnabled, Long lParentMenuId) {
  const Long index = m_tItems.Append();
  const Long id = AllocateCommandId();
  tMenuItem& row = m_tItems(index);
  row.lCommandId = id;
  m_tItems.SetMenuId(index, id);
  qelvra::ParseItemCaption(row, sCaption, sCaption == kSeparatorCaption);
  // The mnemonic of the whole caption, so one marked in the shortcut text still counts here.
  row.sAccelerator = GetMnemonic(sCaption);
  row.sHelpText = std::move(sHelptext);
  row.lIconIndex = lIconIndex;
  row.lItemData = lItemData;
  row.bChecked = bChecked;
  row.bEnabled = bEnabled;
  row.lParentMenuId = lParentMenuId;
  m_tItems.SetKey(index, std::move(sKey));
  return index;
}

void ItemModel::AppendItemToMenu(Long index) {
  tMenuItem& row = m_tItems(index);
  const bool topLevel = row.lParentMenuId == 0;
  HMENU target = 0;
  if (topLevel) {
    target = GetMenu(state_.m_hWndOwner);
  } else if (const Long parentIndex = FindItemById(row.lParentMenuId); parentIndex != 0) {
    tMenuItem& parent = m_tItems(parentIndex);
    target = QuerySubMenu(parent.hOwnerMenu, parent.lMenuId);
    // A parent without an entry cannot report the popup it was given for its first child;
    // that popup is its lMenuId. Making another one would cut the earlier children off.
    if (target == 0 && IsMenuHandle(parent.lMenuId)) target = parent.lMenuId;
    if (target == 0) {
      const HMENU popup = CreatePopupMenu();
      if (popup != 0) {
        m_tCreatedMenus.push_back({popup, state_.m_hCurrentMDIMenu});
        // Not checked: the popup is the parent's submenu from now on even if the platform
        // would not attach it.
        bool fresh = false;
        const ULONG_PTR data = RecordForEntry(state_.m_tEntryRecords, parent.hOwnerMenu,
                                              parent.lMenuId, MF_BYCOMMAND, parent, fresh);
        if (!ModifyMenu(parent.hOwnerMenu, parent.lMenuId,
                        qelvra::ItemMenuFlags(parent) | MF_OWNERDRAW | MF_POPUP, popup,
                        static_cast<LONG_PTR>(data)) &&
            fresh) {
          state_.m_tEntryRecords.Release(data);
        }
        // A parent the control made reports its popup's handle from now on.
        const Long oldId = parent.lMenuId;
        m_tMadeEntries.ChangeId(parent.hOwnerMenu, parent.lMenuId, popup);
        m_tItems.SetMenuId(parentIndex, popup);
        // Earlier children stand without an entry when their popup could not be made (the
        // platform was out of menus); they follow their parent to its new ID, or no lookup
        // would find their parent again.
        for (Long i = 1; i <= m_tItems.Count(); ++i) {
          if (m_tItems(i).lParentMenuId == oldId) m_tItems(i).lParentMenuId = popup;
        }
        row.lParentMenuId = popup;
        target = popup;
      }
    }
  }
  if (target == 0) return;  // the row stands without an entry
  const ULONG_PTR data = state_.m_tEntryRecords.Issue(target, row.lCommandId, EntryText(row));
  if (AppendMenu(target, NewEntryFlags(row), row.lCommandId, static_cast<LONG_PTR>(data))) {
    row.hOwnerMenu = target;
    m_tMadeEntries.push_back({target, row.lCommandId});
  } else {
    state_.m_tEntryRecords.Release(data);
  }
  if (topLevel) DrawMenuBar(state_.m_hWndOwner);
}

Long ItemModel::InsertItem(std::u16string sCaption, const ole::Variant& vKeyBefore,
                           std::u16string sKey, std::u16string sHelptext, Long lItemData,
                           Long lIconIndex, bool bChecked, bool bEnabled) {
  CheckResizable();
  ValidateItemKey(sKey);
  const Long before = MenuIndex(vKeyBefore);
  const Long parentMenuId = m_tItems(before).lParentMenuId;
  if (parentMenuId != 0 && FindItemById(parentMenuId) == 0) {
    ole::Raise(ole::kErrSubscriptOutOfRange, ControlErrorSource());
  }
  // Where the entry goes is settled before the row exists, so an error on the way (a broken
  // link further up) leaves no row behind that the caller was told was not made.
  const HMENU target =
      parentMenuId == 0 ? GetMenu(state_.m_hWndOwner) : m_tItems(before).hOwnerMenu;
  const Long position = target != 0 ? ItemOwnPosition(before) : 0;

  const Long index = NewItemRow(sCaption, std::move(sKey), std::move(sHelptext), lItemData,
                                lIconIndex, bChecked, bEnabled, parentMenuId);
  InsertItemIntoMenu(index, target, position);
  return index;
}

void ItemModel::InsertItemIntoMenu(Long index, HMENU target, Long position) {
  if (target == 0) return;
  tMenuItem& row = m_tItems(index);
  // Position 0 (the item before was not found) becomes -1, which appends. The menu bar is not
  // redrawn here; it shows the entry the next time it is drawn.
  const ULONG_PTR data = state_.m_tEntryRecords.Issue(target, row.lCommandId, EntryText(row));
  if (InsertMenu(target, position - 1, NewEntryFlags(row), row.lCommandId,
                 static_cast<LONG_PTR>(data))) {
    row.hOwnerMenu = target;
    m_tMadeEntries.push_back({target, row.lCommandId});
  } else {
    state_.m_tEntryRecords.Release(data);
  }
}

void ItemModel::CheckResizable() const {
  if (ResizeLocked()) {
    ole::Raise(kErrTableLocked, ControlErrorSource(), std::u16string(kTableLockedDescription));
  }
}

}  // namespace qelvra
