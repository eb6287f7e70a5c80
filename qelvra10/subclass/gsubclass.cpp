#include "qelvra10/subclass/gsubclass.h"

#include "qelvra10/subclass/subclass_registry.h"

namespace qelvra {

void GSubclass::AttachMessage(ISubclass& iwp, HWND hwnd, Long iMsg) {
  qelvra::AttachMessage(iwp, hwnd, iMsg);
}

void GSubclass::DetachMessage(ISubclass& iwp, HWND hwnd, Long iMsg) {
  qelvra::DetachMessage(iwp, hwnd, iMsg);
}

Long GSubclass::CurrentMessage() {
  return qelvra::CurrentMessage();
}

LRESULT GSubclass::CallOldWindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam) {
  return qelvra::CallOldWindowProc(hwnd, iMsg, wParam, lParam);
}

std::exception_ptr GSubclass::LastDispatchError() {
  return qelvra::LastDispatchError();
}

}  // namespace qelvra
