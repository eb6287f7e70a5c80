// The exported IDL is what Windows users compile: the platform's IDL compiler must take it
// for both architectures, without warnings, and every identity must reach the binary type
// library (an anonymous enumeration, for one, would leave its GUID on a generated alias).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qelvra10/platform/variant.h"
#include "qelvra10/typelib/idl_export.h"
#include "qelvra10/typelib/type_library.h"

namespace qelvra::test {
using namespace qelvra::typelib;  // the names under test, as their own code uses them
namespace {

namespace fs = std::filesystem;

struct Flavour {
  const char* arch;       // widl's -m32 / -m64
  const char* stdoleDir;  // where that architecture's stdole2.tlb lives
};

void PrintTo(const Flavour& f, std::ostream* os) {
  *os << f.arch;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// "{AB0D920A-B5D5-46CC-A1DE-9414A5695789}" as the 16 bytes a type library stores.
std::string GuidBytes(std::u16string_view guid) {
  const std::string hex = ole::ToUtf8(guid.substr(1, guid.size() - 2));
  auto byte = [&](std::size_t at) {
    return static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
  };
  // Data1, Data2 and Data3 are little-endian; Data4 is stored as written.
  const std::array<std::size_t, 16> at = {6,  4,  2,  0,  11, 9,  16, 14,
                                          19, 21, 24, 26, 28, 30, 32, 34};
  std::string out;
  for (std::size_t i : at) out += byte(i);
  return out;
}

class Widl : public ::testing::TestWithParam<Flavour> {
 protected:
  void SetUp() override {
    if (std::string(QELVRA_WIDL).empty()) GTEST_SKIP() << "widl not found (wine64-tools)";
    if (std::string(QELVRA_IDL_INCLUDE).empty()) GTEST_SKIP() << "no oaidl.idl to import";
    if (std::string(GetParam().stdoleDir).empty()) {
      GTEST_SKIP() << "no " << GetParam().arch << " stdole2.tlb to import";
    }
    dir_ = fs::temp_directory_path() /
           ("qelvra_widl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            GetParam().arch);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "Qelvra10.idl", std::ios::binary) << ExportIdl();
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs widl and gives back what it said; the exit status goes to *status.
  std::string Compile(int* status) {
    const fs::path log = dir_ / "widl.log";
    const std::string cmd = std::string(QELVRA_WIDL) + " " + GetParam().arch + " -I" +
                            QELVRA_IDL_INCLUDE + " -L" + GetParam().stdoleDir + " -t -o " +
                            (dir_ / "Qelvra10.tlb").string() + " " +
                            (dir_ / "Qelvra10.idl").string() + " >" + log.string() + " 2>&1";
    *status = std::system(cmd.c_str());
    return ReadFile(log);
  }

  fs::path dir_;
};

TEST_P(Widl, CompilesTheExportedIdlIntoATypeLibraryWithEveryIdentity) {
  int status = -1;
  const std::string said = Compile(&status);
  ASSERT_EQ(status, 0) << said;
  EXPECT_EQ(said, "") << "widl warned";

  const std::string tlb = ReadFile(dir_ / "Qelvra10.tlb");
  ASSERT_EQ(tlb.substr(0, 4), "MSFT");
  const TypeLibrary& lib = Library();
  EXPECT_NE(tlb.find(GuidBytes(lib.guid)), std::string::npos) << "library";
  for (const auto& e : lib.enumerations) {
    EXPECT_NE(tlb.find(GuidBytes(e.guid)), std::string::npos) << ole::ToUtf8(e.name);
  }
  for (const auto& i : lib.interfaces) {
    EXPECT_NE(tlb.find(GuidBytes(i.guid)), std::string::npos) << ole::ToUtf8(i.name);
  }
  for (const auto& c : lib.coclasses) {
    EXPECT_NE(tlb.find(GuidBytes(c.guid)), std::string::npos) << ole::ToUtf8(c.name);
  }
  // Names the compiler makes up for anonymous types never reach the published library.
  EXPECT_EQ(tlb.find("__WIDL_"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothArchitectures, Widl,
                         ::testing::Values(Flavour{"-m32", QELVRA_STDOLE_WIN32},
                                           Flavour{"-m64", QELVRA_STDOLE_WIN64}),
                         [](const auto& info) { return std::string(info.param.arch + 2) + "bit"; });

}  // namespace
}  // namespace qelvra::test
