/*
 * Keeps reference-counted names in two structures that change together: a map from the upper-case
 * name to its number, and a vector, indexed by number, of spellings and counts. Adding a held name
 * raises its count; the release that ends the count unmaps the name and frees the number for
 * reuse. The functions at the end reach this one shared table for the test host.
 */
#include "backends/sim/core/atoms.h"

#include "backends/sim/core/handles.h"
#include "backends/sim/core/window.h"

namespace sim {
namespace {

constexpr std::size_t kMaxNameLength = 255;

// The windows go first at a reset, giving their properties' references back; what the test
// host added itself goes with the table.
const bool kResetRegistered = [] {
  HandleTable::Instance().OnReset([] { AtomTable::Instance().Clear(); });
  return true;
}();

}  // namespace

AtomTable& AtomTable::Instance() {
  // Never destroyed: the windows that still hold references at exit go later.
  static AtomTable* const table = new AtomTable();
  return *table;
}

std::u16string AtomTable::Folded(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = PropertyList::Upper(c);
  return folded;
}

Atom AtomTable::Add(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return 0;
  std::u16string folded = Folded(name);
  if (const auto it = byName_.find(folded); it != byName_.end()) {
    ++entries_[it->second - kFirst].refs;
    return it->second;
  }
  Atom atom = 0;
  if (!free_.empty()) {
    atom = free_.back();
  } else if (entries_.size() < kCapacity) {
    entries_.emplace_back();
    // The first entry gets 0xC000 + 1 - 1 = 0xC000, the 16,384th 0xFFFF, so the cast never
    // truncates.
    atom = static_cast<Atom>(kFirst + entries_.size() - 1);
  } else {
    return 0;
  }
  byName_.emplace(folded, atom);
  // A reused number leaves the free list only once the map holds its name, so an emplace that
  // throws does not lose it.
  if (!free_.empty() && free_.back() == atom) free_.pop_back();
  entries_[atom - kFirst] = Entry{std::u16string(name), std::move(folded), 1};
  return atom;
}

Atom AtomTable::Find(std::u16string_view name) const {
  if (name.empty() || name.size() > kMaxNameLength) return 0;
  const auto it = byName_.find(Folded(name));
  return it != byName_.end() ? it->second : 0;
}

void AtomTable::Release(Atom atom) noexcept {
  if (atom < kFirst || static_cast<std::size_t>(atom - kFirst) >= entries_.size()) return;
  Entry& entry = entries_[atom - kFirst];
  // Zero is tested first because decrementing a free entry's unsigned count would wrap around.
  if (entry.refs == 0 || --entry.refs > 0) return;
  // The map is keyed by this string, so erase before clearing it.
  byName_.erase(entry.folded);
  entry.name.clear();
  entry.folded.clear();
  free_.push_back(atom);
}

std::u16string AtomTable::Name(Atom atom) const {
  if (atom < kFirst || static_cast<std::size_t>(atom - kFirst) >= entries_.size()) return {};
  return entries_[atom - kFirst].name;
}

void AtomTable::Clear() noexcept {
  entries_.clear();
  free_.clear();
  byName_.clear();
}

}  // namespace sim

namespace qelvra::simbackend {

std::vector<std::u16string> WindowPropertyNames(HWND hWnd) {
  const sim::Window* window = sim::FindWindowRecord(hWnd);
  return window != nullptr ? window->properties.Names() : std::vector<std::u16string>{};
}

bool GlobalAtomExists(std::u16string_view name) {
  return sim::AtomTable::Instance().Find(name) != 0;
}

int GlobalAtomsInUse() {
  return static_cast<int>(sim::AtomTable::Instance().InUse());
}

unsigned AddGlobalAtom(std::u16string_view name) {
  return sim::AtomTable::Instance().Add(name);
}

void DeleteGlobalAtom(unsigned atom) {
  // Without the range test the cast would turn 0x1C000 into 0xC000 and drop another name's
  // reference.
  if (atom <= 0xFFFF) sim::AtomTable::Instance().Release(static_cast<sim::Atom>(atom));
}

}  // namespace qelvra::simbackend
