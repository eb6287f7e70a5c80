// The base of every test that runs on the desktop: a fresh desktop for each test, and a check
// that the test leaves no object of any kind alive that was not alive when it began. A real
// desktop does not start empty, so the check compares with what was there, kind by kind.
// Where the platform counts the process's objects itself, the check also holds its counts to
// no more than before: that sees an object the library made without the backend counting it.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "qelvra10/model/entry_records.h"
#include "testhost/desktop/desktop.h"

namespace qelvra::test {

inline constexpr int kObjectKinds = testhost::kObjectKinds;
using LiveObjects = testhost::LiveObjects;

inline LiveObjects CountLiveObjects() {
  return testhost::LiveCounts();
}

inline const char* KindName(int kind) {
  return testhost::ObjectKindName(static_cast<testhost::ObjectKind>(kind));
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
  return {testhost::PlatformObjectCount(testhost::PlatformObjects::Gdi),
          testhost::PlatformObjectCount(testhost::PlatformObjects::User)};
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
  // Runs after the fixture's own members are gone (a control among them): by then every
  // entry record a control made has been freed with it.
  ~DesktopTest() override {
    EXPECT_EQ(qelvra::EntryRecords::LiveCount(), recordsBefore_)
        << "the test left entry records alive";
  }
  void SetUp() override {
    recordsBefore_ = qelvra::EntryRecords::LiveCount();
    testhost::ResetDesktop();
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
  Long recordsBefore_ = 0;
  PlatformObjectCounts platformBefore_{};
};

}  // namespace qelvra::test
