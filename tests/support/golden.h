// Reviewed golden files: pictures of what the library paints, and texts it writes (the IDL, the
// reference). QELVRA_UPDATE_GOLDEN=1 writes what the test made as the new golden file instead
// (look at it before committing it); this header is the one place that reads the flag.
//
// Pictures depend on the backend that painted them, so each backend has a folder of its own:
// the stand-in's under tests/golden/, the Windows backend's under tests/golden/win/. On a
// mismatch the actual picture and a diff (differing pixels red on a dimmed copy of the golden)
// are written to golden-failures/ beside the test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testhost/user/png.h"

namespace qelvra::test {

inline bool UpdatingGoldens() {
  const char* flag = std::getenv("QELVRA_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// The folder of this backend's golden pictures.
inline std::filesystem::path GoldenDir() {
#ifdef _WIN32
  return std::filesystem::path(QELVRA_SOURCE_DIR) / "tests" / "golden" / "win";
#else
  return std::filesystem::path(QELVRA_SOURCE_DIR) / "tests" / "golden";
#endif
}
inline std::filesystem::path FailureDir() {
#ifdef QELVRA_BINARY_DIR
  // A Windows program has no /proc to find itself by; the build names its folder.
  return std::filesystem::path(QELVRA_BINARY_DIR) / "golden-failures";
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "golden-failures";
#endif
}

// Channels may differ by this much: antialiased glyph edges are the only source of variation
// between machines with the same fonts, and a real fault moves far more than that.
inline constexpr int kGoldenChannelTolerance = 2;

inline bool NearlyEqual(COLORREF a, COLORREF b, int tolerance = kGoldenChannelTolerance) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

// The picture against the golden file `golden`, each channel within `tolerance`.
inline void ExpectPictureMatches(const sim::Pixels& actual, const std::filesystem::path& golden,
                                 int tolerance = kGoldenChannelTolerance) {
  const std::string name = golden.stem().string();
  if (UpdatingGoldens()) {
    std::filesystem::create_directories(golden.parent_path());
    ASSERT_TRUE(testhost::SavePng(actual, golden.string())) << golden;
    return;
  }
  const auto expected = testhost::LoadPngPixels(golden.string());
  ASSERT_TRUE(expected.has_value())
      << "no golden image " << golden << "; run with QELVRA_UPDATE_GOLDEN=1 and review it";

  int differing = 0;
  sim::Pixels diff = *expected;
  const bool sameSize = expected->width == actual.width && expected->height == actual.height;
  if (sameSize) {
    for (std::size_t i = 0; i < actual.data.size(); ++i) {
      const COLORREF e = expected->data[i];
      if (NearlyEqual(e, actual.data[i], tolerance)) {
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
  testhost::SavePng(actual, (dir / (name + ".actual.png")).string());
  if (sameSize) testhost::SavePng(diff, (dir / (name + ".diff.png")).string());
  if (!sameSize)
    ADD_FAILURE() << name << ": size " << actual.width << "x" << actual.height << ", golden "
                  << expected->width << "x" << expected->height << "; actual written to " << dir;
  else
    ADD_FAILURE() << name << ": " << differing << " pixels differ; actual and diff written to "
                  << dir;
}

// The picture against this backend's golden picture `name`.png.
inline void ExpectMatchesGolden(const sim::Pixels& actual, const std::string& name) {
  ExpectPictureMatches(actual, GoldenDir() / (name + ".png"));
}

// The text against the reviewed copy at `path` (from the source folder), byte for byte.
inline void ExpectTextMatchesGolden(const std::string& text, const std::string& path) {
  const std::filesystem::path file = std::filesystem::path(QELVRA_SOURCE_DIR) / path;
  if (UpdatingGoldens()) {
    std::ofstream(file, std::ios::binary) << text;
    GTEST_SKIP() << "rewrote " << path << "; review it before committing";
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path << " (QELVRA_UPDATE_GOLDEN=1 writes it)";
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(text, golden.str()) << path << " is stale: review the change, then run the test with "
                                << "QELVRA_UPDATE_GOLDEN=1";
}

}  // namespace qelvra::test
