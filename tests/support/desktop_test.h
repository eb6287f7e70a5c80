// The base of every test that runs on the desktop: a fresh desktop for each test, and a check
// that the test leaves no object of any kind alive that was not alive when it began. A real
// desktop does not start empty, so the check compares with what was there, kind by kind.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "qelvra10/testhost/host/desktop.h"

namespace qelvra::testsupport {

inline constexpr int kObjectKinds = static_cast<int>(sim::ObjectKind::Count_);
using LiveObjects = std::array<int, kObjectKinds>;

inline LiveObjects CountLiveObjects() {
  LiveObjects counts{};
  for (int kind = 0; kind < kObjectKinds; ++kind) {
    counts[kind] = sim::LiveCount(static_cast<sim::ObjectKind>(kind));
  }
  return counts;
}

inline const char* KindName(int kind) {
  static constexpr std::array<const char*, kObjectKinds> kNames = {
      "window", "menu", "DC",   "bitmap",     "brush",
      "font",   "pen",  "icon", "image list", "registry key"};
  static_assert(kNames[kObjectKinds - 1] != nullptr, "a name for every kind");
  return kNames[kind];
}

// Expects as many objects of every kind alive as `before` counted.
inline void ExpectLiveObjectsAsBefore(const LiveObjects& before, const char* who = "the test") {
  const LiveObjects now = CountLiveObjects();
  for (int kind = 0; kind < kObjectKinds; ++kind) {
    EXPECT_EQ(now[kind], before[kind])
        << who << " changed the number of live " << KindName(kind) << " objects";
  }
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetDesktop();
    liveBefore_ = CountLiveObjects();
  }
  // A fixture releases what it made itself first, then calls this.
  void TearDown() override { ExpectLiveObjectsAsBefore(liveBefore_); }

 private:
  LiveObjects liveBefore_{};
};

}  // namespace qelvra::testsupport
