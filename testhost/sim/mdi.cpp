// The stand-in's MDI client: the frame menu through WM_MDISETMENU, and the children it makes
// active, most recently active first, as the platform's client activates them.
#include "testhost/app/mdi.h"

#include <algorithm>
#include <map>
#include <vector>

#include "qelvra10/platform/win_menu.h"

namespace testhost {

namespace {

struct Clients {
  std::map<HWND, std::vector<HWND>> children;  // by client, the active child first
  MDIActivationHandler handler = nullptr;
};

Clients& C() {
  static Clients clients;
  return clients;
}

std::vector<HWND>& ChildrenOf(HWND client) {
  // A client of an earlier desktop is gone with it; the stand-in never hands its handle out
  // again, so its entry is only dropped here.
  std::erase_if(C().children, [](const auto& entry) { return !::IsWindow(entry.first); });
  return C().children[client];
}

void Activated(HWND child) {
  if (C().handler != nullptr) C().handler(child);
}

// The new frame menu goes on the frame (0 keeps the current one) and the old one comes back.
// The frame redraws its bar itself afterwards.
LRESULT MDIClientProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MDISETMENU) {
    const HWND frame = ::GetParent(hWnd);
    const HMENU old = ::GetMenu(frame);
    if (wParam != 0) ::SetMenu(frame, static_cast<HMENU>(wParam));
    return old;
  }
  return ::DefWindowProc(hWnd, msg, wParam, lParam);
}

}  // namespace

HWND CreateMDIFrame(const WindowOptions& options) {
  return CreateTestWindow(options);
}

HWND CreateMDIClient(HWND frame) {
  WindowOptions client;
  client.className = u"MDIClient";
  client.proc = &MDIClientProc;
  client.parent = frame;
  ::GetClientRect(frame, &client.rect);
  client.systemMenu = false;
  const HWND hwnd = CreateTestWindow(client);
  if (hwnd != 0) ChildrenOf(hwnd).clear();
  return hwnd;
}

void SetMDIActivationHandler(MDIActivationHandler handler) {
  C().handler = handler;
}

HWND CreateMDIChild(HWND client, const std::u16string& title, const RECT& rect) {
  WindowOptions options;
  options.className = u"QelvraMDIChild";
  options.title = title;
  options.rect = rect;
  options.parent = client;
  const HWND child = CreateTestWindow(options);
  if (child == 0) return 0;
  std::vector<HWND>& children = ChildrenOf(client);
  children.insert(children.begin(), child);
  Activated(child);
  return child;
}

void ActivateMDIChild(HWND client, HWND child) {
  std::vector<HWND>& children = ChildrenOf(client);
  const auto it = std::find(children.begin(), children.end(), child);
  if (it == children.end() || it == children.begin()) return;
  std::rotate(children.begin(), it, it + 1);
  Activated(child);
}

HWND ActiveMDIChild(HWND client) {
  const std::vector<HWND>& children = ChildrenOf(client);
  return children.empty() ? 0 : children.front();
}

void DestroyMDIChild(HWND client, HWND child) {
  std::vector<HWND>& children = ChildrenOf(client);
  const auto it = std::find(children.begin(), children.end(), child);
  if (it == children.end()) return;
  const bool wasActive = it == children.begin();
  children.erase(it);
  // The next child is made active before the old one goes, as the platform's client does.
  if (wasActive && !children.empty()) Activated(children.front());
  DestroyWindow(child);
}

}  // namespace testhost
