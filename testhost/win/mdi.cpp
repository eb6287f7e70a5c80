// The host forms' MDI windows on Windows: the platform's MDI client, frame and child
// procedures (host_system_mdi.cpp), with the windows counted as the test host's.
#include "testhost/app/mdi.h"

#include "backends/win/backend_state.h"
#include "testhost/win/host_system_mdi.h"

namespace testhost {

namespace {

namespace hs = qelvra::hostsys;

MDIActivationHandler g_handler = nullptr;

void Activated(hs::Handle child) {
  if (g_handler != nullptr) g_handler(static_cast<HWND>(child));
}

hs::Handle H(HWND hwnd) {
  return static_cast<hs::Handle>(hwnd);
}

}  // namespace

HWND CreateMDIFrame(const WindowOptions& options) {
  // Registered with the frame procedure first, the class is the one CreateTestWindow finds.
  if (!hs::RegisterMDIFrameClass(options.className.c_str())) return 0;
  return CreateTestWindow(options);
}

HWND CreateMDIClient(HWND frame) {
  const HWND client = static_cast<HWND>(hs::CreateMDIClient(H(frame)));
  qelvra::winbackend::TrackWindow(client);
  return client;
}

void SetMDIActivationHandler(MDIActivationHandler handler) {
  g_handler = handler;
  hs::SetMDIActivationNotice(&Activated);
}

HWND CreateMDIChild(HWND client, const std::u16string& title, const RECT& rect) {
  hs::SetMDIActivationNotice(&Activated);
  const HWND child = static_cast<HWND>(
      hs::CreateMDIChild(H(client), title.c_str(), rect.left, rect.top, rect.right, rect.bottom));
  qelvra::winbackend::TrackWindow(child);
  return child;
}

void ActivateMDIChild(HWND client, HWND child) {
  hs::ActivateMDIChild(H(client), H(child));
}

HWND ActiveMDIChild(HWND client) {
  return static_cast<HWND>(hs::ActiveMDIChild(H(client)));
}

void DestroyMDIChild(HWND client, HWND child) {
  hs::DestroyMDIChild(H(client), H(child));
}

}  // namespace testhost
