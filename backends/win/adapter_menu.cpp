// The menu services of platform/win_menu.h on user32 (the adapter half).
#include <bit>
#include <cstddef>
#include <utility>

#include "qelvra10/backends/win/adapter.h"
#include "qelvra10/platform/win_menu.h"

namespace qelvra::winbackend {
namespace {

static_assert(sizeof(MENUITEMINFO) == sizeof(sys::MenuItemInfo));
static_assert(offsetof(MENUITEMINFO, dwItemData) == offsetof(sys::MenuItemInfo, dwItemData));
static_assert(offsetof(MENUITEMINFO, hbmpItem) == offsetof(sys::MenuItemInfo, hbmpItem));
static_assert(MENUITEMINFO_SIZE == sys::kMenuItemInfoWithBitmap);

bool ValidSize(UINT cbSize) {
  return cbSize == MENUITEMINFO_SIZE_WITHOUT_BMPITEM || cbSize == MENUITEMINFO_SIZE;
}

// The ID argument of AppendMenu and friends: a command ID, or with MF_POPUP a menu handle,
// widened as the platform widens handles.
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
using winbackend::Wide;

HMENU CreateMenu() {
  const sys::Handle h = sys::CreateMenu();
  winbackend::Created(Kind::Menu, h);
  return Narrow(h);
}

HMENU CreatePopupMenu() {
  const sys::Handle h = sys::CreatePopupMenu();
  winbackend::Created(Kind::Menu, h);
  return Narrow(h);
}

BOOL DestroyMenu(HMENU hMenu) {
  // Submenus go with it; the live count asks the platform which menus are left.
  return sys::DestroyMenu(Wide(hMenu)) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU hMenu) {
  return sys::IsMenu(Wide(hMenu)) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU hMenu) {
  return sys::MenuItemCount(Wide(hMenu));
}

Long GetMenuItemID(HMENU hMenu, int nPos) {
  return sys::MenuItemID(Wide(hMenu), nPos);
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  return Narrow(sys::SubMenu(Wide(hMenu), nPos));
}

UINT GetMenuState(HMENU hMenu, Long uId, UINT uFlags) {
  return sys::MenuState(Wide(hMenu), uId, uFlags);
}

int GetMenuString(HMENU hMenu, Long uIDItem, char16_t* lpString, int nMaxCount, UINT uFlag) {
  return sys::MenuString(Wide(hMenu), uIDItem, lpString, nMaxCount, uFlag);
}

BOOL GetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, MENUITEMINFO* lpmii) {
  if (lpmii == nullptr || !winbackend::ValidSize(lpmii->cbSize)) return FALSE;
  sys::MenuItemInfo mirror = std::bit_cast<sys::MenuItemInfo>(*lpmii);
  if (!sys::GetMenuItemInfo(Wide(hMenu), uItem, fByPosition != FALSE, &mirror)) return FALSE;
  *lpmii = std::bit_cast<MENUITEMINFO>(mirror);
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, const MENUITEMINFO* lpmii) {
  if (lpmii == nullptr || !winbackend::ValidSize(lpmii->cbSize)) return FALSE;
  const sys::MenuItemInfo mirror = std::bit_cast<sys::MenuItemInfo>(*lpmii);
  return sys::SetMenuItemInfo(Wide(hMenu), uItem, fByPosition != FALSE, &mirror) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  if (winbackend::AppendMenuFails()) return FALSE;
  return sys::AppendMenu(Wide(hMenu), uFlags, winbackend::IdArgument(uIDNewItem), lpNewItem)
             ? TRUE
             : FALSE;
}

BOOL InsertMenu(HMENU hMenu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  return sys::InsertMenu(Wide(hMenu), uPosition, uFlags, winbackend::IdArgument(uIDNewItem),
                         lpNewItem)
             ? TRUE
             : FALSE;
}

BOOL ModifyMenu(HMENU hMnu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem) {
  return sys::ModifyMenu(Wide(hMnu), uPosition, uFlags, winbackend::IdArgument(uIDNewItem),
                         lpNewItem)
             ? TRUE
             : FALSE;
}

BOOL RemoveMenu(HMENU hMenu, Long uPosition, UINT uFlags) {
  return sys::RemoveMenu(Wide(hMenu), uPosition, uFlags) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU hMenu, Long uPosition, UINT uFlags) {
  return sys::DeleteMenu(Wide(hMenu), uPosition, uFlags) ? TRUE : FALSE;
}

UINT CheckMenuItem(HMENU hMenu, Long uIDCheckItem, UINT uCheck) {
  return sys::CheckMenuItem(Wide(hMenu), uIDCheckItem, uCheck);
}

BOOL EnableMenuItem(HMENU hMenu, Long uIDEnableItem, UINT uEnable) {
  return sys::EnableMenuItem(Wide(hMenu), uIDEnableItem, uEnable);
}

HMENU GetMenu(HWND hWnd) {
  return Narrow(sys::GetMenu(Wide(hWnd)));
}

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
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
  // A request the platform would refuse (no menu, no owner) never reaches a driver. The driver
  // is copied first: it may install another while the menu is open.
  if (const winbackend::PopupDriver driver = winbackend::Driver();
      driver && sys::IsMenu(Wide(hMenu)) && sys::IsWindow(Wide(hWnd))) {
    return driver(hMenu, uFlags, x, y, hWnd, prcRect);
  }
  return winbackend::TrackPopupMenuOnPlatform(hMenu, uFlags, x, y, hWnd, prcRect);
}
