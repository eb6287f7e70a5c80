// The subclassing engine: any number of clients receive chosen messages of chosen windows of
// this process before, after or instead of the window's own procedure.
//
// The engine keeps no table: everything it knows about a window lives on that window as
// named properties, found from the handle alone. With H the window handle and M the message
// number in signed decimal and K a 1-based slot:
//   H        the window procedure that was installed before the hook
//   "C"H     the number of (client, message) attachments on the window
//   H#MC     the number of clients attached to message M
//   H#M#K    the K-th client of message M (its ISubclass address), in order of attachment
// A property that does not exist reads as 0.
//
// Every property name is an atom of the desktop's global atom table, which holds 16,384 names
// for every program on the desktop together (Wine lets a program set a few dozen fewer). A
// hooked window costs 2 names, each message attached on it 1 more, and each client of that
// message 1 more: W windows with M messages and C clients each take W * (2 + M * (1 + C)).
// An attach that cannot write every name it needs is refused whole (13085) and leaves the
// window as it was; detaching gives the names back.
//
// The hook stays where it is in the window's chain of procedures. When someone else has put a
// procedure on top of it, taking the hook out would cut that procedure off, so after the last
// detach the hook stays in as a pass-through (forwarding every message to the procedure below
// it, whose property stays) until it is on top again or the window ends; a later attach uses
// it again rather than installing it a second time. When the window ends (WM_NCDESTROY,
// which the hook sees as the window's procedure) the engine removes the window's properties
// and drops the window's pairs from every client's record.
#pragma once

#include <exception>
#include <string_view>

#include "qelvra10/platform/types.h"
#include "qelvra10/subclass/isubclass.h"

namespace qelvra {

// Error codes of the engine; they are raised as kSubclassErrorBase Or the code.
constexpr Long kErrCantSubclassWindow = 13081;
constexpr Long kErrMessageAlreadyHandled = 13082;
constexpr Long kErrInvalidWindow = 13083;
constexpr Long kErrCantModifyExternalWindow = 13084;
constexpr Long kErrOutOfWindowProperties = 13085;
constexpr Long kSubclassErrorBase = static_cast<Long>(0x80040000u);
constexpr Long SubclassErrorNumber(Long code) {
  return kSubclassErrorBase | code;
}
// The engine's own description of one of its codes; empty for any other number.
constexpr std::u16string_view SubclassErrorDescription(Long code) {
  switch (code) {
    case kErrCantSubclassWindow:
      return u"Can't subclass window";
    case kErrMessageAlreadyHandled:
      return u"Message already handled by another class";
    case kErrInvalidWindow:
      return u"Invalid window";
    case kErrCantModifyExternalWindow:
      return u"Can't modify external window";
    case kErrOutOfWindowProperties:
      return u"Out of window properties";
  }
  return {};
}

// Attaches client to message iMsg of hwnd; it is called after the clients already attached
// to that message. The first attachment to a window installs HookWindowProc. Raises, as an
// ole::AutomationError with source "Qelvra10.WindowProc", checked in this order:
//   13083 "Invalid window"                            hwnd names no window
//   13084 "Can't modify external window"              the window belongs to another process,
//                                                     or to another thread of this one (its
//                                                     procedure runs on that thread, and the
//                                                     engine serves the calling thread's)
//   13082 "Message already handled by another class"  this client already has that message
//   13085 "Out of window properties"                  a property could not be written (the
//                                                     global atom table is full)
//   13081 "Can't subclass window"                     the procedure could not be replaced
// A refused attach changes nothing: the window keeps its procedure and its properties.
void AttachMessage(ISubclass& client, HWND hwnd, Long iMsg);

// Removes that attachment; the clients after it move up one slot. The last attachment to a
// window removes the window's properties and puts the previous procedure back, if the hook is
// still the window's procedure; otherwise the hook stays in as a pass-through (above).
// Detaching a pair that is not attached changes nothing.
void DetachMessage(ISubclass& client, HWND hwnd, Long iMsg) noexcept;

// The procedure of every hooked window. Messages nobody attached go straight to the previous
// procedure. Otherwise each client attached when the message arrived is called in turn: the
// first client's MsgResponse, read before its call, decides whether the previous procedure
// runs first (emrPreprocess); the last client's, read after its call, whether it runs last
// (emrPostProcess), in which case its result is the answer; else the last call's result is.
// A client that raises stops the round: the previous procedure answers the message (its
// earlier answer, if it already ran) and the error is kept for LastDispatchError.
LRESULT HookWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Forgets a window that has ended: its properties go, and its pairs leave every client's
// record, at once or, when the window ended inside a round of its own messages (its procedure
// closed it while a client pre-processes), once that round is over, so the clients of the
// message in progress are still called as attached. The hook calls it at WM_NCDESTROY.
void ForgetWindow(HWND hwnd) noexcept;

// The message being handed to a client; outside any dispatch the last one dispatched (0 before
// the first). A dispatch nested in a client's call gives way to the outer one when it returns.
Long CurrentMessage() noexcept;

// Runs the previous procedure of the window whose message is being dispatched (not one
// looked up from hwnd, which is only passed on). Answers 0 before any dispatch.
LRESULT CallOldWindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam);

// The error a client raised during the most recent dispatch that failed; null when none has.
std::exception_ptr LastDispatchError() noexcept;
void ClearLastDispatchError() noexcept;

}  // namespace qelvra
