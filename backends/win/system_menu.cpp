// Menus on user32 (the system half).
#include <windows.h>

#include <oleacc.h>

#include <cstddef>

#include "backends/win/system.h"

namespace qelvra::sys {

// The record the library puts at its entries' item data is the one a screen reader's menu
// proxy reads: the SDK's layout, pointer and all, on both architectures.
static_assert(sizeof(MsaaMenuInfo) == sizeof(MSAAMENUINFO));
// Equal sizes alone would not catch two fields trading places, so the offsets of the text length
// and text pointer are checked as well.
static_assert(offsetof(MsaaMenuInfo, cchWText) == offsetof(MSAAMENUINFO, cchWText));
static_assert(offsetof(MsaaMenuInfo, pszWText) == offsetof(MSAAMENUINFO, pszWText));
static_assert(kMsaaMenuSignature == static_cast<std::uint32_t>(MSAA_MENU_SIG));
static_assert(sizeof(HighContrast) == sizeof(HIGHCONTRASTW));
static_assert(offsetof(HighContrast, lpszDefaultScheme) ==
              offsetof(HIGHCONTRASTW, lpszDefaultScheme));

namespace {

HMENU M(Handle h) {
  return reinterpret_cast<HMENU>(h);
}
HWND W(Handle h) {
  return reinterpret_cast<HWND>(h);
}
Handle H(HMENU h) {
  return reinterpret_cast<Handle>(h);
}
// A 32-bit handle of the library, widened as the platform widens its handles.
template <typename T>
T Widen(std::int32_t h) {
  // The value is signed, so widening repeats its top bit: -1 stays -1 at 64 bits, which keeps
  // special values such as HBMMENU_CALLBACK intact.
  return reinterpret_cast<T>(static_cast<Handle>(h));
}
template <typename T>
std::int32_t Narrow(T h) {
  // Drops the upper half on 64-bit systems. Windows handles have 32 significant bits, so Widen
  // restores the same handle.
  return static_cast<std::int32_t>(reinterpret_cast<Handle>(h));
}

// The platform's record, always of its full size; the library's own record says in cbSize
// whether it carries hbmpItem.
MENUITEMINFOW ToPlatform(const MenuItemInfo& in) {
  MENUITEMINFOW out{};
  out.cbSize = sizeof out;
  out.fMask = in.fMask;
  // A short record ends before hbmpItem. Its mask bit is removed so the platform neither reads nor
  // sets the field, which stays null in the full-size copy.
  if (in.cbSize < kMenuItemInfoWithBitmap) out.fMask &= ~MIIM_BITMAP;
  out.fType = in.fType;
  out.fState = in.fState;
  out.wID = static_cast<UINT>(in.wID);
  out.hSubMenu = Widen<HMENU>(in.hSubMenu);
  out.hbmpChecked = Widen<HBITMAP>(in.hbmpChecked);
  out.hbmpUnchecked = Widen<HBITMAP>(in.hbmpUnchecked);
  out.dwItemData = in.dwItemData;
  // The caller's own buffer, not a copy: a query for text writes straight into it, with cch giving
  // its room in characters.
  out.dwTypeData = reinterpret_cast<LPWSTR>(in.dwTypeData);
  out.cch = in.cch;
  if (in.cbSize >= kMenuItemInfoWithBitmap) out.hbmpItem = Widen<HBITMAP>(in.hbmpItem);
  return out;
}

// Writes back only what the caller's mask asked for, so the other fields keep their values. The
// mask is read from the caller's record, where MIIM_BITMAP may still be set although ToPlatform
// removed it from the copy.
void FromPlatform(const MENUITEMINFOW& in, MenuItemInfo* out) {
  const UINT mask = out->fMask;
  if (mask & (MIIM_FTYPE | MIIM_TYPE)) out->fType = in.fType;
  if (mask & MIIM_STATE) out->fState = in.fState;
  if (mask & MIIM_ID) out->wID = static_cast<std::int32_t>(in.wID);
  if (mask & MIIM_SUBMENU) out->hSubMenu = Narrow(in.hSubMenu);
  if (mask & MIIM_CHECKMARKS) {
    out->hbmpChecked = Narrow(in.hbmpChecked);
    out->hbmpUnchecked = Narrow(in.hbmpUnchecked);
  }
  if (mask & MIIM_DATA) out->dwItemData = in.dwItemData;
  if (mask & (MIIM_TYPE | MIIM_STRING)) {
    out->cch = in.cch;
    // For text the characters are already in the caller's buffer and the pointer stays. For these
    // older-style types the field holds a value instead of a buffer, so it must be copied back.
    if ((mask & MIIM_TYPE) && (in.fType & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR))) {
      out->dwTypeData = reinterpret_cast<char16_t*>(in.dwTypeData);
    }
  }
  // The size is tested again because writing hbmpItem into a short record would run past its end.
  if ((mask & MIIM_BITMAP) && out->cbSize >= kMenuItemInfoWithBitmap) {
    out->hbmpItem = Narrow(in.hbmpItem);
  }
}

}  // namespace

Handle CreateMenu() {
  return H(::CreateMenu());
}
Handle CreatePopupMenu() {
  return H(::CreatePopupMenu());
}
// Submenus are destroyed with the menu. One that must survive has to be detached first with
// RemoveMenu.
bool DestroyMenu(Handle menu) {
  return ::DestroyMenu(M(menu)) != FALSE;
}
bool IsMenu(Handle menu) {
  return ::IsMenu(M(menu)) != FALSE;
}
int MenuItemCount(Handle menu) {
  return GetMenuItemCount(M(menu));
}
// The platform's all-ones answer, given for an entry that opens a submenu or does not exist, comes
// out as -1.
std::int32_t MenuItemID(Handle menu, int pos) {
  return static_cast<std::int32_t>(GetMenuItemID(M(menu), pos));
}
Handle SubMenu(Handle menu, int pos) {
  return H(GetSubMenu(M(menu), pos));
}
std::uint32_t MenuState(Handle menu, std::int32_t id, std::uint32_t flags) {
  return GetMenuState(M(menu), static_cast<UINT>(id), flags);
}
int MenuString(Handle menu, std::int32_t id, char16_t* buffer, int max, std::uint32_t flags) {
  return GetMenuStringW(M(menu), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(buffer), max,
                        flags);
}

// The record is both question and answer: its mask selects the fields and its buffer receives the
// text. On failure its fields stay unchanged. With a null text pointer the call reports the length
// in cch, so a caller can then allocate one more and ask again.
bool GetMenuItemInfo(Handle menu, std::int32_t item, bool byPosition, MenuItemInfo* info) {
  MENUITEMINFOW platform = ToPlatform(*info);
  if (!GetMenuItemInfoW(M(menu), static_cast<UINT>(item), byPosition, &platform)) return false;
  FromPlatform(platform, info);
  return true;
}

bool SetMenuItemInfo(Handle menu, std::int32_t item, bool byPosition, const MenuItemInfo* info) {
  const MENUITEMINFOW platform = ToPlatform(*info);
  return SetMenuItemInfoW(M(menu), static_cast<UINT>(item), byPosition, &platform) != FALSE;
}

// What newItem means depends on flags: a string pointer, a bitmap handle, or data for an
// owner-drawn entry. With MF_POPUP the id is a submenu handle, which is why it is wider than 32
// bits on 64-bit systems.
bool AppendMenu(Handle menu, std::uint32_t flags, Param id, LParam newItem) {
  return AppendMenuW(M(menu), flags, id, reinterpret_cast<LPCWSTR>(newItem)) != FALSE;
}
bool InsertMenu(Handle menu, std::int32_t pos, std::uint32_t flags, Param id, LParam newItem) {
  return InsertMenuW(M(menu), static_cast<UINT>(pos), flags, id,
                     reinterpret_cast<LPCWSTR>(newItem)) != FALSE;
}
bool ModifyMenu(Handle menu, std::int32_t pos, std::uint32_t flags, Param id, LParam newItem) {
  return ModifyMenuW(M(menu), static_cast<UINT>(pos), flags, id,
                     reinterpret_cast<LPCWSTR>(newItem)) != FALSE;
}
// Takes the entry out but leaves its submenu alive, for the caller to reuse or destroy; DeleteMenu
// destroys the submenu too.
bool RemoveMenu(Handle menu, std::int32_t pos, std::uint32_t flags) {
  return ::RemoveMenu(M(menu), static_cast<UINT>(pos), flags) != FALSE;
}
bool DeleteMenu(Handle menu, std::int32_t pos, std::uint32_t flags) {
  return ::DeleteMenu(M(menu), static_cast<UINT>(pos), flags) != FALSE;
}
std::uint32_t CheckMenuItem(Handle menu, std::int32_t id, std::uint32_t check) {
  return static_cast<std::uint32_t>(::CheckMenuItem(M(menu), static_cast<UINT>(id), check));
}
std::int32_t EnableMenuItem(Handle menu, std::int32_t id, std::uint32_t enable) {
  return ::EnableMenuItem(M(menu), static_cast<UINT>(id), enable);
}
Handle GetMenu(Handle hwnd) {
  return H(::GetMenu(W(hwnd)));
}
// A menu of 0 takes the bar away. The menu replaced is not destroyed and becomes the caller's to
// release.
bool SetMenu(Handle hwnd, Handle menu) {
  return ::SetMenu(W(hwnd), M(menu)) != FALSE;
}
bool DrawMenuBar(Handle hwnd) {
  return ::DrawMenuBar(W(hwnd)) != FALSE;
}
// With revert set, the window's changed copy is discarded and the result is 0; otherwise it is the
// copy that may be edited.
Handle GetSystemMenu(Handle hwnd, bool revert) {
  return H(::GetSystemMenu(W(hwnd), revert));
}
Result TrackPopupMenu(Handle menu, std::uint32_t flags, int x, int y, Handle hwnd,
                      const Rect* rect) {
  RECT r{};
  if (rect != nullptr) r = {rect->left, rect->top, rect->right, rect->bottom};
  // The number is returned whole, not as a bool: with TPM_RETURNCMD it is the id of the chosen
  // entry, and 0 if none was chosen.
  return ::TrackPopupMenu(M(menu), flags, x, y, 0, W(hwnd), rect != nullptr ? &r : nullptr);
}

}  // namespace qelvra::sys
