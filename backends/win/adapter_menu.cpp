// The menu services of platform/win_menu.h on user32 (the adapter half).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "backends/win/adapter.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra::winbackend {
namespace {

static_assert(sizeof(MENUITEMINFO) == sizeof(sys::MenuItemInfo));
static_assert(offsetof(MENUITEMINFO, dwItemData) == offsetof(sys::MenuItemInfo, dwItemData));
static_assert(offsetof(MENUITEMINFO, hbmpItem) == offsetof(sys::MenuItemInfo, hbmpItem));
static_assert(MENUITEMINFO_SIZE == sys::kMenuItemInfoWithBitmap);
static_assert(sizeof(MSAAMENUINFO) == sizeof(sys::MsaaMenuInfo));
static_assert(offsetof(MSAAMENUINFO, cchWText) == offsetof(sys::MsaaMenuInfo, cchWText));
static_assert(offsetof(MSAAMENUINFO, pszWText) == offsetof(sys::MsaaMenuInfo, pszWText));
static_assert(MSAA_MENU_SIG == sys::kMsaaMenuSignature);

bool ValidSize(UINT cbSize) {
  return cbSize == MENUITEMINFO_SIZE_WITHOUT_BMPITEM || cbSize == MENUITEMINFO_SIZE;
}

// The platform takes a value whose high word is 0 as a 16-bit handle and matches it with the
// live object in that slot whatever its generation, so IsMenu(101) can answer TRUE. Handles it
// hands out never have a high word of 0, and the library tells a command ID (16 bits) from a
// submenu handle by asking whether the value is a menu: such a value names no menu here.
bool NoMenu(Long h) {
  return h != 0 && (static_cast<std::uint32_t>(h) >> 16) == 0;
}

// The ID argument of AppendMenu and friends: a command ID, or with MF_POPUP a menu handle,
// widened as the platform widens handles.
// AppendMenu, InsertMenu and ModifyMenu refuse a target that is no menu, and with MF_POPUP
// a new submenu that is none.
bool NoEntryTarget(Long menu, UINT flags, Long id) {
  return NoMenu(menu) || ((flags & MF_POPUP) != 0 && NoMenu(id));
}

sys::Param IdArgument(Long id) {
  return static_cast<sys::Param>(Wide(id));
}

PopupDriver& Driver() {
  static PopupDriver driver;
  return driver;
}

}  // namespace

PopupDriver SetPopupDriver(PopupDriver driver) {
  return std::exchange(Driver(), std::move(driver));
}

BOOL TrackPopupMenuOnPlatform(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd,
                              const RECT* prcRect) {
  sys::Rect rect{};
  if (prcRect != nullptr) rect = std::bit_cast<sys::Rect>(*prcRect);
  return static_cast<BOOL>(sys::TrackPopupMenu(Wide(hMenu), uFlags, x, y, Wide(hWnd),
                                               prcRect != nullptr ? &rect : nullptr));
}

}  // namespace qelvra::winbackend

using namespace qelvra;
using winbackend::Kind;
using winbackend::Narrow;
using winbackend::NoMenu;
using winbackend::Wide;

HMENU CreateMenu() {
  if (winbackend::CreationRefused(winbackend::kCreateMenu)) return 0;
  const sys::Handle h = sys::CreateMenu();
  winbackend::Created(Kind::Menu, h);
  return Narrow(h);
}

HMENU CreatePopupMenu() {
  if (winbackend::CreationRefused(winbackend::kCreateMenu)) return 0;
  const sys::Handle h = sys::CreatePopupMenu();
  winbackend::Created(Kind::Menu, h);
  return Narrow(h);
}

BOOL DestroyMenu(HMENU hMenu) {
  if (NoMenu(hMenu)) return FALSE;
  // Submenus go with it; the live count asks the platform which menus are left.
  return sys::DestroyMenu(Wide(hMenu)) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU hMenu) {
  if (NoMenu(hMenu)) return FALSE;
  return sys::IsMenu(Wide(hMenu)) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU hMenu) {
  if (NoMenu(hMenu)) return -1;
  return sys::MenuItemCount(Wide(hMenu));
}

Long GetMenuItemID(HMENU hMenu, int nPos) {
  if (NoMenu(hMenu)) return -1;
  return sys::MenuItemID(Wide(hMenu), nPos);
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  if (NoMenu(hMenu)) return 0;
  return Narrow(sys::SubMenu(Wide(hMenu), nPos));
}

UINT GetMenuState(HMENU hMenu, Long uId, UINT uFlags) {
  if (NoMenu(hMenu)) return 0xFFFFFFFF;
  return sys::MenuState(Wide(hMenu), uId, uFlags);
}

int GetMenuString(HMENU hMenu, Long uIDItem, char16_t* lpString, int nMaxCount, UINT uFlag) {
  if (NoMenu(hMenu)) return 0;
  return sys::MenuString(Wide(hMenu), uIDItem, lpString, nMaxCount, uFlag);
}

BOOL GetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, MENUITEMINFO* lpmii) {
  if (lpmii == nullptr || !winbackend::ValidSize(lpmii->cbSize) || NoMenu(hMenu)) return FALSE;
  sys::MenuItemInfo mirror = std::bit_cast<sys::MenuItemInfo>(*lpmii);
  if (!sys::GetMenuItemInfo(Wide(hMenu), uItem, fByPosition != FALSE, &mirror)) return FALSE;
  *lpmii = std::bit_cast<MENUITEMINFO>(mirror);
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, const MENUITEMINFO* lpmii) {
  if (lpmii == nullptr || !winbackend::ValidSize(lpmii->cbSize) || NoMenu(hMenu)) return FALSE;
  if ((lpmii->fMask & MIIM_SUBMENU) != 0 && NoMenu(lpmii->hSubMenu)) return FALSE;
  const sys::MenuItemInfo mirror = std::bit_cast<sys::MenuItemInfo>(*lpmii);
  return sys::SetMenuItemInfo(Wide(hMenu), uItem, fByPosition != FALSE, &mirror) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  if (winbackend::AppendMenuFails() || winbackend::NoEntryTarget(hMenu, uFlags, uIDNewItem) ||
      winbackend::CreationRefused(winbackend::kCreateMenuEntry)) {
    return FALSE;
  }
  return sys::AppendMenu(Wide(hMenu), uFlags, winbackend::IdArgument(uIDNewItem), lpNewItem)
             ? TRUE
             : FALSE;
}

BOOL InsertMenu(HMENU hMenu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  if (winbackend::NoEntryTarget(hMenu, uFlags, uIDNewItem) ||
      winbackend::CreationRefused(winbackend::kCreateMenuEntry)) {
    return FALSE;
  }
  return sys::InsertMenu(Wide(hMenu), uPosition, uFlags, winbackend::IdArgument(uIDNewItem),
                         lpNewItem)
             ? TRUE
             : FALSE;
}

BOOL ModifyMenu(HMENU hMnu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  if (winbackend::NoEntryTarget(hMnu, uFlags, uIDNewItem) ||
      winbackend::CreationRefused(winbackend::kCreateMenuEntry)) {
    return FALSE;
  }
  return sys::ModifyMenu(Wide(hMnu), uPosition, uFlags, winbackend::IdArgument(uIDNewItem),
                         lpNewItem)
             ? TRUE
             : FALSE;
}

BOOL RemoveMenu(HMENU hMenu, Long uPosition, UINT uFlags) {
  if (NoMenu(hMenu)) return FALSE;
  return sys::RemoveMenu(Wide(hMenu), uPosition, uFlags) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU hMenu, Long uPosition, UINT uFlags) {
  if (NoMenu(hMenu)) return FALSE;
  return sys::DeleteMenu(Wide(hMenu), uPosition, uFlags) ? TRUE : FALSE;
}

UINT CheckMenuItem(HMENU hMenu, Long uIDCheckItem, UINT uCheck) {
  if (NoMenu(hMenu)) return 0xFFFFFFFF;
  return sys::CheckMenuItem(Wide(hMenu), uIDCheckItem, uCheck);
}

BOOL EnableMenuItem(HMENU hMenu, Long uIDEnableItem, UINT uEnable) {
  if (NoMenu(hMenu)) return -1;
  return sys::EnableMenuItem(Wide(hMenu), uIDEnableItem, uEnable);
}

HMENU GetMenu(HWND hWnd) {
  return Narrow(sys::GetMenu(Wide(hWnd)));
}

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  if (NoMenu(hMenu)) return FALSE;
  return sys::SetMenu(Wide(hWnd), Wide(hMenu)) ? TRUE : FALSE;
}

BOOL DrawMenuBar(HWND hWnd) {
  const bool ok = sys::DrawMenuBar(Wide(hWnd));
  if (ok) winbackend::CountDrawMenuBar(hWnd);
  return ok ? TRUE : FALSE;
}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  return Narrow(sys::GetSystemMenu(Wide(hWnd), bRevert != FALSE));
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT* prcRect) {
  if (NoMenu(hMenu)) return FALSE;
  // A request the platform would refuse (no menu, no owner) never reaches a driver. The driver
  // is copied first: it may install another while the menu is open.
  if (const winbackend::PopupDriver driver = winbackend::Driver();
      driver && sys::IsMenu(Wide(hMenu)) && sys::IsWindow(Wide(hWnd))) {
    return driver(hMenu, uFlags, x, y, hWnd, prcRect);
  }
  return winbackend::TrackPopupMenuOnPlatform(hMenu, uFlags, x, y, hWnd, prcRect);
}
