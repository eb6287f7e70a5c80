// The registry: a tree of keys with string values. An open key's handle holds the key's path,
// not the key, so a handle left open on a key that was deleted meanwhile answers
// ERROR_KEY_DELETED instead of reaching freed memory.
#include "backends/sim/backend_state.h"

#include <map>
#include <memory>
#include <vector>

#include "backends/sim/core/handles.h"
#include "qelvra10/platform/variant.h"
#include "qelvra10/platform/win_registry.h"

namespace sim {
namespace {

// Registry names compare without regard to case; the stored names keep theirs.
std::u16string Fold(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

struct Key {
  std::u16string name;
  std::map<std::u16string, std::pair<std::u16string, std::u16string>>
      values;                                              // folded -> name, data
  std::map<std::u16string, std::unique_ptr<Key>> subkeys;  // folded -> key
};

struct OpenKey {
  std::vector<std::u16string> path;  // folded names below HKEY_CLASSES_ROOT
};

// A fresh registry holds the keys every installation has, under which servers register.
Key FreshRoot() {
  Key root{u"HKCR", {}, {}};
  for (const char16_t* name : {u"CLSID", u"Interface", u"TypeLib"}) {
    root.subkeys.emplace(Fold(name), std::make_unique<Key>(Key{name, {}, {}}));
  }
  return root;
}

Key& Root() {
  static Key root = FreshRoot();
  return root;
}

[[maybe_unused]] const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { Root() = FreshRoot(); });
  return true;
}();

std::vector<std::u16string> SplitPath(std::u16string_view subKey) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  while (start <= subKey.size()) {
    const std::size_t end = subKey.find(u'\\', start);
    const std::u16string_view part = subKey.substr(
        start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    if (!part.empty()) parts.emplace_back(part);
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// The path of an open key (or of the root); false for a handle that is no open key.
bool PathOf(HKEY hKey, std::vector<std::u16string>& path) {
  if (hKey == HKEY_CLASSES_ROOT) {
    path.clear();
    return true;
  }
  const OpenKey* open = HandleTable::Instance().Get<OpenKey>(hKey, Kind::RegistryKey);
  if (open == nullptr) return false;
  path = open->path;
  return true;
}

Key* Walk(const std::vector<std::u16string>& path) {
  Key* key = &Root();
  for (const auto& part : path) {
    const auto it = key->subkeys.find(part);
    if (it == key->subkeys.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

LSTATUS Open(HKEY hKey, std::u16string_view subKey, HKEY* phkResult, bool create) {
  if (phkResult == nullptr) return ERROR_INVALID_HANDLE;
  *phkResult = 0;
  std::vector<std::u16string> path;
  if (!PathOf(hKey, path)) return ERROR_INVALID_HANDLE;
  Key* key = Walk(path);
  if (key == nullptr) return ERROR_KEY_DELETED;
  for (const auto& part : SplitPath(subKey)) {
    const std::u16string folded = Fold(part);
    auto it = key->subkeys.find(folded);
    if (it == key->subkeys.end()) {
      if (!create) return ERROR_FILE_NOT_FOUND;
      it = key->subkeys.emplace(folded, std::make_unique<Key>(Key{part, {}, {}})).first;
    }
    key = it->second.get();
    path.push_back(folded);
  }
  *phkResult =
      HandleTable::Instance().Add(Kind::RegistryKey, MakeObject<OpenKey>(OpenKey{std::move(path)}));
  return ERROR_SUCCESS;
}

LSTATUS KeyOf(HKEY hKey, Key*& key) {
  std::vector<std::u16string> path;
  if (!PathOf(hKey, path)) return ERROR_INVALID_HANDLE;
  key = Walk(path);
  return key != nullptr ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

void Dump(const Key& key, const std::string& prefix, std::vector<std::string>& out) {
  for (const auto& [folded, value] : key.values) {
    const std::string name = value.first.empty() ? "@" : ole::ToUtf8(value.first);
    out.push_back(prefix + " " + name + " = " + ole::ToUtf8(value.second));
  }
  for (const auto& [folded, sub] : key.subkeys) {
    const std::string path = prefix + "\\" + ole::ToUtf8(sub->name);
    out.push_back(path);
    Dump(*sub, path, out);
  }
}

}  // namespace
}  // namespace sim

std::vector<std::string> qelvra::simbackend::RegistryContents() {
  std::vector<std::string> out;
  sim::Dump(sim::Root(), "HKCR", out);
  return out;
}

using sim::HandleTable;
using sim::Kind;

LSTATUS RegCreateKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult) {
  return sim::Open(hKey, subKey, phkResult, true);
}

LSTATUS RegOpenKeyEx(HKEY hKey, std::u16string_view subKey, HKEY* phkResult) {
  return sim::Open(hKey, subKey, phkResult, false);
}

LSTATUS RegSetValueEx(HKEY hKey, std::u16string_view valueName, std::u16string_view data) {
  sim::Key* key = nullptr;
  if (const LSTATUS status = sim::KeyOf(hKey, key); status != ERROR_SUCCESS) return status;
  key->values[sim::Fold(valueName)] = {std::u16string(valueName), std::u16string(data)};
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY hKey, std::u16string_view valueName, std::u16string* data) {
  sim::Key* key = nullptr;
  if (const LSTATUS status = sim::KeyOf(hKey, key); status != ERROR_SUCCESS) return status;
  const auto it = key->values.find(sim::Fold(valueName));
  if (it == key->values.end()) return ERROR_FILE_NOT_FOUND;
  if (data != nullptr) *data = it->second.second;
  return ERROR_SUCCESS;
}

namespace sim {
namespace {

// The key that holds the last level of subKey below hKey, and that level's folded name; an
// empty name when subKey names no level.
LSTATUS ParentOf(HKEY hKey, std::u16string_view subKey, Key*& parent, std::u16string& last) {
  if (const LSTATUS status = KeyOf(hKey, parent); status != ERROR_SUCCESS) return status;
  const std::vector<std::u16string> parts = SplitPath(subKey);
  last.clear();
  if (parts.empty()) return ERROR_SUCCESS;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const auto it = parent->subkeys.find(Fold(parts[i]));
    if (it == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
    parent = it->second.get();
  }
  last = Fold(parts.back());
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace sim

LSTATUS RegDeleteTree(HKEY hKey, std::u16string_view subKey) {
  sim::Key* parent = nullptr;
  std::u16string last;
  if (const LSTATUS status = sim::ParentOf(hKey, subKey, parent, last); status != ERROR_SUCCESS) {
    return status;
  }
  if (last.empty()) {
    // Empties the key itself, as RegDeleteTree does when no subkey is named.
    parent->values.clear();
    parent->subkeys.clear();
    return ERROR_SUCCESS;
  }
  return parent->subkeys.erase(last) == 1 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS RegDeleteKey(HKEY hKey, std::u16string_view subKey) {
  sim::Key* parent = nullptr;
  std::u16string last;
  if (const LSTATUS status = sim::ParentOf(hKey, subKey, parent, last); status != ERROR_SUCCESS) {
    return status;
  }
  // The key a handle names cannot delete itself this way.
  if (last.empty()) return ERROR_ACCESS_DENIED;
  const auto it = parent->subkeys.find(last);
  if (it == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
  if (!it->second->subkeys.empty()) return ERROR_ACCESS_DENIED;
  parent->subkeys.erase(it);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) {
  if (!HandleTable::Instance().Contains(hKey, Kind::RegistryKey)) {
    return ERROR_INVALID_HANDLE;
  }
  HandleTable::Instance().Remove(hKey);
  return ERROR_SUCCESS;
}
