// The window services of platform/win_window.h on user32 (the adapter half).
//
// The platform calls window procedures with its own calling convention (stdcall on 32-bit
// Windows) and pointer-sized handles; the library's procedures take 32-bit handles and its own
// records. So the platform never calls a procedure of the library: a window the library
// subclasses gets the system half's router as its platform procedure, and the router hands
// every message to the procedure the library set, found here by window. Procedures the
// platform reported (a window's class procedure, or a subclass set by other code) are called
// back through CallWindowProc.
#include <bit>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backends/win/adapter.h"
#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"

namespace qelvra::winbackend {
namespace {

// std::bit_cast needs equal sizes, and the offsets show that the members behind the handles line
// up too. A member added to one record must be added to its mirror.
static_assert(sizeof(DRAWITEMSTRUCT) == sizeof(sys::DrawItem));
static_assert(offsetof(DRAWITEMSTRUCT, hDC) == offsetof(sys::DrawItem, hDC));
static_assert(offsetof(DRAWITEMSTRUCT, itemData) == offsetof(sys::DrawItem, itemData));
static_assert(sizeof(MEASUREITEMSTRUCT) == sizeof(sys::MeasureItem));
static_assert(offsetof(MEASUREITEMSTRUCT, itemData) == offsetof(sys::MeasureItem, itemData));
static_assert(sizeof(POINT) == sizeof(sys::Point) && sizeof(RECT) == sizeof(sys::Rect));

constexpr int kWndProcIndex = -4;  // GWLP_WNDPROC
// The last message a window receives, after which its entry in the routing can go.
constexpr UINT kNcDestroy = 0x0082;

// Together these decide how a procedure value is called: one found in platformProcs goes through
// the platform, any other is called directly as a function of the library.
struct Routing {
  std::unordered_map<Long, WNDPROC> procs;     // the library's procedure of each window
  std::unordered_set<LONG_PTR> platformProcs;  // values the platform reported
};

Routing& R() {
  static Routing routing;
  return routing;
}

// A record of the library's layout that stands for the platform's record of a message in
// progress, so a call on to a platform procedure hands the platform its own record.
struct InFlight {
  LPARAM record;
  sys::LParam original;
};
// A stack, because a procedure may send another message with a record while it is still handling
// the first. Each thread has its own, as the records live on that thread's call stack.
thread_local std::vector<InFlight> t_inFlight;

// Searches from the innermost message outwards. 0 means that the record belongs to no message in
// progress on this thread, for example one the library built itself.
sys::LParam OriginalOf(LPARAM record) {
  for (auto it = t_inFlight.rbegin(); it != t_inFlight.rend(); ++it) {
    if (it->record == record) return it->original;
  }
  return 0;
}

// Every procedure value the platform gives out must pass through here before the library sees it;
// otherwise CallWindowProc would call it directly, with the wrong convention and handle width.
LONG_PTR Reported(sys::LParam proc) {
  if (proc != 0) R().platformProcs.insert(proc);
  return proc;
}

// The router's way into the library. It finds the window's procedure, gives it a record in the
// library's layout where the message has one, and notes the platform's own lParam in t_inFlight so
// that a call onward from the procedure can find it.
sys::Result Sink(sys::Handle hwnd, std::uint32_t msg, sys::Param wParam, sys::LParam lParam,
                 sys::LParam original) {
  const Long h = Narrow(hwnd);
  auto it = R().procs.find(h);
  if (it == R().procs.end()) return sys::DefProc(hwnd, msg, wParam, lParam, original);
  // Copied before the call, since the procedure may replace or remove its own entry through
  // SetWindowLong while it runs.
  const WNDPROC proc = it->second;
  LRESULT result = 0;
  if (msg == WM_DRAWITEM && lParam != 0) {
    DRAWITEMSTRUCT record =
        std::bit_cast<DRAWITEMSTRUCT>(*reinterpret_cast<sys::DrawItem*>(lParam));
    t_inFlight.push_back({reinterpret_cast<LPARAM>(&record), original});
    result = proc(h, msg, wParam, reinterpret_cast<LPARAM>(&record));
    t_inFlight.pop_back();
  } else if (msg == WM_MEASUREITEM && lParam != 0) {
    auto* mirror = reinterpret_cast<sys::MeasureItem*>(lParam);
    MEASUREITEMSTRUCT record = std::bit_cast<MEASUREITEMSTRUCT>(*mirror);
    t_inFlight.push_back({reinterpret_cast<LPARAM>(&record), original});
    result = proc(h, msg, wParam, reinterpret_cast<LPARAM>(&record));
    t_inFlight.pop_back();
    // Width and height are the answer to WM_MEASUREITEM, so they alone are copied back.
    // WM_DRAWITEM has no answer in its record and needs no such step.
    mirror->itemWidth = record.itemWidth;
    mirror->itemHeight = record.itemHeight;
  } else {
    result = proc(h, msg, wParam, lParam);
  }
  // Erased after the call, so the procedure still handles this message, and by key, because the
  // call may have invalidated the iterator. A later window that gets the same handle value then
  // starts without a procedure.
  if (msg == kNcDestroy) R().procs.erase(h);
  return result;
}

// Hands a message with a record of the library's layout to the system half as its mirror.
template <typename Call>
LRESULT WithMirror(UINT msg, LPARAM lParam, Call call) {
  if (msg == WM_DRAWITEM && lParam != 0) {
    sys::DrawItem mirror = std::bit_cast<sys::DrawItem>(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return call(reinterpret_cast<sys::LParam>(&mirror), OriginalOf(lParam));
  }
  if (msg == WM_MEASUREITEM && lParam != 0) {
    auto* record = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    sys::MeasureItem mirror = std::bit_cast<sys::MeasureItem>(*record);
    // The mirror lives only in this frame, so the call has to finish with it before returning; the
    // measured size is then carried back to the caller's record.
    const LRESULT result = call(reinterpret_cast<sys::LParam>(&mirror), OriginalOf(lParam));
    record->itemWidth = mirror.itemWidth;
    record->itemHeight = mirror.itemHeight;
    return result;
  }
  // Other messages carry no translated record: lParam passes unchanged, and 0 says there is no
  // original.
  return call(lParam, 0);
}

struct SinkInstaller {
  SinkInstaller() { sys::SetMessageSink(&Sink); }
};
// Constructed for its side effect of connecting Sink to the system half; nothing reads the object.
const SinkInstaller g_sinkInstaller;

}  // namespace
}  // namespace qelvra::winbackend

using namespace qelvra;
using winbackend::Narrow;
using winbackend::Wide;

BOOL IsWindow(HWND hWnd) {
  return sys::IsWindow(Wide(hWnd)) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* lpdwProcessId) {
  std::uint32_t pid = 0;
  const DWORD tid = sys::WindowThreadProcessId(Wide(hWnd), &pid);
  if (lpdwProcessId != nullptr) *lpdwProcessId = tid != 0 ? pid : 0;
  return tid;
}

DWORD GetCurrentProcessId() {
  return sys::CurrentProcessId();
}

DWORD GetCurrentThreadId() {
  return sys::CurrentThreadId();
}

// For GWL_WNDPROC the platform sees either the router or a procedure of its own, while the library
// gets back the procedure it would expect as the previous one. 0 means failure, or that no
// previous procedure is known.
LONG_PTR SetWindowLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  using winbackend::R;
  if (nIndex != GWL_WNDPROC) return sys::SetWindowLongValue(Wide(hWnd), nIndex, dwNewLong);
  if (dwNewLong == 0 || !sys::IsWindow(Wide(hWnd)) || winbackend::ProcedureChangeRefused())
    return 0;
  const sys::LParam router = sys::RouterProc();
  auto& procs = R().procs;
  const bool routed = sys::GetWindowLongValue(Wide(hWnd), GWL_WNDPROC) == router;
  if (R().platformProcs.count(dwNewLong) != 0) {
    // Back to a procedure the platform knows: the router steps out.
    const sys::LParam old = sys::SetWindowLongValue(Wide(hWnd), GWL_WNDPROC, dwNewLong);
    // The platform refused the change, so the routing stays as it was.
    if (old == 0) return 0;
    // The window was not routed, so its old procedure is the platform's and is recorded before it
    // is handed out.
    if (old != router) return winbackend::Reported(old);
    auto it = procs.find(hWnd);
    const LONG_PTR previous = it != procs.end() ? reinterpret_cast<LONG_PTR>(it->second) : 0;
    if (it != procs.end()) procs.erase(it);
    return previous;
  }
  const WNDPROC proc = reinterpret_cast<WNDPROC>(dwNewLong);
  // The router is already in place, so only the map changes and the platform is not called.
  if (routed) {
    WNDPROC& slot = procs[hWnd];
    const LONG_PTR previous = reinterpret_cast<LONG_PTR>(slot);
    slot = proc;
    return previous;
  }
  // Entered before the router is installed, because Sink may be asked for this window as soon as
  // the platform has the router. If the installation fails, the entry is taken out again.
  procs[hWnd] = proc;
  const sys::LParam old = sys::SetWindowLongValue(Wide(hWnd), GWL_WNDPROC, router);
  if (old == 0) {
    procs.erase(hWnd);
    return 0;
  }
  return winbackend::Reported(old);
}

LONG_PTR GetWindowLong(HWND hWnd, int nIndex) {
  const sys::LParam value = sys::GetWindowLongValue(Wide(hWnd), nIndex);
  if (nIndex != GWL_WNDPROC) return value;
  // The router's address never reaches the library: it would be taken for the previous procedure,
  // and calling that would lead back into Sink.
  if (value == sys::RouterProc()) {
    auto& procs = winbackend::R().procs;
    auto it = procs.find(hWnd);
    return it != procs.end() ? reinterpret_cast<LONG_PTR>(it->second) : 0;
  }
  return winbackend::Reported(value);
}

// A subclass procedure passes messages on through here. For a platform procedure, WithMirror also
// looks up the original record of the message in progress.
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (lpPrevWndFunc == nullptr) return 0;
  const auto value = reinterpret_cast<LONG_PTR>(lpPrevWndFunc);
  if (winbackend::R().platformProcs.count(value) == 0) {
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
  }
  return winbackend::WithMirror(Msg, lParam, [&](sys::LParam lp, sys::LParam original) {
    return sys::CallPlatformProc(value, Wide(hWnd), Msg, wParam, lp, original);
  });
}

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return winbackend::WithMirror(Msg, lParam, [&](sys::LParam lp, sys::LParam original) {
    return sys::DefProc(Wide(hWnd), Msg, wParam, lp, original);
  });
}

// The original is left out because Send takes none; the system half translates the mirror itself.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!sys::IsWindow(Wide(hWnd))) return 0;
  return winbackend::WithMirror(Msg, lParam, [&](sys::LParam lp, sys::LParam) {
    return sys::Send(Wide(hWnd), Msg, wParam, lp);
  });
}

// The copy supplies the terminating zero that the platform needs and a string_view does not
// promise.
LONG_PTR GetProp(HWND hWnd, std::u16string_view lpString) {
  return sys::GetProp(Wide(hWnd), std::u16string(lpString).c_str());
}

BOOL SetProp(HWND hWnd, std::u16string_view lpString, LONG_PTR hData) {
  return sys::SetProp(Wide(hWnd), std::u16string(lpString).c_str(), hData) ? TRUE : FALSE;
}

LONG_PTR RemoveProp(HWND hWnd, std::u16string_view lpString) {
  return sys::RemoveProp(Wide(hWnd), std::u16string(lpString).c_str());
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  return Narrow(sys::GetWindow(Wide(hWnd), uCmd));
}

HWND GetParent(HWND hWnd) {
  return Narrow(sys::GetParent(Wide(hWnd)));
}

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint) {
  if (lpPoint == nullptr) return FALSE;
  // Works on a copy, so a failed call leaves the caller's point unchanged.
  sys::Point p = std::bit_cast<sys::Point>(*lpPoint);
  if (!sys::ClientToScreen(Wide(hWnd), &p)) return FALSE;
  *lpPoint = std::bit_cast<POINT>(p);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
  sys::Rect r{};
  if (lpRect == nullptr || !sys::GetWindowRect(Wide(hWnd), &r)) return FALSE;
  *lpRect = std::bit_cast<RECT>(r);
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* lpRect) {
  sys::Rect r{};
  if (lpRect == nullptr || !sys::GetClientRect(Wide(hWnd), &r)) return FALSE;
  *lpRect = std::bit_cast<RECT>(r);
  return TRUE;
}

namespace {

MSG FromSystem(const qelvra::sys::Message& m) {
  MSG out;
  out.hwnd = qelvra::winbackend::Narrow(m.hwnd);
  out.message = m.message;
  out.wParam = m.wParam;
  out.lParam = m.lParam;
  out.time = m.time;
  out.pt = POINT{m.pt.x, m.pt.y};
  return out;
}

}  // namespace

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return sys::Post(Wide(hWnd), Msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (lpMsg == nullptr) return FALSE;
  sys::Message m{};
  if (!sys::Peek(&m, Wide(hWnd), wMsgFilterMin, wMsgFilterMax, wRemoveMsg)) return FALSE;
  *lpMsg = FromSystem(m);
  return TRUE;
}

// Has three outcomes: -1 for an error, with lpMsg left unwritten, 0 for WM_QUIT and nonzero for
// other messages. A loop that tests only for nonzero would go on after an error.
BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (lpMsg == nullptr) return -1;
  sys::Message m{};
  const int got = sys::Get(&m, Wide(hWnd), wMsgFilterMin, wMsgFilterMax);
  if (got != -1) *lpMsg = FromSystem(m);
  return got;
}

// For a window the library subclassed, the message comes back through the router to Sink and from
// there to the library's procedure.
LRESULT DispatchMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr) return 0;
  const sys::Message m{Wide(lpMsg->hwnd), lpMsg->message, lpMsg->wParam,
                       lpMsg->lParam,     lpMsg->time,    sys::Point{lpMsg->pt.x, lpMsg->pt.y}};
  return sys::Dispatch(&m);
}

void PostQuitMessage(int nExitCode) {
  sys::PostQuit(nExitCode);
}

SHORT GetAsyncKeyState(int vKey) {
  if (const auto down = winbackend::AsyncKeyOverride(vKey)) {
    // Only the top bit is set, which means the key is down now; as a SHORT the value is -32768, so
    // a test for less than 0 works too.
    return *down ? static_cast<SHORT>(0x8000) : 0;
  }
  return sys::AsyncKeyState(vKey);
}
