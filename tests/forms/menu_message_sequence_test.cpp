// Seeded random streams of menu messages with random records to a control on a designed form
// (testhost/apps/menu_message_sequence.h), every rule checked after each message, with the
// control's own items and a taken-over form menu.
#include <cstdint>

#include "testhost/apps/menu_message_sequence.h"
#include "tests/forms/forms_fixture.h"

namespace qelvra::test {
namespace {

class MenuMessageSequenceTest : public FormMenuTest {};

TEST_F(MenuMessageSequenceTest, RandomMessagesKeepEveryRuleAndLeaveNothingBehind) {
  for (const bool capture : {false, true}) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(::testing::Message() << (capture ? "captured, " : "own items, ") << seed);
      form = testhost::HostForm::Create(sample::DesignedMenuForm());
      // The window's own copy of its system menu, which the stream reaches, is the window's.
      GetSystemMenu(form->hwnd(), FALSE);
      LoadControl();
      if (capture) control->SubClassMenu(form);
      const Long file = control->AddItem(u"&File\tCtrl+F", u"file");
      control->AddItem(u"&Open", u"open", u"", 0, file, 0);
      control->AddItem(u"-", u"sep", u"", 0, file);
      control->AddItem(u"E&xit", u"exit", u"", 0, file);
      EXPECT_EQ(sample::RunMenuMessageSequence(*control, form, seed, 400), "");
      TerminateAndCheck();
      control.reset();
      form.reset();
      site.reset();
      testhost::ResetDesktop();
    }
  }
}

}  // namespace
}  // namespace qelvra::test
