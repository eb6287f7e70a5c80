// The base of every test that runs on the desktop: a fresh desktop for each test, and a check
// that the test leaves no object of any kind alive that was not alive when it began. A real
// desktop does not start empty, so the check compares with what was there, kind by kind.
// Where the platform counts the process's objects itself, the check also holds its counts to
// no more than before: that sees an object the library made without the backend counting it.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "testhost/host/desktop.h"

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
      "window", "menu", "DC",         "bitmap",       "brush", "font",
      "pen",    "icon", "image list", "registry key", "theme"};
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

// The platform's own counts of GDI and user objects, -1 for one it does not give.
using PlatformObjectCounts = std::array<int, 2>;

inline PlatformObjectCounts CountPlatformObjects() {
  return {sim::PlatformObjectCount(sim::PlatformObjects::Gdi),
          sim::PlatformObjectCount(sim::PlatformObjects::User)};
}

// Expects no more objects in each of the platform's counts than `before`, where it gave them.
// Fewer is sound: the platform may drop what it kept, or an earlier test's object went away.
inline void ExpectPlatformObjectsNoMore(const PlatformObjectCounts& before,
                                        const char* who = "the test") {
  static constexpr std::array<const char*, 2> kNames = {"GDI", "user"};
  const PlatformObjectCounts now = CountPlatformObjects();
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (before[i] < 0 || now[i] < 0) continue;
    EXPECT_LE(now[i], before[i]) << who << " left " << now[i] - before[i] << " more " << kNames[i]
                                 << " objects alive than before, by the platform's count";
  }
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::ResetDesktop();
    liveBefore_ = CountLiveObjects();
    platformBefore_ = CountPlatformObjects();
  }
  // A fixture releases what it made itself first, then calls this.
  void TearDown() override {
    ExpectLiveObjectsAsBefore(liveBefore_);
    ExpectPlatformObjectsNoMore(platformBefore_);
  }

 private:
  LiveObjects liveBefore_{};
  PlatformObjectCounts platformBefore_{};
};

}  // namespace qelvra::testsupport
