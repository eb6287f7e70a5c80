// Comparing a painted surface with a reviewed PNG under tests/golden/.
//
// QELVRA_UPDATE_GOLDEN=1 writes the surface as the new golden image instead (look at it before
// committing it). On a mismatch the actual image and a diff (differing pixels red on a dimmed
// copy of the golden) are written to golden-failures/ beside the test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "qelvra10/testhost/host/png.h"

namespace qelvra::rendertest {

inline std::filesystem::path GoldenDir() {
  return std::filesystem::path(QELVRA_SOURCE_DIR) / "tests" / "golden";
}

inline std::filesystem::path FailureDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "golden-failures";
}

inline bool UpdatingGoldens() {
  const char* flag = std::getenv("QELVRA_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// Channels may differ by this much: antialiased glyph edges are the only source of variation
// between machines with the same fonts, and a real fault moves far more than that.
inline constexpr int kGoldenChannelTolerance = 2;

inline bool NearlyEqual(COLORREF a, COLORREF b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > kGoldenChannelTolerance || d < -kGoldenChannelTolerance) return false;
  }
  return true;
}

inline void ExpectMatchesGolden(const sim::Pixels& actual, const std::string& name) {
  const auto golden = GoldenDir() / (name + ".png");
  if (UpdatingGoldens()) {
    std::filesystem::create_directories(GoldenDir());
    ASSERT_TRUE(sim::SavePng(actual, golden.string())) << golden;
    return;
  }
  const auto expected = sim::LoadPngPixels(golden.string());
  ASSERT_TRUE(expected.has_value())
      << "no golden image " << golden << "; run with QELVRA_UPDATE_GOLDEN=1 and review it";

  int differing = 0;
  sim::Pixels diff = *expected;
  const bool sameSize = expected->width == actual.width && expected->height == actual.height;
  if (sameSize) {
    for (std::size_t i = 0; i < actual.data.size(); ++i) {
      const COLORREF e = expected->data[i];
      if (NearlyEqual(e, actual.data[i])) {
        diff.data[i] = RGB(GetRValue(e) / 3 + 170, GetGValue(e) / 3 + 170, GetBValue(e) / 3 + 170);
      } else {
        diff.data[i] = RGB(255, 0, 0);
        ++differing;
      }
    }
  }
  if (sameSize && differing == 0) return;

  const auto dir = FailureDir();
  std::filesystem::create_directories(dir);
  sim::SavePng(actual, (dir / (name + ".actual.png")).string());
  if (sameSize) sim::SavePng(diff, (dir / (name + ".diff.png")).string());
  if (!sameSize)
    ADD_FAILURE() << name << ": size " << actual.width << "x" << actual.height << ", golden "
                  << expected->width << "x" << expected->height << "; actual written to " << dir;
  else
    ADD_FAILURE() << name << ": " << differing << " pixels differ; actual and diff written to "
                  << dir;
}

}  // namespace qelvra::rendertest
