// A hooked-window fixture for the subclassing tests: windows whose own procedures log their
// calls and answer a value of their own, clients that log, and the registry's property names
// spelled out independently of the library.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/isubclass.h"
#include "qelvra10/subclass/subclass_registry.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {

// What ran, in order: the windows' own procedures log "prev" (or "prev2"), clients their name.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

constexpr LRESULT kPrevAnswer = 1000;
constexpr LRESULT kOtherPrevAnswer = 2000;

// The procedure a test window starts with: answers kPrevAnswer + the message.
inline LRESULT OriginalProc(HWND /*hwnd*/, UINT msg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  Log().push_back("prev");
  return kPrevAnswer + static_cast<LRESULT>(msg);
}

// A second window's own procedure, told apart by its answer.
inline LRESULT OtherOriginalProc(HWND /*hwnd*/, UINT msg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  Log().push_back("prev2");
  return kOtherPrevAnswer + static_cast<LRESULT>(msg);
}

inline std::u16string Dec(long long value) {
  const std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}
inline std::u16string PrevProcProp(HWND h) {
  return Dec(h);
}
inline std::u16string WindowCountProp(HWND h) {
  return u"C" + Dec(h);
}
inline std::u16string MsgCountProp(HWND h, Long m) {
  return Dec(h) + u"#" + Dec(m) + u"C";
}
inline std::u16string SlotProp(HWND h, Long m, Long k) {
  return Dec(h) + u"#" + Dec(m) + u"#" + Dec(k);
}

inline LONG_PTR AddressOf(const ISubclass& client) {
  return reinterpret_cast<LONG_PTR>(&client);
}
inline LONG_PTR HookAddress() {
  return reinterpret_cast<LONG_PTR>(&HookWindowProc);
}
inline LONG_PTR ProcAddress(WNDPROC proc) {
  return reinterpret_cast<LONG_PTR>(proc);
}

// A client that logs its name, answers a fixed value and can run a step inside its call.
class Recorder : public ISubclass {
 public:
  explicit Recorder(std::string name, LRESULT answer = 0, EMsgResponse response = emrConsume)
      : name_(std::move(name)), answer_(answer) {
    ISubclass::SetMsgResponse(response);
  }

  EMsgResponse MsgResponse() override {
    ++responseReads;
    return ISubclass::MsgResponse();
  }
  LRESULT WindowProc(HWND hwnd, Long iMsg, WPARAM /*wParam*/, LPARAM /*lParam*/) override {
    Log().push_back(name_);
    seenHwnd = hwnd;
    seenMessage = iMsg;
    if (during) during();
    return answer_;
  }

  void DetachAll() { DetachAllMessages(); }

  std::function<void()> during;
  int responseReads = 0;
  HWND seenHwnd = 0;
  Long seenMessage = 0;

 private:
  std::string name_;
  LRESULT answer_;
};

class SubclassTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Log().clear();
    ClearLastDispatchError();
    hwnd_ = MakeWindow(&OriginalProc);
  }
  void TearDown() override {
    for (HWND h : windows_) testhost::DestroyWindow(h);
    DesktopTest::TearDown();
  }

  HWND MakeWindow(WNDPROC proc, DWORD processId = 0) {
    testhost::WindowOptions options;
    options.proc = proc;
    options.processId = processId;
    const HWND h = testhost::CreateTestWindow(options);
    windows_.push_back(h);
    return h;
  }

  LRESULT Send(UINT msg, HWND h = 0) { return SendMessage(h ? h : hwnd_, msg, 0, 0); }
  static LONG_PTR Prop(HWND h, const std::u16string& name) { return GetProp(h, name); }

  HWND hwnd_ = 0;
  std::vector<HWND> windows_;
};

}  // namespace qelvra::test
