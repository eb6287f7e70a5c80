#include "qelvra10/query/system_menu.h"

#include "qelvra10/forms/menu_messages.h"
#include "qelvra10/model/entry_records.h"
#include "qelvra10/model/menu_entry.h"
#include "qelvra10/resources/identity.h"

namespace qelvra {

HMENU SystemMenu::OwnerSystemMenu() const {
  return GetSystemMenu(state_.m_hWndOwner, FALSE);
}

std::u16string SystemMenu::SystemMenuCaption(Long lPosition) const {
  const HMENU hSys = OwnerSystemMenu();
  // Positions below 1 name no entry; refusing them here also keeps lPosition - 1 in range.
  if (hSys == 0 || lPosition < 1) return {};
  // A failed query reads as "" rather than as the empty buffer's 127 characters of code 0.
  MENUITEMINFO info;
  std::u16string caption;
  QueryEntryWithText(hSys, lPosition - 1, MIIM_TYPE, info, caption);
  return caption;
}

Long SystemMenu::SystemMenuCount() const {
  const HMENU hSys = OwnerSystemMenu();
  if (hSys == 0) return 0;
  return GetMenuItemCount(hSys);
}

void SystemMenu::SystemMenuRemoveItem(Long lPosition) {
  const HMENU hSys = OwnerSystemMenu();
  if (hSys == 0 || lPosition < 1) return;
  RemoveEntry(state_.m_tEntryRecords, hSys, lPosition - 1, MF_BYPOSITION);
}

Long SystemMenu::SystemMenuAppendItem(std::u16string_view sCaption) {
  const HMENU hSys = OwnerSystemMenu();
  if (hSys == 0) return 0;
  const Long id = state_.m_lNextSysMenuId;
  BOOL appended = FALSE;
  if (sCaption == u"-") {
    appended = AppendMenu(hSys, MF_SEPARATOR, id, id);
  } else {
    const std::u16string text(sCaption);  // the platform reads a NUL-terminated text
    appended = AppendMenu(hSys, MF_STRING, id, MenuText(text.c_str()));
  }
  // Used up whether or not the platform took the entry, so the host's IDs never repeat.
  state_.m_lNextSysMenuId = id + 1;
  if (appended) {
    // The platform names a text entry itself; the record gives the host's entries the same
    // item data as every other entry of the control's, for whatever reads it.
    const Long position = GetMenuItemCount(hSys) - 1;
    MENUITEMINFO info{};
    info.cbSize = MENUITEMINFO_SIZE_WITHOUT_BMPITEM;
    info.fMask = MIIM_DATA;
    info.dwItemData = state_.m_tEntryRecords.Issue(hSys, id, sCaption);
    if (!SetMenuItemInfo(hSys, position, TRUE, &info)) {
      state_.m_tEntryRecords.Release(info.dwItemData);
    }
  }
  // An ID of no entry would tell the host an entry was added that no user can ever choose.
  return appended ? id : 0;
}

void SystemMenu::SystemMenuRestore() {
  GetSystemMenu(state_.m_hWndOwner, TRUE);
  // The copy that held the host's entries is gone, and their records with it.
  state_.m_tEntryRecords.ReleaseDeadMenus();
  state_.m_lNextSysMenuId = kFirstSysMenuId;
}

// The build reads the package's version (the one the installed CMake and pkg-config files and
// the version resource carry) from kLibraryVersion; this holds it to the same numbers should
// that reading ever go wrong.
#if defined(QELVRA10_PACKAGE_VERSION_MAJOR)
static_assert(kLibraryVersion.major == QELVRA10_PACKAGE_VERSION_MAJOR &&
                  kLibraryVersion.minor == QELVRA10_PACKAGE_VERSION_MINOR &&
                  kLibraryVersion.revision == QELVRA10_PACKAGE_VERSION_PATCH,
              "the build's project version is not kLibraryVersion");
#endif

void SystemMenu::GetVersion(Long& lMajor, Long& lMinor, Long& lRevision) {
  lMajor = kLibraryVersion.major;
  lMinor = kLibraryVersion.minor;
  lRevision = kLibraryVersion.revision;
}

}  // namespace qelvra
