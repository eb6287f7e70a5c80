// Shared set-up of the menu tests: a fresh desktop per test and a check that the test left no
// menu or window of its own behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "qelvra10/platform/win_menu.h"
#include "qelvra10/testhost/host/desktop.h"

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::ResetDesktop(); }
  void TearDown() override {
    EXPECT_EQ(sim::LiveCount(sim::ObjectKind::Menu), 0) << "a test left a menu alive";
    EXPECT_EQ(sim::LiveCount(sim::ObjectKind::Window), 0) << "a test left a window alive";
    sim::ResetDesktop();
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
