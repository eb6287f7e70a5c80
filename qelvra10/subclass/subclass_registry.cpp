#include "qelvra10/subclass/subclass_registry.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/resources/identity.h"

namespace qelvra {

// Drops an ended window's pairs from every client's record (below).
void ForgetWindowRecords(HWND hwnd) noexcept;

namespace {

// Property names are built in place: every message of a hooked window needs two or three of
// them, so they must not touch the heap. The longest is "-2147483648#-2147483648#2147483647".
class PropName {
 public:
  PropName() noexcept {}  // the buffer is written before it is read; no need to clear it
  PropName& Number(Long value) noexcept {
    if (value >= 0 && value < 10) return Char(static_cast<char16_t>(u'0' + value));
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char* p = digits; p != end; ++p) buf_[len_++] = static_cast<char16_t>(*p);
    return *this;
  }
  PropName& Char(char16_t c) noexcept {
    buf_[len_++] = c;
    return *this;
  }
  std::size_t Length() const noexcept { return len_; }
  void Truncate(std::size_t len) noexcept { len_ = len; }
  std::u16string_view View() const noexcept { return {buf_, len_}; }
  std::u16string_view Prefix(std::size_t len) const noexcept { return {buf_, len}; }

 private:
  char16_t buf_[40];
  std::size_t len_ = 0;
};

PropName WindowCountName(HWND hwnd) {
  return PropName().Char(u'C').Number(hwnd);
}

// The names of one message of one window. The previous procedure's name "H" is the start of
// the slot name "H#M#K"; the count "H#MC" has a buffer of its own. Nothing is written once the
// names are made except a slot number that differs from the last one asked for, so a stream of
// messages reads names that were written long before (a name just written and read back at
// once costs more than reading it). A view stays valid only until the next slot is asked for.
class MessageNames {
 public:
  MessageNames(HWND hwnd, Long iMsg) noexcept {
    slot_.Number(hwnd);
    windowLen_ = slot_.Length();
    slot_.Char(u'#').Number(iMsg);
    count_.Number(hwnd).Char(u'#').Number(iMsg).Char(u'C');
    slot_.Char(u'#');
    messageLen_ = slot_.Length();
    slot_.Char(u'1');
  }
  std::u16string_view PrevProc() const noexcept { return slot_.Prefix(windowLen_); }
  std::u16string_view Count() const noexcept { return count_.View(); }
  std::u16string_view Slot(Long k) noexcept {
    if (k != k_) {
      slot_.Truncate(messageLen_);
      slot_.Number(k);
      k_ = k;
    }
    return slot_.View();
  }

 private:
  PropName slot_;
  PropName count_;
  std::size_t windowLen_ = 0;
  std::size_t messageLen_ = 0;
  Long k_ = 1;
};

// The names of the messages the hook has seen lately, kept so that a stream of one window's
// messages does not write the same numbers out for each of them. Only names are kept: what the
// properties hold is read afresh every time, since other copies of the engine may change it.
// An entry in use by a dispatch is pinned; a nested dispatch that would take it for another
// message builds its names on its own instead. Two dispatches of the same message share the
// entry, which is safe because a slot name is checked, and rewritten if need be, right before
// it is used.
struct HookNameEntry {
  HWND hwnd = 0;
  Long iMsg = 0;
  int pins = 0;
  MessageNames names{0, 0};
};
constexpr std::size_t kHookNameEntries = 16;
// One user-interface thread runs every hooked window, as with the two shared values below.
HookNameEntry hookNameCache[kHookNameEntries];

class HookNames {
 public:
  HookNames(HWND hwnd, Long iMsg) noexcept {
    HookNameEntry& entry = hookNameCache[(static_cast<std::uint32_t>(hwnd) / 4 ^
                                          static_cast<std::uint32_t>(iMsg) * 7) %
                                         kHookNameEntries];
    if (entry.pins == 0 && (entry.hwnd != hwnd || entry.iMsg != iMsg)) {
      entry.names = MessageNames(hwnd, iMsg);
      entry.hwnd = hwnd;
      entry.iMsg = iMsg;
    }
    if (entry.hwnd == hwnd && entry.iMsg == iMsg) {
      entry_ = &entry;
      ++entry.pins;
      names_ = &entry.names;
    } else {
      names_ = &own_.emplace(hwnd, iMsg);
    }
  }
  ~HookNames() {
    if (entry_ != nullptr) --entry_->pins;
  }
  HookNames(const HookNames&) = delete;
  HookNames& operator=(const HookNames&) = delete;
  MessageNames& operator*() const noexcept { return *names_; }
  MessageNames* operator->() const noexcept { return names_; }

 private:
  HookNameEntry* entry_ = nullptr;
  MessageNames* names_ = nullptr;
  std::optional<MessageNames> own_;
};

Long ReadLong(HWND hwnd, std::u16string_view name) {
  return static_cast<Long>(GetProp(hwnd, name));
}

LONG_PTR Identity(ISubclass& client) {
  return reinterpret_cast<LONG_PTR>(&client);
}

// Slot (1 ... n) holding the client, 0 when it holds none.
Long FindSlot(HWND hwnd, MessageNames& names, Long n, LONG_PTR identity) {
  for (Long k = 1; k <= n; ++k) {
    if (GetProp(hwnd, names.Slot(k)) == identity) return k;
  }
  return 0;
}

[[noreturn]] void RaiseSubclassError(Long code) {
  std::u16string source(kLibraryName);
  source += u".WindowProc";
  throw ole::AutomationError(SubclassErrorNumber(code), std::move(source),
                             std::u16string(SubclassErrorDescription(code)));
}

// The pair of values shared by all hooked windows: the message being handed to a client and
// the previous procedure of its window, for CurrentMessage and CallOldWindowProc.
constinit Long m_lCurrentMessage = 0;
constinit LONG_PTR m_lPrevWndProc = 0;

// How many client rounds are running, so a nested round knows there is an outer one to give
// the shared values back to.
constinit int dispatchDepth = 0;

std::exception_ptr& LastError() {
  static std::exception_ptr error;
  return error;
}

// One round of client calls. A nested round puts the shared values back as the outer round
// had them; the outermost leaves the last message dispatched in place.
// The windows whose rounds are running, outermost first (as deep as is kept), and the windows
// that ended inside one of their own rounds: their clients are still being called for the
// message in progress (a client that pre-processes WM_SYSCOMMAND sees the window closed by its
// own procedure first), so their records go when the last of those rounds is over.
constexpr int kRoundsKept = 64;
HWND roundWindows[kRoundsKept];
std::vector<HWND>& EndedInRound() {
  static auto* const ended = new std::vector<HWND>();
  return *ended;
}
bool InRound(HWND hwnd) noexcept {
  for (int i = 0; i < std::min(dispatchDepth, kRoundsKept); ++i) {
    if (roundWindows[i] == hwnd) return true;
  }
  return false;
}

class DispatchRound {
 public:
  explicit DispatchRound(HWND hwnd) noexcept
      : hwnd_(hwnd), savedMessage_(m_lCurrentMessage), savedPrev_(m_lPrevWndProc) {
    if (dispatchDepth < kRoundsKept) roundWindows[dispatchDepth] = hwnd;
    ++dispatchDepth;
  }
  ~DispatchRound() {
    if (--dispatchDepth > 0) {
      m_lCurrentMessage = savedMessage_;
      m_lPrevWndProc = savedPrev_;
    }
    auto& ended = EndedInRound();
    if (!ended.empty() && !InRound(hwnd_) && std::erase(ended, hwnd_) > 0) {
      ForgetWindowRecords(hwnd_);
    }
  }
  DispatchRound(const DispatchRound&) = delete;
  DispatchRound& operator=(const DispatchRound&) = delete;

 private:
  HWND hwnd_;
  Long savedMessage_;
  LONG_PTR savedPrev_;
};

LRESULT CallPrevious(LONG_PTR prev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(reinterpret_cast<WNDPROC>(prev), hwnd, uMsg, wParam, lParam);
}

// How many windows keep the hook as a pass-through (no attachment left, someone else's
// procedure on top of it), so that the hook looks for its chance to step out only while there
// are some.
constinit int passThroughWindows = 0;

void ForgetPassThrough() noexcept {
  if (passThroughWindows > 0) --passThroughWindows;
}

bool HookIsOnTop(HWND hwnd) {
  return GetWindowLong(hwnd, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(&HookWindowProc);
}

// Takes the hook out of the window's chain if it is the window's procedure: puts the previous
// procedure back and removes its property. False when the hook must stay: another procedure is
// on top of it (taking it out would cut that one off), or the window refused the change (the
// hook must not lose the procedure it forwards to).
bool StepOut(HWND hwnd, std::u16string_view prevName) {
  const LONG_PTR prev = GetProp(hwnd, prevName);
  if (prev == 0) return true;
  if (!HookIsOnTop(hwnd)) return false;
  if (SetWindowLong(hwnd, GWL_WNDPROC, prev) == 0) return false;
  RemoveProp(hwnd, prevName);
  return true;
}

// The clients that hold at least one attachment, for the end of a window. One user-interface
// thread runs them all.
std::vector<ISubclass*>& Holders() {
  // Never destroyed: a client that is a static of its own detaches at exit, maybe after this.
  static auto* const holders = new std::vector<ISubclass*>();
  return *holders;
}

}  // namespace

void ForgetWindowRecords(HWND hwnd) noexcept {
  auto& holders = Holders();
  for (std::size_t i = 0; i < holders.size();) {
    auto& held = holders[i]->attachments_;
    std::erase_if(held, [&](const ISubclass::Attachment& a) { return a.hwnd == hwnd; });
    if (held.empty()) {
      holders.erase(holders.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// The window has ended (WM_NCDESTROY): its properties go, as the platform asks of whoever
// added them, and every client's pairs on it go from its record, once no round of the window
// is running any more.
void ForgetWindow(HWND hwnd) noexcept {
  try {
    std::vector<Long> messages;
    for (const ISubclass* holder : Holders()) {
      for (const ISubclass::Attachment& a : holder->attachments_) {
        if (a.hwnd == hwnd && std::find(messages.begin(), messages.end(), a.iMsg) == messages.end())
          messages.push_back(a.iMsg);
      }
    }
    for (const Long iMsg : messages) {
      MessageNames names(hwnd, iMsg);
      const Long n = ReadLong(hwnd, names.Count());
      for (Long k = 1; k <= n; ++k) RemoveProp(hwnd, names.Slot(k));
      RemoveProp(hwnd, names.Count());
    }
    const PropName countName = WindowCountName(hwnd);
    const Long count = ReadLong(hwnd, countName.View());
    RemoveProp(hwnd, countName.View());
    MessageNames names(hwnd, 0);
    if (GetProp(hwnd, names.PrevProc()) != 0) {
      if (count == 0) ForgetPassThrough();
      // No message follows this one; the hook steps out all the same, so that nothing
      // reaches it without the procedure to forward to.
      if (HookIsOnTop(hwnd)) SetWindowLong(hwnd, GWL_WNDPROC, GetProp(hwnd, names.PrevProc()));
      RemoveProp(hwnd, names.PrevProc());
    }
    if (InRound(hwnd)) {
      auto& ended = EndedInRound();
      if (std::find(ended.begin(), ended.end(), hwnd) == ended.end()) ended.push_back(hwnd);
      return;
    }
  } catch (...) {
    // Out of memory while the window ends: what is left goes with the window.
  }
  ForgetWindowRecords(hwnd);
}

void AttachMessage(ISubclass& client, HWND hwnd, Long iMsg) {
  if (!IsWindow(hwnd)) RaiseSubclassError(kErrInvalidWindow);
  DWORD processId = 0;
  const DWORD threadId = GetWindowThreadProcessId(hwnd, &processId);
  // A window's procedure runs on the thread that made the window, and the engine keeps no
  // lock: it serves the windows of the thread that calls it, and no other.
  if (processId != GetCurrentProcessId() || threadId != GetCurrentThreadId()) {
    RaiseSubclassError(kErrCantModifyExternalWindow);
  }
  MessageNames names(hwnd, iMsg);
  const Long n = ReadLong(hwnd, names.Count());
  const LONG_PTR identity = Identity(client);
  if (FindSlot(hwnd, names, n, identity) != 0) {
    RaiseSubclassError(kErrMessageAlreadyHandled);
  }
  // Make room in the records first, so nothing can fail once the window changes.
  client.attachments_.reserve(client.attachments_.size() + 1);
  auto& holders = Holders();
  if (client.attachments_.empty()) holders.reserve(holders.size() + 1);

  // Every name this attachment adds is written before the window's procedure changes and taken
  // back if one cannot be, so the window is never hooked without its previous procedure and a
  // refused attach leaves it as it was. Changing a property the window has needs no new name.
  if (!SetProp(hwnd, names.Slot(n + 1), identity)) RaiseSubclassError(kErrOutOfWindowProperties);
  const auto takeBack = [&] {
    RemoveProp(hwnd, names.Slot(n + 1));
    if (n == 0) {
      RemoveProp(hwnd, names.Count());
    } else {
      SetProp(hwnd, names.Count(), n);
    }
  };
  if (!SetProp(hwnd, names.Count(), n + 1)) {
    takeBack();
    RaiseSubclassError(kErrOutOfWindowProperties);
  }

  const PropName countName = WindowCountName(hwnd);
  const Long count = ReadLong(hwnd, countName.View());
  if (count == 0 && GetProp(hwnd, names.PrevProc()) == 0) {
    const LONG_PTR current = GetWindowLong(hwnd, GWL_WNDPROC);
    if (!SetProp(hwnd, names.PrevProc(), current) || !SetProp(hwnd, countName.View(), 1)) {
      RemoveProp(hwnd, countName.View());
      RemoveProp(hwnd, names.PrevProc());
      takeBack();
      RaiseSubclassError(kErrOutOfWindowProperties);
    }
    const LONG_PTR prev =
        SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HookWindowProc));
    if (prev == 0) {
      RemoveProp(hwnd, countName.View());
      RemoveProp(hwnd, names.PrevProc());
      takeBack();
      RaiseSubclassError(kErrCantSubclassWindow);
    }
    if (prev != current) SetProp(hwnd, names.PrevProc(), prev);
  } else if (count == 0) {
    // The hook is still in the window's chain, a pass-through since the last detach: it
    // serves again from where it is, never installed a second time.
    if (!SetProp(hwnd, countName.View(), 1)) {
      takeBack();
      RaiseSubclassError(kErrOutOfWindowProperties);
    }
    ForgetPassThrough();
  } else {
    SetProp(hwnd, countName.View(), count + 1);
  }
  if (client.attachments_.empty()) holders.push_back(&client);
  client.attachments_.push_back({hwnd, iMsg});
}

void DetachMessage(ISubclass& client, HWND hwnd, Long iMsg) noexcept {
  auto& held = client.attachments_;
  const auto it = std::find_if(held.begin(), held.end(), [&](const ISubclass::Attachment& a) {
    return a.hwnd == hwnd && a.iMsg == iMsg;
  });
  if (it != held.end()) {
    held.erase(it);
    if (held.empty()) std::erase(Holders(), &client);
  }

  MessageNames names(hwnd, iMsg);
  const Long n = ReadLong(hwnd, names.Count());
  const Long k = FindSlot(hwnd, names, n, Identity(client));
  if (k == 0) return;

  const PropName countName = WindowCountName(hwnd);
  const Long count = ReadLong(hwnd, countName.View());
  if (count == 1) {
    RemoveProp(hwnd, countName.View());
    if (!StepOut(hwnd, names.PrevProc())) ++passThroughWindows;
  } else {
    SetProp(hwnd, countName.View(), count - 1);
  }

  for (Long j = k; j < n; ++j) {
    const LONG_PTR next = GetProp(hwnd, names.Slot(j + 1));
    SetProp(hwnd, names.Slot(j), next);
  }
  RemoveProp(hwnd, names.Slot(n));
  // A message nobody holds any more leaves no property behind; a missing count reads as 0.
  if (n > 1) {
    SetProp(hwnd, names.Count(), n - 1);
  } else {
    RemoveProp(hwnd, names.Count());
  }
}

namespace {

// WM_NCDESTROY that no client attached: the window's own procedure has it, then the window's
// records go.
LRESULT EndOfWindow(LONG_PTR prev, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallPrevious(prev, hwnd, WM_NCDESTROY, wParam, lParam);
  ForgetWindow(hwnd);
  return result;
}

}  // namespace

LRESULT HookWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const Long iMsg = static_cast<Long>(uMsg);
  const HookNames hookNames(hwnd, iMsg);
  MessageNames& names = *hookNames;
  const LONG_PTR prev = GetProp(hwnd, names.PrevProc());
  // Read once: a client attached during this round is not called for this message.
  const Long n = ReadLong(hwnd, names.Count());
  if (n <= 0) {
    if (uMsg == WM_NCDESTROY) return EndOfWindow(prev, hwnd, wParam, lParam);
    // A pass-through that is on top again steps out, and this message goes on below it.
    if (passThroughWindows > 0 && prev != 0 && ReadLong(hwnd, WindowCountName(hwnd).View()) == 0 &&
        StepOut(hwnd, names.PrevProc())) {
      ForgetPassThrough();
    }
    return CallPrevious(prev, hwnd, uMsg, wParam, lParam);
  }

  DispatchRound round(hwnd);
  // However the round ends, the end of the window is the end of its records.
  struct WindowEnd {
    HWND hwnd;
    bool ends;
    ~WindowEnd() {
      if (ends) ForgetWindow(hwnd);
    }
  } const windowEnd{hwnd, uMsg == WM_NCDESTROY};
  LRESULT result = 0;
  LRESULT prevResult = 0;
  bool calledPrev = false;
  // Only the clients' own calls are guarded: an error of the window's own procedure is the
  // window's to report, and must not make the hook run that procedure a second time.
  const auto guarded = [](auto&& call) {
    try {
      call();
      return true;
    } catch (...) {
      LastError() = std::current_exception();
      return false;
    }
  };
  // A client that failed leaves the answer to the window's own procedure, run only once.
  const auto answerAfterError = [&] {
    return calledPrev ? prevResult : CallPrevious(prev, hwnd, uMsg, wParam, lParam);
  };

  for (Long k = 1; k <= n; ++k) {
    auto* client = reinterpret_cast<ISubclass*>(GetProp(hwnd, names.Slot(k)));
    if (client == nullptr) {
      // The slot went during this round (a detach): the window's own procedure answers.
      result = CallPrevious(prev, hwnd, uMsg, wParam, lParam);
      continue;
    }
    const SubclassRef<ISubclass> hold(client);
    m_lCurrentMessage = iMsg;
    m_lPrevWndProc = prev;

    if (k == 1) {
      EMsgResponse before = emrConsume;
      if (!guarded([&] { before = client->MsgResponse(); })) return answerAfterError();
      if (before == emrPreprocess && !calledPrev) {
        prevResult = CallPrevious(prev, hwnd, uMsg, wParam, lParam);
        calledPrev = true;
      }
    }
    if (!guarded([&] { result = client->WindowProc(hwnd, iMsg, wParam, lParam); })) {
      return answerAfterError();
    }
    if (k == n) {
      // Read after the call, so a client may decide inside WindowProc.
      EMsgResponse after = emrConsume;
      if (!guarded([&] { after = client->MsgResponse(); })) return answerAfterError();
      if (after == emrPostProcess && !calledPrev) {
        result = CallPrevious(prev, hwnd, uMsg, wParam, lParam);
        calledPrev = true;
      }
    }
  }
  return result;
}

Long CurrentMessage() noexcept {
  return m_lCurrentMessage;
}

LRESULT CallOldWindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam) {
  if (m_lPrevWndProc == 0) return 0;
  return CallPrevious(m_lPrevWndProc, hwnd, static_cast<UINT>(iMsg), wParam, lParam);
}

std::exception_ptr LastDispatchError() noexcept {
  return LastError();
}
void ClearLastDispatchError() noexcept {
  LastError() = nullptr;
}

}  // namespace qelvra
