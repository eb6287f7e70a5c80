#include "qelvra10/subclass/isubclass.h"

#include "qelvra10/subclass/subclass_registry.h"

namespace qelvra {

EMsgResponse ISubclass::MsgResponse() {
  return msgResponse_;
}
void ISubclass::SetMsgResponse(EMsgResponse value) {
  msgResponse_ = value;
}

LRESULT ISubclass::WindowProc(HWND /*hwnd*/, Long /*iMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

void ISubclass::ReleaseLast() noexcept {
  // Hold a reference through the teardown, so nothing that runs while the windows are put
  // back can bring the count to zero a second time.
  refs_ = 1;
  DetachAllMessages();
  delete this;
}

ISubclass::~ISubclass() {
  DetachAllMessages();
}

void ISubclass::DetachAllMessages() noexcept {
  // DetachMessage always drops the pair from the record, so this ends.
  while (!attachments_.empty()) {
    const Attachment last = attachments_.back();
    DetachMessage(*this, last.hwnd, last.iMsg);
  }
}

}  // namespace qelvra
