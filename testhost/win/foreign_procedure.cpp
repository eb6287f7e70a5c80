// Another party's subclass on Windows: a procedure of the platform's own, installed through
// the platform's SetWindowLongPtr, past the backend's adapter.
#include "testhost/desktop/foreign_procedure.h"

#include "testhost/win/host_system_atoms.h"

namespace testhost {
namespace {

namespace hs = qelvra::hostsys;

hs::Handle H(HWND hWnd) {
  return static_cast<hs::Handle>(hWnd);
}

}  // namespace

bool InstallForeignProcedure(HWND hWnd) {
  return hs::InstallForeignProc(H(hWnd));
}

bool RestoreForeignProcedure(HWND hWnd) {
  return hs::RestoreForeignProc(H(hWnd));
}

bool ForeignProcedureOnTop(HWND hWnd) {
  return hs::ForeignProcOnTop(H(hWnd));
}

int ForeignProcedureMessages(HWND hWnd) {
  return hs::ForeignProcMessages(H(hWnd));
}

}  // namespace testhost
