/*
 * Keeps a record per window of the procedure it replaced and the messages seen, and ForeignProc
 * passes each message on through it. Restoring only marks the record, so the count stays readable
 * and a subclass still calling ForeignProc gets its messages through.
 */
#include "testhost/desktop/foreign_procedure.h"

#include <map>

namespace testhost {
namespace {

struct Foreign {
  LONG_PTR found = 0;
  int messages = 0;
  bool restored = false;
};
std::map<HWND, Foreign>& Foreigners() {
  static std::map<HWND, Foreign> foreigners;
  return foreigners;
}

LRESULT ForeignProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& all = Foreigners();
  const auto it = all.find(hwnd);
  if (it == all.end()) return DefWindowProc(hwnd, msg, wParam, lParam);
  ++it->second.messages;
  const auto found = reinterpret_cast<WNDPROC>(it->second.found);
  // WM_NCDESTROY is the last message a window receives, so its record ends here. The found
  // procedure was copied out above because erasing invalidates the iterator.
  if (msg == WM_NCDESTROY) all.erase(it);
  return CallWindowProc(found, hwnd, msg, wParam, lParam);
}

}  // namespace

bool InstallForeignProcedure(HWND hWnd) {
  const auto it = Foreigners().find(hWnd);
  if (!IsWindow(hWnd) || (it != Foreigners().end() && !it->second.restored)) return false;
  const LONG_PTR found = SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc));
  if (found == 0) return false;
  // Installing again after a restore overwrites the old record, so the count restarts at 0.
  Foreigners()[hWnd] = Foreign{found, 0, false};
  return true;
}

bool RestoreForeignProcedure(HWND hWnd) {
  const auto it = Foreigners().find(hWnd);
  if (it == Foreigners().end() || it->second.restored) return false;
  it->second.restored = true;
  return SetWindowLong(hWnd, GWL_WNDPROC, it->second.found) != 0;
}

bool ForeignProcedureOnTop(HWND hWnd) {
  return GetWindowLong(hWnd, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(&ForeignProc);
}

int ForeignProcedureMessages(HWND hWnd) {
  const auto it = Foreigners().find(hWnd);
  return it != Foreigners().end() ? it->second.messages : -1;
}

}  // namespace testhost
