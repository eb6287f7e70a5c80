// The public face of the subclassing engine for host code. GSubclass is a global class: its
// members need no object, and every instance shares the one engine; it has no state.
#pragma once

#include <exception>

#include "qelvra10/platform/types.h"
#include "qelvra10/subclass/isubclass.h"

namespace qelvra {

class GSubclass {
 public:
  // Start subclassing for a particular message. Raises 13083, 13084, 13082, 13085 or 13081
  // (Or 0x80040000) with source "Qelvra10.WindowProc"; a refused attach changes nothing.
  static void AttachMessage(ISubclass& iwp, HWND hwnd, Long iMsg);
  // Stop subclassing for a particular message; a pair that is not attached is ignored.
  static void DetachMessage(ISubclass& iwp, HWND hwnd, Long iMsg);
  // The message currently being worked on; meaningful inside MsgResponse and WindowProc.
  static Long CurrentMessage();
  // Calls the procedure that was installed before the subclass, for the window whose message
  // is being dispatched; hwnd is only passed on.
  static LRESULT CallOldWindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam);

  // Not published: the error a client raised in the most recent failed dispatch, which the
  // hook caught so that the window still got its answer. Null when none has.
  static std::exception_ptr LastDispatchError();
};

}  // namespace qelvra
