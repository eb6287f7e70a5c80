// Drawing services of gdi32, the user32 drawing routines and settings, and comctl32 image
// lists, with their documented meaning and failure values.
#pragma once

#include "qelvra10/platform/types.h"

// ---- device contexts and objects -------------------------------------------------------
HDC CreateCompatibleDC(HDC hdc);  // hdc 0: compatible with the screen
BOOL DeleteDC(HDC hdc);
HDC GetDC(HWND hWnd);  // a window's DC (hWnd 0: the screen)
int ReleaseDC(HWND hWnd, HDC hDC);
// Returns the previously selected object of the same kind, 0 on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// Fails (0) for an object selected into a DC; stock and system-colour objects are not deleted.
BOOL DeleteObject(HGDIOBJ ho);

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
HGDIOBJ GetStockObject(int i);

// ---- bitmaps ---------------------------------------------------------------------------
struct BITMAP {
  Long bmType = 0;
  Long bmWidth = 0;
  Long bmHeight = 0;
  Long bmWidthBytes = 0;
  WORD bmPlanes = 0;
  WORD bmBitsPixel = 0;
  void* bmBits = nullptr;
};

// 32-bit bitmaps; pixels are COLORREF values (0x00BBGGRR).
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
// BITMAP for a bitmap, LOGFONT for a font; returns bytes written, 0 on failure.
int GetObject(HGDIOBJ h, int c, void* pv);

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the surface
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// ---- brushes, pens, fills --------------------------------------------------------------
HBRUSH CreateSolidBrush(COLORREF color);
// The pattern is the 8 x 8 top-left of the bitmap, aligned to the DC's origin.
HBRUSH CreatePatternBrush(HBITMAP hbm);
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);

constexpr int PS_SOLID = 0;
HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* lppt);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC hdc, int mode);  // returns the previous mode, 0 on failure
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);  // previous colour, CLR_INVALID on failure
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* lppt);

// ---- fonts and text --------------------------------------------------------------------
constexpr int LF_FACESIZE = 32;
constexpr Long FW_NORMAL = 400;
constexpr Long FW_BOLD = 700;

struct LOGFONT {
  Long lfHeight = 0;
  Long lfWidth = 0;
  Long lfEscapement = 0;
  Long lfOrientation = 0;
  Long lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};

// Negative lfHeight: character height in pixels; positive: cell height.
HFONT CreateFontIndirect(const LOGFONT* lplf);

struct TEXTMETRIC {
  Long tmHeight = 0;
  Long tmAscent = 0;
  Long tmDescent = 0;
  Long tmInternalLeading = 0;
  Long tmExternalLeading = 0;
  Long tmAveCharWidth = 0;
  Long tmMaxCharWidth = 0;
  Long tmWeight = 0;
};
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm);
BOOL GetTextExtentPoint32(HDC hdc, const char16_t* lpString, int c, SIZE* psizl);

constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
// Draws (or with DT_CALCRECT measures) UTF-16 text; nCount -1 means NUL-terminated. "&" marks
// the next character as mnemonic (underlined, no width of its own), "&&" is one "&", unless
// DT_NOPREFIX. Each line is shown in the order of the bidirectional algorithm (a left-to-right
// paragraph unless DT_RTLREADING) and shaped as its scripts need. Returns the text height, 0 on
// failure.
int DrawText(HDC hdc, const char16_t* lpchText, int cchText, RECT* lprc, UINT format);

// ---- user32 drawing routines -----------------------------------------------------------
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;  // 5
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;  // 10
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;  // 6
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;    // 9
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;  // 15
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;
BOOL DrawEdge(HDC hdc, RECT* qrc, UINT edge, UINT grfFlags);

constexpr UINT DST_COMPLEX = 0x0000;
constexpr UINT DST_TEXT = 0x0001;
constexpr UINT DST_PREFIXTEXT = 0x0002;
constexpr UINT DST_ICON = 0x0003;
constexpr UINT DST_BITMAP = 0x0004;
constexpr UINT DSS_NORMAL = 0x0000;
constexpr UINT DSS_UNION = 0x0010;
constexpr UINT DSS_DISABLED = 0x0020;
constexpr UINT DSS_MONO = 0x0080;
using DRAWSTATEPROC = BOOL (*)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);
// With DST_ICON, lData is the icon; cx/cy 0 take the icon's size. DSS_DISABLED draws it
// embossed (highlight offset by one pixel, shadow over it).
BOOL DrawState(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData,
               int x, int y, int cx, int cy, UINT uFlags);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
BOOL DestroyIcon(HICON hIcon);

// Bitmap resources of a module, by numeric ID.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;  // greys map to the user's 3-D colours
HANDLE LoadImage(HINSTANCE hInst, Long resourceId, UINT type, int cx, int cy, UINT fuLoad);

// ---- settings --------------------------------------------------------------------------
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
DWORD GetSysColor(int nIndex);
// The system's own brush for a colour; DeleteObject leaves it alone.
HBRUSH GetSysColorBrush(int nIndex);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;
constexpr int SM_CXMENUSIZE = 54;
constexpr int SM_CYMENUSIZE = 55;
int GetSystemMetrics(int nIndex);

constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
// The ANSI record's size, the one the library announces in cbSize.
constexpr UINT NONCLIENTMETRICS_ANSI_SIZE = 340;

struct NONCLIENTMETRICS {
  UINT cbSize = 0;
  Long iBorderWidth = 0;
  Long iScrollWidth = 0;
  Long iScrollHeight = 0;
  Long iCaptionWidth = 0;
  Long iCaptionHeight = 0;
  LOGFONT lfCaptionFont;
  Long iSmCaptionWidth = 0;
  Long iSmCaptionHeight = 0;
  LOGFONT lfSmCaptionFont;
  Long iMenuWidth = 0;
  Long iMenuHeight = 0;
  LOGFONT lfMenuFont;
  LOGFONT lfStatusFont;
  LOGFONT lfMessageFont;
};
// Accessibility settings. SPI_GETKEYBOARDCUES and SPI_GETSCREENREADER: pvParam is a BOOL;
// SPI_GETHIGHCONTRAST: a HIGHCONTRAST whose cbSize is sizeof(HIGHCONTRAST).
constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
constexpr UINT SPI_SETHIGHCONTRAST = 0x0043;
constexpr UINT SPI_GETSCREENREADER = 0x0046;
constexpr UINT SPI_SETSCREENREADER = 0x0047;
// "Underline access keys only when Alt is pressed" is this setting off.
constexpr UINT SPI_GETKEYBOARDCUES = 0x100A;
constexpr UINT SPI_SETKEYBOARDCUES = 0x100B;
constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;
struct HIGHCONTRAST {
  UINT cbSize = 0;
  DWORD dwFlags = 0;
  char16_t* lpszDefaultScheme = nullptr;  // the platform's; never written through
};
// SPI_GETNONCLIENTMETRICS: pvParam is a NONCLIENTMETRICS whose cbSize must be
// NONCLIENTMETRICS_ANSI_SIZE (or sizeof); SPI_GETICONTITLELOGFONT: a LOGFONT;
// SPI_GETWORKAREA: a RECT. Returns 0 on failure.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

// ---- image lists (comctl32) ------------------------------------------------------------
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
// Adds the images of a strip bitmap; pixels of crMask become transparent. Returns the index of
// the first new image, -1 on failure.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
// A new icon the caller destroys with DestroyIcon; 0 on failure.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
// The library's handle for an image list the host made with the platform's own calls, given
// at the platform's width: a pointer on 64-bit Windows, which does not fit a Long, so it is
// kept whole and the library gets a handle that stands for it. A handle the library gave
// (ImageList_Create here) comes back unchanged. The host still owns (and destroys) the list.
// 0 for 0.
HIMAGELIST ImageListFromPlatform(LONG_PTR platformHandle);
