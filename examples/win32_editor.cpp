// A plain Win32 program with owner-drawn menus through the host kit: a menu bar with File, Edit
// and View, icons from an image list, shortcuts from an accelerator table, a submenu, checked and
// disabled entries, the XP style, the Edit menu as a context menu on a right click, an entry of
// its own in the window menu, and a clean exit. Built from the distribution's folder:
//
//   x86_64-w64-mingw32-g++ -std=c++20 -O2 -Iinclude examples/win32_editor.cpp -o win32_editor.exe
//       -static -Llib -lQelvra10 -lQelvra10Platform lib/Qelvra10Bitmaps.obj
//       -lcomctl32 -loleaut32 -lole32 -lgdi32 -luser32 -ladvapi32
//
// (i686-w64-mingw32-g++ for 32-bit Windows; add -mwindows for a program without a console.)
//
//   win32_editor.exe                    runs until File > Exit or the window is closed
//   win32_editor.exe --demo menu.bmp    plays a user: opens File and saves a picture of the open
//                                       menu, uses Ctrl+C, the context menu, the window menu's
//                                       entry and File > Exit; exits 0 when each came as Click
#include <windows.h>
// windows.h first: commctrl.h needs its declarations.
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <qelvra10/host/menu_host.h>

namespace {

// The icons of the image list, by index.
enum Icon { kIconNew, kIconOpen, kIconSave, kIconCut, kIconCopy, kIconPaste, kIconTick };

// A 16 x 16 picture per icon, drawn here so the program needs no resource file: a coloured
// shape on magenta, which the list's mask makes transparent.
HIMAGELIST MakeIcons() {
  constexpr COLORREF kMask = RGB(255, 0, 255);
  const COLORREF colours[] = {RGB(250, 250, 250), RGB(230, 150, 20), RGB(30, 60, 200),
                              RGB(200, 30, 30),   RGB(20, 160, 60),  RGB(150, 80, 20),
                              RGB(0, 0, 0)};
  const int count = static_cast<int>(std::size(colours));
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, count, 0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP strip = CreateCompatibleBitmap(screen, 16 * count, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, strip);
  HBRUSH mask = CreateSolidBrush(kMask);
  RECT all{0, 0, 16 * count, 16};
  FillRect(dc, &all, mask);
  DeleteObject(mask);
  for (int i = 0; i < count; ++i) {
    HBRUSH brush = CreateSolidBrush(colours[i]);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(40, 40, 40));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int x = 16 * i;
    if (i == kIconTick) {
      const POINT tick[] = {{x + 3, 8}, {x + 6, 11}, {x + 12, 4}};
      Polyline(dc, tick, 3);
    } else {
      Rectangle(dc, x + 2, 2, x + 14, 14);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  ImageList_AddMasked(list, strip, kMask);
  DeleteObject(strip);
  return list;
}

// Writes the screen's rectangle as a 24-bit BMP file.
bool SaveScreenBmp(const RECT& area, const char* path) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  SelectObject(dc, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files keep their rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
  const int rows = GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  if (rows != height) return false;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                       std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                       std::fwrite(pixels.data(), pixels.size(), 1, out) == 1;
  return std::fclose(out) == 0 && written;
}

struct Editor {
  HWND window = nullptr;
  std::unique_ptr<qelvra::MenuHost> menus;
  std::int32_t onTopId = 0;
  bool onTop = false;
  std::vector<std::string> log;  // what the user chose, for --demo
  // --demo
  const char* picture = nullptr;
  int step = 0;
};
Editor editor;

constexpr UINT_PTR kDemoTimer = 1;

void Post(UINT message, WPARAM wParam, LPARAM lParam = 0) {
  PostMessageW(editor.window, message, wParam, lParam);
}
void PostKey(WPARAM key) {
  Post(WM_KEYDOWN, key, 1);
  Post(WM_KEYUP, key, 0xC0000001);
}
void SetControlKey(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// One step of the played user each time the timer fires (inside the menu loops too, which
// dispatch timer messages while they run).
void DemoStep() {
  switch (editor.step++) {
    case 0:
      Post(WM_SYSCOMMAND, SC_KEYMENU, 'f');  // Alt+F: the File menu opens
      break;
    case 1:
      PostKey(VK_DOWN);  // from New to Open
      break;
    case 2: {
      RECT area;
      GetWindowRect(editor.window, &area);
      area.right = std::min<LONG>(area.left + 480, GetSystemMetrics(SM_CXSCREEN));
      area.bottom = std::min<LONG>(area.top + 360, GetSystemMetrics(SM_CYSCREEN));
      editor.log.push_back(SaveScreenBmp(area, editor.picture) ? "picture" : "no picture");
      break;
    }
    case 3:
    case 4:
      PostKey(VK_ESCAPE);  // the popup closes, then the bar lets go
      break;
    case 5:  // Ctrl+C through the accelerator table
      SetControlKey(true);
      Post(WM_KEYDOWN, 'C', 1);
      break;
    case 6:
      SetControlKey(false);
      Post(WM_RBUTTONUP, 0, MAKELPARAM(120, 80));  // a right click: the context menu
      break;
    case 7:
    case 8:
      PostKey(VK_DOWN);  // Cut, then Copy
      break;
    case 9:
      PostKey(VK_RETURN);
      break;
    case 10:
      Post(WM_SYSCOMMAND, static_cast<WPARAM>(editor.onTopId));
      break;
    case 11:
      Post(WM_SYSCOMMAND, SC_KEYMENU, 'f');
      break;
    case 12:
      PostKey(VK_UP);  // round to Exit
      break;
    case 13:
      PostKey(VK_RETURN);
      break;
    default:
      if (editor.step > 40) DestroyWindow(editor.window);  // the script went wrong
      break;
  }
}

void OnClick(std::int32_t row) {
  qelvra::MenuHost& menus = *editor.menus;
  const std::u16string key = menus.MenuKey(row);
  editor.log.push_back("Click " + qelvra::Text(key).Utf8());
  if (key == u"file.exit") {
    DestroyWindow(editor.window);
  } else if (key == u"view.status" || key == u"view.wrap") {
    menus.SetChecked(row, !menus.Checked(row));
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CONTEXTMENU: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (at.x == -1 && at.y == -1) {
        at = {8, 8};  // from the keyboard (Shift+F10)
      } else {
        ScreenToClient(window, &at);
      }
      editor.menus->ShowPopupMenu("edit", at.x, at.y);  // Click reports the choice
      return 0;
    }
    case WM_TIMER:
      if (wParam == kDemoTimer) DemoStep();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) editor.picture = argv[2];
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"Win32Editor";
  RegisterClassExW(&windowClass);
  editor.window = CreateWindowExW(0, L"Win32Editor", L"Editor", WS_OVERLAPPEDWINDOW, 40, 40, 520,
                                  360, nullptr, CreateMenu(), instance, nullptr);
  if (editor.window == nullptr) return 1;
  const HIMAGELIST icons = MakeIcons();  // the program's: it outlives the menus
  HACCEL shortcuts = nullptr;
  int exitCode = 0;
  {
    // The XP style; the highlighted text in the system's highlight-text colour and the tick
    // image for checked entries make the standard style readable too.
    editor.menus = std::make_unique<qelvra::MenuHost>(
        editor.window,
        std::vector<qelvra::Property>{
            {"HighlightStyle", 2}, {"HForeColor", 0x8000000Eu}, {"TickIconIndex", kIconTick}});
    qelvra::MenuHost& menus = *editor.menus;
    menus.SetImageList(icons);
    menus.OnClick([](std::int32_t& row) { OnClick(row); });

    const auto file = menus.AddItem("&File", "file");
    menus.AddItem("&New\tCtrl+N", "file.new", "A new document", 0, file, kIconNew);
    menus.AddItem("&Open...\tCtrl+O", "file.open", "Open a document", 0, file, kIconOpen);
    menus.AddItem("&Save\tCtrl+S", "file.save", "Save the document", 0, file, kIconSave);
    const auto recent = menus.AddItem("Recent &Files", "file.recent", "", 0, file);
    menus.AddItem("&1 notes.txt", "file.recent.1", "", 0, recent);
    menus.AddItem("&2 ideas.txt", "file.recent.2", "", 0, recent);
    menus.AddItem("-", "file.sep", "", 0, file);
    menus.AddItem("E&xit", "file.exit", "Close the editor", 0, file);
    const auto edit = menus.AddItem("&Edit", "edit");
    menus.AddItem("Cu&t\tCtrl+X", "edit.cut", "", 0, edit, kIconCut);
    menus.AddItem("&Copy\tCtrl+C", "edit.copy", "", 0, edit, kIconCopy);
    menus.AddItem("&Paste\tCtrl+V", "edit.paste", "The clipboard is empty", 0, edit, kIconPaste,
                  false, false);
    const auto view = menus.AddItem("&View", "view");
    menus.AddItem("&Status Bar", "view.status", "", 0, view, -1, true);
    menus.AddItem("&Word Wrap", "view.wrap", "", 0, view);
    menus.SetMenuDefault("file.open", true);
    editor.onTopId = menus.SystemMenuAppendItem("Always on &Top");
    menus.OnSystemMenuClick([](std::int32_t& id) {
      if (id != editor.onTopId) return;
      editor.onTop = !editor.onTop;
      editor.log.push_back("SystemMenuClick on top");
      SetWindowPos(editor.window, editor.onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE);
    });
    menus.DrawMenuBar();

    // The shortcuts send the entries' own command IDs, so the control reports them as Click.
    auto accel = [&](BYTE modifiers, WORD key, const char* item) {
      return ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), key,
                   static_cast<WORD>(menus.IDForIndex(item))};
    };
    ACCEL table[] = {accel(FCONTROL, 'N', "file.new"),  accel(FCONTROL, 'O', "file.open"),
                     accel(FCONTROL, 'S', "file.save"), accel(FCONTROL, 'X', "edit.cut"),
                     accel(FCONTROL, 'C', "edit.copy"), accel(FCONTROL, 'V', "edit.paste")};
    shortcuts = CreateAcceleratorTableW(table, static_cast<int>(std::size(table)));

    ShowWindow(editor.window, SW_SHOW);
    UpdateWindow(editor.window);
    SetForegroundWindow(editor.window);
    if (editor.picture != nullptr) SetTimer(editor.window, kDemoTimer, 300, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (TranslateAcceleratorW(editor.window, shortcuts, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    exitCode = static_cast<int>(message.wParam);
    editor.menus.reset();  // the window is gone; the control lets go of what it held
  }
  DestroyAcceleratorTable(shortcuts);
  ImageList_Destroy(icons);
  for (const std::string& line : editor.log) std::printf("%s\n", line.c_str());
  if (editor.picture != nullptr) {
    const std::vector<std::string> expected = {"picture", "Click edit.copy", "Click edit.copy",
                                               "SystemMenuClick on top", "Click file.exit"};
    if (editor.log != expected) return 1;
  }
  return exitCode;
}
