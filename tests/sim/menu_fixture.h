// Shared set-up of the menu tests: a fresh desktop per test and a check that the test left
// nothing of its own behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qelvra10/platform/win_menu.h"
#include "testhost/desktop/desktop.h"
#include "tests/support/desktop_test.h"

class MenuTest : public qelvra::test::DesktopTest {
 protected:
  void TearDown() override {
    DesktopTest::TearDown();
    testhost::ResetDesktop();
  }

  static BOOL AppendString(HMENU menu, Long id, const char16_t* text, UINT flags = MF_STRING) {
    return AppendMenu(menu, flags, id, MenuText(text));
  }

  // The entry's text as GetMenuString reports it.
  static std::u16string Text(HMENU menu, Long item, UINT flags) {
    char16_t buffer[256] = {};
    GetMenuString(menu, item, buffer, 256, flags);
    return buffer;
  }
};
