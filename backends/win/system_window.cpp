// Windows, procedures, properties and messages on user32 (the system half).
#include <windows.h>

#include "backends/win/system.h"

namespace qelvra::sys {

namespace {

// Receives the messages that reach Router, for all windows using it. While it is null, Router
// falls back to default handling.
MessageSink g_sink = nullptr;

HWND W(Handle h) {
  return reinterpret_cast<HWND>(h);
}
Handle H(HWND h) {
  return reinterpret_cast<Handle>(h);
}

// Window and DC handles are narrowed to 32 bits here. On a 64-bit build 0xFFFFFFFF8A010005 becomes
// 0x8A010005, a negative number, and ToPlatform restores the upper half from its sign.
DrawItem FromPlatform(const DRAWITEMSTRUCT& d) {
  DrawItem r{};
  r.CtlType = d.CtlType;
  r.CtlID = d.CtlID;
  r.itemID = d.itemID;
  r.itemAction = d.itemAction;
  r.itemState = d.itemState;
  r.hwndItem = static_cast<std::int32_t>(reinterpret_cast<Handle>(d.hwndItem));
  r.hDC = static_cast<std::int32_t>(reinterpret_cast<Handle>(d.hDC));
  r.rcItem = {d.rcItem.left, d.rcItem.top, d.rcItem.right, d.rcItem.bottom};
  r.itemData = d.itemData;
  return r;
}

DRAWITEMSTRUCT ToPlatform(const DrawItem& r) {
  DRAWITEMSTRUCT d{};
  d.CtlType = r.CtlType;
  d.CtlID = r.CtlID;
  d.itemID = r.itemID;
  d.itemAction = r.itemAction;
  d.itemState = r.itemState;
  // 32-bit user and GDI handles widen by sign extension.
  d.hwndItem = reinterpret_cast<HWND>(static_cast<Handle>(r.hwndItem));
  d.hDC = reinterpret_cast<HDC>(static_cast<Handle>(r.hDC));
  d.rcItem = {r.rcItem.left, r.rcItem.top, r.rcItem.right, r.rcItem.bottom};
  d.itemData = r.itemData;
  return d;
}

MeasureItem FromPlatform(const MEASUREITEMSTRUCT& m) {
  // Filled by position, so this order must follow the member order of MeasureItem.
  return MeasureItem{m.CtlType, m.CtlID, m.itemID, m.itemWidth, m.itemHeight, m.itemData};
}

MEASUREITEMSTRUCT ToPlatform(const MeasureItem& r) {
  MEASUREITEMSTRUCT m{};
  m.CtlType = r.CtlType;
  m.CtlID = r.CtlID;
  m.itemID = r.itemID;
  m.itemWidth = r.itemWidth;
  m.itemHeight = r.itemHeight;
  m.itemData = r.itemData;
  return m;
}

// The window procedure shared by the library's windows. Draw and measure records are converted
// first, so the sink gets the library's layout in its fourth argument and the platform's own
// lParam in its fifth, which it needs when passing the message on.
LRESULT CALLBACK Router(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_sink == nullptr) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_DRAWITEM && lParam != 0) {
    auto* platform = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // The record lives on this stack frame, so the sink must not keep its address after returning.
    DrawItem record = FromPlatform(*platform);
    return g_sink(H(hwnd), msg, wParam, reinterpret_cast<LParam>(&record), lParam);
  }
  if (msg == WM_MEASUREITEM && lParam != 0) {
    auto* platform = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    MeasureItem record = FromPlatform(*platform);
    const LRESULT result = g_sink(H(hwnd), msg, wParam, reinterpret_cast<LParam>(&record), lParam);
    // Width and height are the answer to this message, so they must be copied back before
    // returning; the platform never sees the library's copy.
    platform->itemWidth = record.itemWidth;
    platform->itemHeight = record.itemHeight;
    return result;
  }
  // Without a conversion both arguments are the same value.
  return g_sink(H(hwnd), msg, wParam, lParam, lParam);
}

// Hands a message to a platform procedure. `original` is the platform's own record when the
// message came from the platform (the library's copy is written back into it first), or 0 when
// the library built the record: then a platform record is made for the call.
template <typename Call>
Result WithPlatformRecord(UINT msg, LParam lParam, LParam original, Call call) {
  if (msg == WM_DRAWITEM && lParam != 0) {
    const auto* record = reinterpret_cast<const DrawItem*>(lParam);
    // Equal values mean there is no separate platform record. Writing through the pointer would
    // then put the platform's layout over the library's record.
    if (original != 0 && original != lParam) {
      *reinterpret_cast<DRAWITEMSTRUCT*>(original) = ToPlatform(*record);
      // The next procedure gets the platform's own pointer, now holding any changes the sink made
      // to its copy.
      return call(original);
    }
    DRAWITEMSTRUCT platform = ToPlatform(*record);
    return call(reinterpret_cast<LPARAM>(&platform));
  }
  if (msg == WM_MEASUREITEM && lParam != 0) {
    auto* record = reinterpret_cast<MeasureItem*>(lParam);
    // Declared outside the choice below so that it stays alive during the call.
    MEASUREITEMSTRUCT local = ToPlatform(*record);
    auto* platform = original != 0 && original != lParam
                         ? reinterpret_cast<MEASUREITEMSTRUCT*>(original)
                         : &local;
    *platform = ToPlatform(*record);
    const Result result = call(reinterpret_cast<LPARAM>(platform));
    // Brings the sizes set by the called procedure back to the library. If it answers 120 by 20,
    // the sink sees those numbers in its record and may widen them to 140, which Router then hands
    // to the platform.
    record->itemWidth = platform->itemWidth;
    record->itemHeight = platform->itemHeight;
    return result;
  }
  // Other messages, and draw or measure messages with a zero lParam, pass through unchanged.
  return call(lParam);
}

}  // namespace

// Replaces the previous sink; passing null returns Router to default handling.
void SetMessageSink(MessageSink sink) {
  g_sink = sink;
}

// Gives Router's address as an integer, the form SetWindowLongValue takes for a window procedure.
LParam RouterProc() {
  return reinterpret_cast<LParam>(&Router);
}

Result CallPlatformProc(LParam proc, Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam,
                        LParam original) {
  // CallWindowProcW is used because a procedure value read from a window may be a special handle,
  // not a callable address.
  return WithPlatformRecord(msg, lParam, original, [&](LPARAM lp) {
    return CallWindowProcW(reinterpret_cast<WNDPROC>(proc), W(hwnd), msg, wParam, lp);
  });
}

Result DefProc(Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam, LParam original) {
  return WithPlatformRecord(msg, lParam, original,
                            [&](LPARAM lp) { return DefWindowProcW(W(hwnd), msg, wParam, lp); });
}

// With 0 as the original, a draw or measure message must carry the library's record, which is
// converted for the call. Sending waits for the answer, so measured sizes are back in that record
// on return.
Result Send(Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam) {
  return WithPlatformRecord(msg, lParam, 0,
                            [&](LPARAM lp) { return SendMessageW(W(hwnd), msg, wParam, lp); });
}

LParam SetWindowLongValue(Handle hwnd, int index, LParam value) {
  // The previous value may itself be 0, so a 0 result is ambiguous. Clearing the error first lets
  // the caller tell failure by a nonzero last error.
  SetLastError(0);
  return SetWindowLongPtrW(W(hwnd), index, value);
}

LParam GetWindowLongValue(Handle hwnd, int index) {
  return GetWindowLongPtrW(W(hwnd), index);
}

bool IsWindow(Handle hwnd) {
  return ::IsWindow(W(hwnd)) != FALSE;
}

// The process id is optional: pass null to get only the thread id. It starts at 0 here so that a
// failed call does not report a random number.
std::uint32_t WindowThreadProcessId(Handle hwnd, std::uint32_t* processId) {
  DWORD pid = 0;
  const DWORD tid = GetWindowThreadProcessId(W(hwnd), &pid);
  if (processId != nullptr) *processId = pid;
  return tid;
}

std::uint32_t CurrentProcessId() {
  return GetCurrentProcessId();
}

std::uint32_t CurrentThreadId() {
  return GetCurrentThreadId();
}

// Returns 0 both for a missing property and for one stored as 0.
LParam GetProp(Handle hwnd, const char16_t* name) {
  return reinterpret_cast<LParam>(GetPropW(W(hwnd), reinterpret_cast<const wchar_t*>(name)));
}

bool SetProp(Handle hwnd, const char16_t* name, LParam value) {
  return SetPropW(W(hwnd), reinterpret_cast<const wchar_t*>(name),
                  reinterpret_cast<HANDLE>(value)) != FALSE;
}

// Returns the value that was attached, so the caller can still release whatever it refers to.
LParam RemoveProp(Handle hwnd, const char16_t* name) {
  return reinterpret_cast<LParam>(RemovePropW(W(hwnd), reinterpret_cast<const wchar_t*>(name)));
}

Handle GetWindow(Handle hwnd, std::uint32_t cmd) {
  return H(::GetWindow(W(hwnd), cmd));
}

// For a popup window the platform returns the owner, not a parent.
Handle GetParent(Handle hwnd) {
  return H(::GetParent(W(hwnd)));
}

// Works on a local copy, so the caller's point is unchanged on failure.
bool ClientToScreen(Handle hwnd, Point* point) {
  POINT p{point->x, point->y};
  if (!::ClientToScreen(W(hwnd), &p)) return false;
  *point = {p.x, p.y};
  return true;
}

bool GetWindowRect(Handle hwnd, Rect* rect) {
  RECT r{};
  if (!::GetWindowRect(W(hwnd), &r)) return false;
  *rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

// Client coordinates start at 0, 0, so right and bottom are the width and height; GetWindowRect
// gives screen coordinates instead.
bool GetClientRect(Handle hwnd, Rect* rect) {
  RECT r{};
  if (!::GetClientRect(W(hwnd), &r)) return false;
  *rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

// The top bit marks a key that is down, so the signed result is negative in that case.
std::int16_t AsyncKeyState(int vKey) {
  return GetAsyncKeyState(vKey);
}

namespace {

// Copies lParam as it is; draw and measure records are converted in Router, not here.
Message FromPlatform(const MSG& m) {
  return Message{reinterpret_cast<Handle>(m.hwnd),
                 m.message,
                 m.wParam,
                 m.lParam,
                 static_cast<std::uint32_t>(m.time),
                 Point{m.pt.x, m.pt.y}};
}

MSG ToPlatform(const Message& m) {
  MSG out{};
  out.hwnd = W(m.hwnd);
  out.message = m.message;
  out.wParam = m.wParam;
  out.lParam = m.lParam;
  out.time = m.time;
  out.pt.x = m.pt.x;
  out.pt.y = m.pt.y;
  return out;
}

}  // namespace

// True means only that the message was queued. Unlike Send, this converts no records and brings
// back no answer.
bool Post(Handle hwnd, std::uint32_t msg, Param wParam, LParam lParam) {
  return PostMessageW(W(hwnd), msg, wParam, lParam) != FALSE;
}

// Returns at once; false means no matching message was waiting, and the output is untouched.
bool Peek(Message* msg, Handle hwnd, std::uint32_t filterMin, std::uint32_t filterMax,
          std::uint32_t remove) {
  MSG m{};
  if (!PeekMessageW(&m, W(hwnd), filterMin, filterMax, remove)) return false;
  *msg = FromPlatform(m);
  return true;
}

// Waits for a message and returns three kinds of result: nonzero for a message, 0 for WM_QUIT and
// -1 for an error. A loop must test for -1 separately, since it also counts as true.
int Get(Message* msg, Handle hwnd, std::uint32_t filterMin, std::uint32_t filterMax) {
  MSG m{};
  const BOOL got = GetMessageW(&m, W(hwnd), filterMin, filterMax);
  // Filled for WM_QUIT as well, so the exit code can be read from its wParam.
  if (got != -1) *msg = FromPlatform(m);
  return got;
}

Result Dispatch(const Message* msg) {
  const MSG m = ToPlatform(*msg);
  return DispatchMessageW(&m);
}

// Does not end the loop at once: Get returns 0 when it retrieves the resulting WM_QUIT.
void PostQuit(int exitCode) {
  PostQuitMessage(exitCode);
}

}  // namespace qelvra::sys
