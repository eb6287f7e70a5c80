// Menu services of user32, with their documented meaning: entries addressed by 0-based
// position (MF_BYPOSITION) or by ID (MF_BYCOMMAND, searching submenus depth-first); an entry
// that opens a submenu has the submenu's handle as its ID.
#pragma once

#include "qelvra10/platform/types.h"

// Entry flags (AppendMenu, InsertMenu, ModifyMenu, GetMenuState).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;

// MENUITEMINFO masks, types and states.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_BITMAP = 0x0080;
constexpr UINT MIIM_FTYPE = 0x0100;

constexpr UINT MFT_STRING = MF_STRING;
constexpr UINT MFT_BITMAP = MF_BITMAP;
constexpr UINT MFT_MENUBARBREAK = MF_MENUBARBREAK;
constexpr UINT MFT_MENUBREAK = MF_MENUBREAK;
constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
constexpr UINT MFT_RIGHTJUSTIFY = MF_RIGHTJUSTIFY;

constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = MF_CHECKED;
constexpr UINT MFS_HILITE = MF_HILITE;
constexpr UINT MFS_ENABLED = MF_ENABLED;
constexpr UINT MFS_DEFAULT = MF_DEFAULT;

// The two sizes cbSize may carry: without hbmpItem (44, what the library passes) and with it.
constexpr UINT MENUITEMINFO_SIZE_WITHOUT_BMPITEM = 44;
constexpr UINT MENUITEMINFO_SIZE = 48;

struct MENUITEMINFO {
  UINT cbSize = 0;
  UINT fMask = 0;
  UINT fType = 0;
  UINT fState = 0;
  Long wID = 0;
  HMENU hSubMenu = 0;
  HBITMAP hbmpChecked = 0;
  HBITMAP hbmpUnchecked = 0;
  ULONG_PTR dwItemData = 0;
  char16_t* dwTypeData = nullptr;  // text buffer (query) or text (set)
  UINT cch = 0;                    // buffer size in characters (query), characters there (answer)
  HBITMAP hbmpItem = 0;            // read only when cbSize is MENUITEMINFO_SIZE
};

// Owner-draw records (WM_MEASUREITEM, WM_DRAWITEM): the kind of control they are for. The
// library answers only ODT_MENU; the others come to a form from its owner-drawn controls.
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;

constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;

constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;
constexpr UINT ODS_HOTLIGHT = 0x0040;
constexpr UINT ODS_INACTIVE = 0x0080;
constexpr UINT ODS_NOACCEL = 0x0100;

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  ULONG_PTR itemData = 0;
};

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  Long hwndItem = 0;  // for menus: the menu handle
  HDC hDC = 0;
  RECT rcItem;
  ULONG_PTR itemData = 0;
};

// The record a screen reader's menu proxy looks for at the address an owner-drawn entry's item
// data holds: the entry's text as the platform would show it ("&" marks the mnemonic, a TAB
// starts the shortcut). pszWText is NUL-terminated; cchWText is its length without the NUL.
constexpr DWORD MSAA_MENU_SIG = 0xAA0DF00DU;
struct MSAAMENUINFO {
  DWORD dwMSAASignature = 0;
  DWORD cchWText = 0;
  char16_t* pszWText = nullptr;
};

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_HORIZONTAL = 0x0000;
constexpr UINT TPM_VERTICAL = 0x0040;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT TPM_RECURSE = 0x0001;
constexpr UINT TPM_HORPOSANIMATION = 0x0400;
constexpr UINT TPM_HORNEGANIMATION = 0x0800;
constexpr UINT TPM_VERPOSANIMATION = 0x1000;
constexpr UINT TPM_VERNEGANIMATION = 0x2000;
constexpr UINT TPM_NOANIMATION = 0x4000;

// System-menu commands.
constexpr Long SC_SIZE = 0xF000;
constexpr Long SC_MOVE = 0xF010;
constexpr Long SC_MINIMIZE = 0xF020;
constexpr Long SC_MAXIMIZE = 0xF030;
constexpr Long SC_NEXTWINDOW = 0xF040;
constexpr Long SC_PREVWINDOW = 0xF050;
constexpr Long SC_CLOSE = 0xF060;
constexpr Long SC_VSCROLL = 0xF070;
constexpr Long SC_HSCROLL = 0xF080;
constexpr Long SC_MOUSEMENU = 0xF090;
constexpr Long SC_KEYMENU = 0xF100;
constexpr Long SC_ARRANGE = 0xF110;
constexpr Long SC_RESTORE = 0xF120;
constexpr Long SC_TASKLIST = 0xF130;
constexpr Long SC_SCREENSAVE = 0xF140;
constexpr Long SC_HOTKEY = 0xF150;
constexpr Long SC_ICON = SC_MINIMIZE;
constexpr Long SC_ZOOM = SC_MAXIMIZE;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, at every depth, the submenus its entries open.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);

// -1 for a value that is no menu.
int GetMenuItemCount(HMENU hMenu);
// The entry's ID; -1 for an entry that opens a submenu or a position out of range.
Long GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Flags of the entry (MF_ state bits, MF_POPUP, MF_SEPARATOR, ...); 0xFFFFFFFF if absent.
UINT GetMenuState(HMENU hMenu, Long uId, UINT uFlags);
// Copies at most nMaxCount - 1 characters and a NUL; returns the number copied. With a null
// buffer returns the text length.
int GetMenuString(HMENU hMenu, Long uIDItem, char16_t* lpString, int nMaxCount, UINT uFlag);
// Honours fMask; cbSize must be 44 or 48 (hbmpItem is read and written only with 48). For
// MIIM_TYPE or MIIM_STRING copies at most cch - 1 characters and a NUL into dwTypeData and sets
// cch to the text length, or to the number of characters copied when the text was cut (so the
// first cch characters of the buffer are always the text as far as it fits). With a null
// buffer or cch 0 nothing is written and cch is the text length. Returns 0 on failure.
BOOL GetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, MENUITEMINFO* lpmii);
BOOL SetMenuItemInfo(HMENU hMenu, Long uItem, BOOL fByPosition, const MENUITEMINFO* lpmii);

// lpNewItem is read by the flags, as on Windows: for MF_OWNERDRAW it is the item data, for a
// string entry the address of a NUL-terminated UTF-16 text (see MenuText), otherwise ignored.
// With MF_POPUP, uIDNewItem is the submenu's handle.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem);
// Inserts before uPosition; -1 (by position) appends.
BOOL InsertMenu(HMENU hMenu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem);
// Replaces flags, ID, data and text in place; with MF_POPUP the ID is the submenu to attach.
// A submenu that the entry opened and no longer opens is destroyed with the old entry (so
// rewriting a popup entry keeps its submenu only when MF_POPUP passes the same handle).
// Item data is replaced only for MF_OWNERDRAW. Attaching a menu below itself fails.
BOOL ModifyMenu(HMENU hMnu, Long uPosition, UINT uFlags, Long uIDNewItem, LONG_PTR lpNewItem);
// Takes the entry out; an attached submenu is detached, not destroyed.
BOOL RemoveMenu(HMENU hMenu, Long uPosition, UINT uFlags);
// Takes the entry out and destroys an attached submenu.
BOOL DeleteMenu(HMENU hMenu, Long uPosition, UINT uFlags);
UINT CheckMenuItem(HMENU hMenu, Long uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, Long uIDEnableItem, UINT uEnable);

// A window's menu bar is destroyed with the window; SetMenu does not destroy the bar it
// replaces, and fails for a child window.
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
// bRevert FALSE: the window's system menu (0 if it has none). TRUE: the default system menu is
// put back and 0 is returned.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

// Modal. With TPM_RETURNCMD returns the chosen ID (0 if none); otherwise non-zero on success
// and the choice is sent to hWnd as WM_COMMAND.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT* prcRect);

// The lpNewItem value for a text entry.
inline LONG_PTR MenuText(const char16_t* text) {
  return reinterpret_cast<LONG_PTR>(text);
}
