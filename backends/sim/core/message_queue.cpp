// The thread's message queue: messages posted to its windows (or to the thread itself) wait
// here, first in first out, until a message loop takes them with GetMessage or PeekMessage
// and hands them to their window with DispatchMessage. WM_QUIT is not a queued message but a
// flag, as on the platform: it is retrieved only once no posted message matches the filter.
#include <deque>
#include <utility>

#include "backends/sim/core/handles.h"
#include "backends/sim/core/message_queue.h"
#include "backends/sim/core/message_trace.h"
#include "backends/sim/core/window.h"

namespace sim {
namespace {

struct Posted {
  DWORD threadId = 0;  // the thread whose queue holds the message
  MSG msg;
};

struct Queue {
  std::deque<Posted> posted;
  bool quit = false;
  int exitCode = 0;
  DWORD time = 0;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { TheQueue() = Queue{}; });
  return true;
}();

// A window filter of -1 takes only the messages posted to the thread itself.
constexpr HWND kThreadMessagesOnly = -1;

bool Matches(const MSG& msg, HWND hWnd, UINT filterMin, UINT filterMax) {
  if (hWnd == kThreadMessagesOnly) {
    if (msg.hwnd != 0) return false;
  } else if (hWnd != 0 && msg.hwnd != hWnd) {
    return false;
  }
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

}  // namespace

std::size_t PostedMessageCount() {
  std::size_t count = 0;
  for (const Posted& p : TheQueue().posted) {
    if (p.threadId == ::GetCurrentThreadId()) ++count;
  }
  return count;
}

bool QuitPosted() {
  return TheQueue().quit;
}

}  // namespace sim

BOOL sim::PostInputMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, POINT pt) {
  if (!PostMessage(hWnd, msg, wParam, lParam)) return FALSE;
  TheQueue().posted.back().msg.pt = pt;
  return TRUE;
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  DWORD thread = GetCurrentThreadId();
  if (hWnd != 0) {
    const sim::Window* window = sim::FindWindowRecord(hWnd);
    if (window == nullptr) return FALSE;
    thread = window->threadId;
  }
  sim::Queue& queue = sim::TheQueue();
  MSG msg;
  msg.hwnd = hWnd;
  msg.message = Msg;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = ++queue.time;
  queue.posted.push_back(sim::Posted{thread, msg});
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  sim::Queue& queue = sim::TheQueue();
  queue.quit = true;
  queue.exitCode = nExitCode;
}

BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (lpMsg == nullptr) return FALSE;
  sim::Queue& queue = sim::TheQueue();
  const DWORD thread = GetCurrentThreadId();
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (it->threadId != thread || !sim::Matches(it->msg, hWnd, wMsgFilterMin, wMsgFilterMax)) {
      continue;
    }
    *lpMsg = it->msg;
    if ((wRemoveMsg & PM_REMOVE) != 0) queue.posted.erase(it);
    return TRUE;
  }
  // WM_QUIT belongs to no window, so a loop that filters by window never sees it; the message
  // range does not hold it back.
  if (queue.quit && (hWnd == 0 || hWnd == sim::kThreadMessagesOnly)) {
    *lpMsg = MSG{};
    lpMsg->message = WM_QUIT;
    lpMsg->wParam = static_cast<WPARAM>(queue.exitCode);
    lpMsg->time = ++queue.time;
    if ((wRemoveMsg & PM_REMOVE) != 0) queue.quit = false;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (lpMsg == nullptr) return -1;
  if (hWnd != 0 && hWnd != sim::kThreadMessagesOnly && sim::FindWindowRecord(hWnd) == nullptr) {
    return -1;
  }
  if (!PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) {
    // Nothing on this desktop can post while the thread waits, so waiting would never end.
    return -1;
  }
  return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr || lpMsg->hwnd == 0) return 0;
  const sim::Window* window = sim::FindWindowRecord(lpMsg->hwnd);
  if (window == nullptr) return 0;
  const WNDPROC proc = window->proc;
  sim::RecordMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  return proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}
