// The desktop's global atom table, which names window properties: a string atom is a number
// from 0xC000 to 0xFFFF, so the table holds 16,384 names at most. Names compare without regard
// to case (the first spelling is kept) and every atom is reference counted: each window
// property holds one reference to its name, taken when the property is added and dropped when
// it is removed or its window goes; the atom goes with its last reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sim {

using Atom = std::uint16_t;

class AtomTable {
 public:
  static constexpr Atom kFirst = 0xC000;
  static constexpr std::size_t kCapacity = 0x10000 - kFirst;  // 16,384

  static AtomTable& Instance();

  // One more reference to the name's atom, made when the name is new; 0 when the table is
  // full or the name is empty or longer than 255 characters.
  Atom Add(std::u16string_view name);
  // The name's atom, 0 for a name the table does not hold.
  Atom Find(std::u16string_view name) const;
  // Drops one reference; an atom the table does not hold is ignored.
  void Release(Atom atom) noexcept;
  // The name of an atom in use, empty for any other number.
  std::u16string Name(Atom atom) const;
  // How many atoms are in use.
  std::size_t InUse() const noexcept { return byName_.size(); }
  // An empty table (the desktop's reset).
  void Clear() noexcept;

 private:
  AtomTable() = default;
  static std::u16string Folded(std::u16string_view name);

  struct Entry {
    std::u16string name;    // as first spelled; empty for a free number
    std::u16string folded;  // in upper case, the key of byName_
    std::size_t refs = 0;
  };
  std::vector<Entry> entries_;                       // by atom - kFirst
  std::vector<Atom> free_;                           // numbers given back, reused first
  std::unordered_map<std::u16string, Atom> byName_;  // by the name in upper case
};

}  // namespace sim
