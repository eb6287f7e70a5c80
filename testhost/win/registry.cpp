// The registry on Windows, for tests: the library's HKEY_CLASSES_ROOT is a key of the current
// user's own for this process (the backend's adapter sends the library's calls there), so a
// test registers without rights over the machine's classes, and every reset throws away what
// the last test registered. The key's whole tree is what the test registered, written out in
// the stand-in's form and order.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "backends/win/backend_state.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_registry.h"
#include "qelvra10/platform/win_window.h"
#include "testhost/desktop/registry.h"
#include "testhost/win/registry_reset.h"

namespace testhost {
namespace {

namespace wb = qelvra::winbackend;

// Names are ordered as the stand-in orders them: compared with a..z folded to upper case.
std::u16string Fold(std::u16string s) {
  for (auto& c : s) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return s;
}

template <typename T, typename Name>
void SortByFoldedName(std::vector<T>& items, Name name) {
  std::sort(items.begin(), items.end(),
            [&](const T& a, const T& b) { return Fold(name(a)) < Fold(name(b)); });
}

void Dump(HKEY key, const std::string& prefix, std::vector<std::string>& out) {
  wb::RegistryListing listing;
  if (wb::ListRegistryKey(key, &listing) != ERROR_SUCCESS) {
    out.push_back(prefix + " <cannot be listed>");
    return;
  }
  SortByFoldedName(listing.values, [](const auto& v) { return v.first; });
  for (const auto& [name, data] : listing.values) {
    out.push_back(prefix + " " + (name.empty() ? std::string("@") : ole::ToUtf8(name)) + " = " +
                  ole::ToUtf8(data));
  }
  SortByFoldedName(listing.subKeys, [](const std::u16string& s) { return s; });
  for (const std::u16string& name : listing.subKeys) {
    const std::string path = prefix + "\\" + ole::ToUtf8(name);
    out.push_back(path);
    HKEY sub = 0;
    if (RegOpenKeyEx(key, name, &sub) != ERROR_SUCCESS) {
      out.push_back(path + " <cannot be opened>");
      continue;
    }
    Dump(sub, path, out);
    RegCloseKey(sub);
  }
}

}  // namespace

void ResetRegistry() {
  const std::string pid = std::to_string(GetCurrentProcessId());
  wb::UseClassesRoot(u"Software\\Qelvra10 test classes " + std::u16string(pid.begin(), pid.end()));
  for (const char16_t* name : {u"CLSID", u"Interface", u"TypeLib"}) {
    HKEY key = 0;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, name, &key) == ERROR_SUCCESS) RegCloseKey(key);
  }
}

std::vector<std::string> RegistryContents() {
  std::vector<std::string> out;
  Dump(HKEY_CLASSES_ROOT, "HKCR", out);
  return out;
}

}  // namespace testhost
