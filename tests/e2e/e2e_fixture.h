// The sample editor running on a fresh desktop, its events recorded, driven through the
// stand-in's menu loop by scripted input; nothing of the desktop may outlive a test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/platform/win_window.h"
#include "qelvra10/subclass/gsubclass.h"
#include "qelvra10/subclass/isubclass.h"
#include "testhost/apps/sample_editor.h"
#include "testhost/desktop/desktop.h"
#include "testhost/user/input_script.h"
#include "tests/hook/event_log.h"
#include "tests/support/desktop_test.h"

namespace qelvra::test {

// Attached after the control, it sees each measure record as the control left it.
class MeasureSpy : public ISubclass {
 public:
  struct Answer {
    UINT itemID;
    UINT width;
    UINT height;
  };
  LRESULT WindowProc(HWND /*hwnd*/, Long /*iMsg*/, WPARAM /*wParam*/, LPARAM lParam) override {
    const auto& record = *reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
    answers.push_back({record.itemID, record.itemWidth, record.itemHeight});
    return 1;
  }
  std::vector<Answer> answers;
  ~MeasureSpy() override = default;
};

class EditorTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    editor = std::make_unique<sample::SampleEditor>(/*highlightStyle=*/2);
    editor->Control().SetEventSink(&log);
  }
  void TearDown() override {
    editor.reset();
    DesktopTest::TearDown();
    if (!testhost::ScriptProblems().empty()) ADD_FAILURE() << testhost::ScriptProblems().front();
    testhost::ResetDesktop();
  }

  // Plays what the test wrote on the desktop's script, as the user at the editor's form.
  void Play() {
    log.events.clear();
    testhost::ClearMessageTrace();
    testhost::PlayScript(editor->Form());
  }
  std::string Row(const char16_t* key) const { return std::to_string(editor->Row(key)); }
  // The messages of one kind the form received during the last play.
  static std::vector<testhost::TraceEntry> Sent(UINT msg) {
    std::vector<testhost::TraceEntry> out;
    for (const auto& e : testhost::MessageTrace()) {
      if (e.msg == msg) out.push_back(e);
    }
    return out;
  }

  EventLog log;
  std::unique_ptr<sample::SampleEditor> editor;
};

}  // namespace qelvra::test
