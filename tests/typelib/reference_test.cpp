// docs/reference.md is what the generator writes from the type library, so a member added,
// renamed or given other errors shows up there; QELVRA_UPDATE_GOLDEN=1 rewrites it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "qelvra10/platform/variant.h"
#include "qelvra10/typelib/reference_export.h"
#include "qelvra10/typelib/type_library.h"
#include "tests/support/golden.h"

namespace qelvra::test {
using namespace qelvra::typelib;  // the names under test, as their own code uses them
namespace {

TEST(Reference, CheckedInCopyIsWhatTheGeneratorWrites) {
  ExpectTextMatchesGolden(ExportReference(), "docs/reference.md");
}

TEST(Reference, EveryMemberEnumerationAndErrorHasItsEntry) {
  const std::string text = ExportReference();
  for (const auto& iface : Library().interfaces) {
    for (const auto& f : iface.functions) {
      const std::string name = ole::ToUtf8(f.name);
      // The line break ends the match, so a longer name that begins with this one is not taken for
      // it.
      const std::size_t at = text.find("### " + name + "\n");
      ASSERT_NE(at, std::string::npos) << name;
      char dispid[16];
      std::snprintf(dispid, sizeof dispid, "0x%08X", static_cast<unsigned>(f.dispid));
      // The entry runs to the next heading of the same level. After the last one, next is npos and
      // substr stops at the end of the text.
      const std::size_t next = text.find("\n### ", at + 1);
      const std::string entry = text.substr(at, next - at);
      EXPECT_NE(entry.find(dispid), std::string::npos) << name;
      for (const auto& p : f.params) {
        EXPECT_NE(entry.find(ole::ToUtf8(p.name) + " As "), std::string::npos) << name;
      }
      for (const auto& e : f.errors) {
        // Searched within the member's own entry, so an error listed only under another member
        // does not count.
        EXPECT_NE(entry.find("  - " + std::to_string(e.number) + " "), std::string::npos)
            << name << " " << e.number;
      }
    }
  }
  for (const auto& e : Library().enumerations) {
    EXPECT_NE(text.find("### " + ole::ToUtf8(e.name) + "\n"), std::string::npos);
    for (const auto& m : e.members) {
      EXPECT_NE(text.find("| `" + ole::ToUtf8(m.name) + "` | " + std::to_string(m.value) + " |"),
                std::string::npos);
    }
  }
  EXPECT_NE(text.find("checked entry without an icon shows a framed box and no tick"),
            std::string::npos);
}

}  // namespace
}  // namespace qelvra::test
