// The seam between the two halves of the Windows backend. The adapter files (adapter_*.cpp)
// include platform/ and this header; the system files (system_*.cpp) include <windows.h> and
// this header. Nothing here includes either, so the two sets of names never meet.
//
// Handles cross the seam as the platform's own pointer-sized values (`Handle`); the adapter
// turns them into the library's 32-bit handles. Records cross as mirrors of the library's
// structures (same members, same order, same widths): the adapter checks the layouts and the
// system side translates them to and from the platform's own structures, whose handles are
// pointer-sized on 64-bit Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// In a system file windows.h comes first, and its A/W macros would rename the functions below
// (DrawText would become DrawTextW): take them back. The system files call the W functions by
// their full names.
#ifdef AppendMenu
#undef AppendMenu
#endif
#ifdef CreateFontIndirect
#undef CreateFontIndirect
#endif
#ifdef DrawState
#undef DrawState
#endif
#ifdef DrawText
#undef DrawText
#endif
#ifdef DispatchMessage
#undef DispatchMessage
#endif
#ifdef GetMenuItemInfo
#undef GetMenuItemInfo
#endif
#ifdef GetMessage
#undef GetMessage
#endif
#ifdef GetObject
#undef GetObject
#endif
#ifdef GetProp
#undef GetProp
#endif
#ifdef GetTextExtentPoint32
#undef GetTextExtentPoint32
#endif
#ifdef GetTextMetrics
#undef GetTextMetrics
#endif
#ifdef InsertMenu
#undef InsertMenu
#endif
#ifdef LoadImage
#undef LoadImage
#endif
#ifdef ModifyMenu
#undef ModifyMenu
#endif
#ifdef PeekMessage
#undef PeekMessage
#endif
#ifdef PostMessage
#undef PostMessage
#endif
#ifdef RegCreateKey
#undef RegCreateKey
#endif
#ifdef RegDeleteKey
#undef RegDeleteKey
#endif
#ifdef RegDeleteTree
#undef RegDeleteTree
#endif
#ifdef RegOpenKey
#undef RegOpenKey
#endif
#ifdef RemoveProp
#undef RemoveProp
#endif
#ifdef SetMenuItemInfo
#undef SetMenuItemInfo
#endif
#ifdef SetProp
#undef SetProp
#endif

namespace qelvra::sys {

using Handle = std::intptr_t;
using Param = std::uintptr_t;
using LParam = std::intptr_t;
using Result = std::intptr_t;

struct Point {
  std::int32_t x, y;
};
struct Size {
  std::int32_t cx, cy;
};
struct Rect {
  std::int32_t left, top, right, bottom;
};

struct LogFont {
  std::int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  std::uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision,
      lfQuality, lfPitchAndFamily;
  char16_t lfFaceName[32];
};

struct TextMetric {
  std::int32_t tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth,
      tmMaxCharWidth, tmWeight;
};

struct NonClientMetrics {
  std::uint32_t cbSize;
  std::int32_t iBorderWidth, iScrollWidth, iScrollHeight, iCaptionWidth, iCaptionHeight;
  LogFont lfCaptionFont;
  std::int32_t iSmCaptionWidth, iSmCaptionHeight;
  LogFont lfSmCaptionFont;
  std::int32_t iMenuWidth, iMenuHeight;
  LogFont lfMenuFont, lfStatusFont, lfMessageFont;
};

struct Bitmap {
  std::int32_t bmType, bmWidth, bmHeight, bmWidthBytes;
  std::uint16_t bmPlanes, bmBitsPixel;
  void* bmBits;
};

// Menu entry details with the library's 32-bit handles. cbSize is the library's: 44 without
// hbmpItem, kMenuItemInfoWithBitmap with it.
inline constexpr std::uint32_t kMenuItemInfoWithBitmap = 48;
struct MenuItemInfo {
  std::uint32_t cbSize, fMask, fType, fState;
  std::int32_t wID, hSubMenu, hbmpChecked, hbmpUnchecked;
  std::uintptr_t dwItemData;
  char16_t* dwTypeData;
  std::uint32_t cch;
  std::int32_t hbmpItem;
};

// What a screen reader's menu proxy reads at an owner-drawn entry's item data, and the high
// contrast settings: both hold a pointer, so they change size between the architectures.
inline constexpr std::uint32_t kMsaaMenuSignature = 0xAA0DF00DU;
struct MsaaMenuInfo {
  std::uint32_t dwMSAASignature, cchWText;
  char16_t* pszWText;
};
struct HighContrast {
  std::uint32_t cbSize, dwFlags;
  char16_t* lpszDefaultScheme;
};

struct MeasureItem {
  std::uint32_t CtlType, CtlID, itemID, itemWidth, itemHeight;
  std::uintptr_t itemData;
};

struct DrawItem {
  std::uint32_t CtlType, CtlID, itemID, itemAction, itemState;
  std::int32_t hwndItem, hDC;
  Rect rcItem;
  std::uintptr_t itemData;
};

// ---- window procedures ----------------------------------------------------------------------
// The platform calls one procedure of ours for every window the library subclassed; it hands
// each message to the adapter, with WM_DRAWITEM and WM_MEASUREITEM records already translated
// (lParam then points at a DrawItem / MeasureItem and `original` is the platform's lParam).
using MessageSink = Result (*)(Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam,
                               LParam original);
void SetMessageSink(MessageSink sink);
// Our procedure's address, as the platform reports it for a subclassed window.
LParam RouterProc();
// Whether the value is a window procedure address (or a platform's procedure handle) that
// CallWindowProc must be given, as opposed to a function of the library.
Result CallPlatformProc(LParam proc, Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam,
                        LParam original);
Result DefProc(Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam, LParam original);
// Sends a message; records behind WM_DRAWITEM / WM_MEASUREITEM are in the library's layout and
// are translated both ways.
Result Send(Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam);

LParam SetWindowLongValue(Handle hwnd, int index, LParam value);
LParam GetWindowLongValue(Handle hwnd, int index);

bool IsWindow(Handle hwnd);
std::uint32_t WindowThreadProcessId(Handle hwnd, std::uint32_t* processId);
std::uint32_t CurrentProcessId();
std::uint32_t CurrentThreadId();
LParam GetProp(Handle hwnd, const char16_t* name);
bool SetProp(Handle hwnd, const char16_t* name, LParam value);
LParam RemoveProp(Handle hwnd, const char16_t* name);
Handle GetWindow(Handle hwnd, std::uint32_t cmd);
Handle GetParent(Handle hwnd);
bool ClientToScreen(Handle hwnd, Point* point);
bool GetWindowRect(Handle hwnd, Rect* rect);
bool GetClientRect(Handle hwnd, Rect* rect);
std::int16_t AsyncKeyState(int vKey);

// ---- the thread's message queue ---------------------------------------------------------------
// A queued message with the platform's window handle.
struct Message {
  Handle hwnd;
  std::uint32_t message;
  Param wParam;
  LParam lParam;
  std::uint32_t time;
  Point pt;
};
bool Post(Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam);
bool Peek(Message* msg, Handle hwnd, std::uint32_t filterMin, std::uint32_t filterMax,
          std::uint32_t remove);
int Get(Message* msg, Handle hwnd, std::uint32_t filterMin, std::uint32_t filterMax);
Result Dispatch(const Message* msg);
void PostQuit(int exitCode);

// ---- menus ----------------------------------------------------------------------------------
Handle CreateMenu();
Handle CreatePopupMenu();
bool DestroyMenu(Handle menu);
bool IsMenu(Handle menu);
int MenuItemCount(Handle menu);
std::int32_t MenuItemID(Handle menu, int pos);
Handle SubMenu(Handle menu, int pos);
std::uint32_t MenuState(Handle menu, std::int32_t id, std::uint32_t flags);
int MenuString(Handle menu, std::int32_t id, char16_t* buffer, int max, std::uint32_t flags);
bool GetMenuItemInfo(Handle menu, std::int32_t item, bool byPosition, MenuItemInfo* info);
bool SetMenuItemInfo(Handle menu, std::int32_t item, bool byPosition, const MenuItemInfo* info);
bool AppendMenu(Handle menu, std::uint32_t flags, Param id, LParam newItem);
bool InsertMenu(Handle menu, std::int32_t pos, std::uint32_t flags, Param id, LParam newItem);
bool ModifyMenu(Handle menu, std::int32_t pos, std::uint32_t flags, Param id, LParam newItem);
bool RemoveMenu(Handle menu, std::int32_t pos, std::uint32_t flags);
bool DeleteMenu(Handle menu, std::int32_t pos, std::uint32_t flags);
std::uint32_t CheckMenuItem(Handle menu, std::int32_t id, std::uint32_t check);
std::int32_t EnableMenuItem(Handle menu, std::int32_t id, std::uint32_t enable);
Handle GetMenu(Handle hwnd);
bool SetMenu(Handle hwnd, Handle menu);
bool DrawMenuBar(Handle hwnd);
Handle GetSystemMenu(Handle hwnd, bool revert);
Result TrackPopupMenu(Handle menu, std::uint32_t flags, int x, int y, Handle hwnd,
                      const Rect* rect);

// ---- GDI and drawing ------------------------------------------------------------------------
enum class GdiKind { None, Bitmap, Brush, Font, Pen, DC, Other };
GdiKind KindOf(Handle object);
Handle CreateCompatibleDC(Handle dc);
bool DeleteDC(Handle dc);
// Whether the handle names a device context now (GetObjectType).
bool IsDC(Handle dc);
Handle GetDC(Handle hwnd);
int ReleaseDC(Handle hwnd, Handle dc);
Handle SelectObject(Handle dc, Handle object);
bool DeleteObject(Handle object);
Handle StockObject(int i);
Handle CreateCompatibleBitmap(Handle dc, int cx, int cy);
// Pixels are 0x00BBGGRR values, as the library keeps them.
Handle CreateBitmap(int width, int height, std::uint32_t planes, std::uint32_t bits,
                    const void* pixels);
int GetObject(Handle object, int size, void* out);  // Bitmap or LogFont
bool BitBlt(Handle dc, int x, int y, int cx, int cy, Handle src, int x1, int y1, std::uint32_t rop);
std::uint32_t GetPixel(Handle dc, int x, int y);
std::uint32_t SetPixel(Handle dc, int x, int y, std::uint32_t color);
Handle CreateSolidBrush(std::uint32_t color);
Handle CreatePatternBrush(Handle bitmap);
int FillRect(Handle dc, const Rect* rect, Handle brush);
int FrameRect(Handle dc, const Rect* rect, Handle brush);
Handle CreatePen(int style, int width, std::uint32_t color);
bool MoveToEx(Handle dc, int x, int y, Point* old);
bool LineTo(Handle dc, int x, int y);
bool Rectangle(Handle dc, int left, int top, int right, int bottom);
int SetBkMode(Handle dc, int mode);
int GetBkMode(Handle dc);
std::uint32_t SetTextColor(Handle dc, std::uint32_t color);
std::uint32_t GetTextColor(Handle dc);
std::uint32_t SetBkColor(Handle dc, std::uint32_t color);
std::uint32_t GetBkColor(Handle dc);
bool SetBrushOrgEx(Handle dc, int x, int y, Point* old);
Handle CreateFontIndirect(const LogFont* font);
bool GetTextMetrics(Handle dc, TextMetric* metrics);
bool GetTextExtentPoint32(Handle dc, const char16_t* text, int count, Size* size);
int DrawText(Handle dc, const char16_t* text, int count, Rect* rect, std::uint32_t format);
bool DrawEdge(Handle dc, Rect* rect, std::uint32_t edge, std::uint32_t flags);
// The callback is the library's: called on this thread, during the call, with 32-bit handles.
using DrawStateCallback = std::int32_t (*)(std::int32_t dc, LParam data, Param wData, int cx,
                                           int cy);
bool DrawState(Handle dc, Handle brush, DrawStateCallback callback, LParam data, Param wData, int x,
               int y, int cx, int cy, std::uint32_t flags);
bool DrawIcon(Handle dc, int x, int y, Handle icon);
bool DestroyIcon(Handle icon);
Handle LoadImage(Handle instance, std::int32_t id, std::uint32_t type, int cx, int cy,
                 std::uint32_t flags);
std::uint32_t SysColor(int index);
Handle SysColorBrush(int index);
int SystemMetrics(int index);
bool WorkArea(Rect* rect);
// dpi 0: as the system reports them; another: at that DPI (SystemParametersInfoForDpi, or the
// system's scaled where the platform lacks it).
bool IconTitleLogFont(LogFont* font, std::uint32_t dpi = 0);
bool NonClientMetricsOf(NonClientMetrics* metrics, std::uint32_t dpi = 0);

// A BOOL setting (SPI_GETKEYBOARDCUES, SPI_GETSCREENREADER); false when the platform does not
// answer.
bool BoolSetting(std::uint32_t action, bool* value);
// Sets a BOOL setting for the session (SPI_SETKEYBOARDCUES, ...), not saved to the profile.
bool SetBoolSetting(std::uint32_t action, bool value);
// The dwFlags of SPI_GETHIGHCONTRAST; false when the platform does not answer.
bool HighContrastFlags(std::uint32_t* flags);

// ---- scales and monitors (user32 of Windows 10 1607 and later where it has them) -----------
// The window's DPI; 0 when the platform has no per-window DPI or the window is gone.
std::uint32_t DpiForWindow(Handle hwnd);
// The system DPI: GetDpiForSystem, or the screen DC's LOGPIXELSY.
std::uint32_t DpiForSystem();
// The metric at the DPI: GetSystemMetricsForDpi, or the system's scaled where it is missing.
int SystemMetricsForDpi(int index, std::uint32_t dpi);
Handle MonitorFromPoint(std::int32_t x, std::int32_t y, std::uint32_t flags);
Handle MonitorFromWindow(Handle hwnd, std::uint32_t flags);
bool MonitorInfo(Handle monitor, Rect* bounds, Rect* work, std::uint32_t* flags);
// SetProcessDpiAwarenessContext(PER_MONITOR_AWARE_V2), or the older calls where that is
// missing; true when the process is per-monitor aware afterwards.
bool DeclarePerMonitorAwareness();

Handle ImageListCreate(int cx, int cy, std::uint32_t flags, int initial, int grow);
bool ImageListDestroy(Handle list);
int ImageListAddMasked(Handle list, Handle bitmap, std::uint32_t mask);
int ImageListImageCount(Handle list);
bool ImageListIconSize(Handle list, int* cx, int* cy);
bool ImageListDraw(Handle list, int i, Handle dc, int x, int y, std::uint32_t style);
Handle ImageListIcon(Handle list, int i, std::uint32_t flags);

// ---- registry and module --------------------------------------------------------------------
std::int32_t RegCreateKey(Handle key, const char16_t* subKey, Handle* result);
std::int32_t RegOpenKey(Handle key, const char16_t* subKey, Handle* result);
std::int32_t RegSetString(Handle key, const char16_t* name, std::u16string_view data);
std::int32_t RegQueryString(Handle key, const char16_t* name, std::u16string* data);
std::int32_t RegDeleteTree(Handle key, const char16_t* subKey);
std::int32_t RegDeleteKey(Handle key, const char16_t* subKey);
std::int32_t RegCloseKey(Handle key);
// The names of the key's subkeys and its string values (name, data), as the platform lists them;
// a value of another type is listed with the data "<type N>".
std::int32_t RegListKey(Handle key, std::vector<std::u16string>* subKeys,
                        std::vector<std::pair<std::u16string, std::u16string>>* values);
// HKEY_CURRENT_USER.
Handle RegCurrentUser();
Handle ThisModule();
std::u16string ModuleFileName(Handle module);

// ---- OLE Automation values ------------------------------------------------------------------
// A scalar automation value, the only kinds the library converts.
struct Scalar {
  enum class Kind {
    Empty,
    Null,
    Integer,
    Long,
    Single,
    Double,
    Boolean,
    String
  } kind = Kind::Empty;
  std::int32_t integer = 0;  // Integer, Long, Boolean (0 or -1)
  double real = 0;           // Single, Double
  std::u16string text;       // String
};
// The result of VariantChangeTypeEx in the user locale: S_OK with `out` of the target kind,
// or the failure (DISP_E_OVERFLOW, DISP_E_TYPEMISMATCH, ...).
std::int32_t ChangeType(const Scalar& in, Scalar::Kind target, Scalar* out);
inline constexpr std::int32_t kDispOverflow = static_cast<std::int32_t>(0x8002000A);
inline constexpr std::int32_t kDispTypeMismatch = static_cast<std::int32_t>(0x80020005);
// The locale the conversions and case mapping follow: a locale name ("en-US").
void SetLocaleName(std::u16string_view name);
std::u16string LocaleName();
// The locale's thousands separator ("," in en-US, a no-break space in fr-FR).
std::u16string ThousandSeparator();
std::u16string MapCase(std::u16string_view s, bool upper);
// Upper case by the invariant locale, one UTF-16 unit for one.
std::u16string UpperInvariant(std::u16string_view s);
// Case-insensitive form of a member name, by the invariant locale.
std::u16string FoldInvariant(std::u16string_view s);
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// ---- visual styles (uxtheme) and the window manager (dwmapi), both loaded when first used ----
struct Margins {
  std::int32_t cxLeftWidth, cxRightWidth, cyTopHeight, cyBottomHeight;
};
// Theme handles are pointers; 0 when there is no theme. HRESULTs as the platform gives them.
Handle OpenThemeData(Handle hwnd, const std::u16string& classList);
std::int32_t CloseThemeData(Handle theme);
bool IsThemeActive();
bool IsAppThemed();
std::int32_t DrawThemeBackground(Handle theme, Handle dc, int part, int state, const Rect* rect,
                                 const Rect* clip);
std::int32_t DrawThemeText(Handle theme, Handle dc, int part, int state, std::u16string_view text,
                           std::uint32_t flags, std::uint32_t flags2, const Rect* rect);
std::int32_t GetThemePartSize(Handle theme, Handle dc, int part, int state, const Rect* rect,
                              int themeSize, Size* size);
std::int32_t GetThemeMargins(Handle theme, Handle dc, int part, int state, int property,
                             const Rect* rect, Margins* margins);
std::int32_t GetThemeColor(Handle theme, int part, int state, int property, std::uint32_t* color);
// DwmSetWindowAttribute, from dwmapi.dll loaded on first use; E_NOTIMPL-like failure (the
// HRESULT of the missing function) where the library or the function is absent.
std::int32_t DwmSetWindowAttribute(Handle hwnd, std::uint32_t attribute, const void* value,
                                   std::uint32_t size);
Handle WindowFromDC(Handle dc);
int ExcludeClipRect(Handle dc, int left, int top, int right, int bottom);
// RegGetValueW below HKEY_CURRENT_USER for a DWORD value (the registry status).
std::int32_t UserDword(std::u16string_view subKey, std::u16string_view value, std::uint32_t* data);

}  // namespace qelvra::sys
