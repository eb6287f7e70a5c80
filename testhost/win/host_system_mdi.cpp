// The platform's MDI windows for the Windows test host (the half that sees <windows.h>).
#include <windows.h>

#include <map>

#include "testhost/win/host_system_mdi.h"

namespace qelvra::hostsys {

namespace {

// Runs the platform's MDI frame, client and children for the test host. A frame's class must be
// registered before the frame is made, the client is then created inside it, and children are
// created, activated and destroyed by messages to that client. A map from frame to client lets the
// frame's procedure name the client to DefFrameProcW, and one process-wide callback hears of
// activated children.
constexpr wchar_t kChildClass[] = L"QelvraMDIChild";
// The client numbers its children from here in WM_COMMAND; far above the command IDs of the
// forms' menus and the control's items, so DefFrameProc never takes one of theirs.
constexpr UINT kFirstChildId = 0xFF00;

std::map<HWND, HWND>& Clients() {  // by frame
  static std::map<HWND, HWND> clients;
  return clients;
}

void (*g_activated)(Handle) = nullptr;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto it = Clients().find(hwnd);
  // The client is null until CreateMDIClient has stored it, as for the messages a frame gets
  // during its own creation.
  const HWND client = it != Clients().end() ? it->second : nullptr;
  // Drops the pair with the frame's last message; `client` was read before, so DefFrameProcW still
  // gets it.
  if (msg == WM_NCDESTROY && it != Clients().end()) Clients().erase(it);
  return DefFrameProcW(hwnd, client, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The child being activated gets the message with its own handle as lParam.
  if (msg == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == hwnd && g_activated != nullptr) {
    // The notice runs before DefMDIChildProcW has handled the activation.
    g_activated(reinterpret_cast<Handle>(hwnd));
  }
  return DefMDIChildProcW(hwnd, msg, wParam, lParam);
}

bool Register(const wchar_t* name, WNDPROC proc, int background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A class may give a system colour plus one in place of a brush; the one keeps colour 0 apart
  // from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  wc.lpszClassName = name;
  // An existing class counts as success, so CreateMDIChild can call this for each child.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool RegisterMDIFrameClass(const char16_t* className) {
  return Register(reinterpret_cast<const wchar_t*>(className), &FrameProc, COLOR_APPWORKSPACE);
}

Handle CreateMDIClient(Handle frame) {
  const HWND hwnd = reinterpret_cast<HWND>(frame);
  RECT area{};
  // This is the size at creation; later DefFrameProcW resizes the client when the frame's size
  // changes.
  GetClientRect(hwnd, &area);
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = nullptr;
  ccs.idFirstChild = kFirstChildId;
  const HWND client =
      CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                      area.right, area.bottom, hwnd, nullptr, GetModuleHandleW(nullptr), &ccs);
  if (client != nullptr) Clients()[hwnd] = client;
  return reinterpret_cast<Handle>(client);
}

void SetMDIActivationNotice(void (*activated)(Handle child)) {
  g_activated = activated;
}

Handle CreateMDIChild(Handle client, const char16_t* title, std::int32_t left, std::int32_t top,
                      std::int32_t right, std::int32_t bottom) {
  if (!Register(kChildClass, &ChildProc, COLOR_WINDOW)) return 0;
  MDICREATESTRUCTW mcs{};
  mcs.szClass = kChildClass;
  mcs.szTitle = reinterpret_cast<const wchar_t*>(title);
  mcs.hOwner = GetModuleHandleW(nullptr);
  mcs.x = left;
  mcs.y = top;
  mcs.cx = right - left;
  mcs.cy = bottom - top;
  // The client itself must create the child, so that it numbers and manages it; the result is the
  // child's handle, or 0 on failure.
  return static_cast<Handle>(SendMessageW(reinterpret_cast<HWND>(client), WM_MDICREATE, 0,
                                          reinterpret_cast<LPARAM>(&mcs)));
}

void ActivateMDIChild(Handle client, Handle child) {
  SendMessageW(reinterpret_cast<HWND>(client), WM_MDIACTIVATE, static_cast<WPARAM>(child), 0);
}

Handle ActiveMDIChild(Handle client) {
  return static_cast<Handle>(SendMessageW(reinterpret_cast<HWND>(client), WM_MDIGETACTIVE, 0, 0));
}

void DestroyMDIChild(Handle client, Handle child) {
  SendMessageW(reinterpret_cast<HWND>(client), WM_MDIDESTROY, static_cast<WPARAM>(child), 0);
}

}  // namespace qelvra::hostsys
