#pragma once
// The name index of a large object: an open-addressing table of member
// positions, probed linearly from the name's hash (KeyedHash.h). It holds
// positions only, 4 bytes a slot; names are read from the members
// themselves through the `nameAt` callable each method takes, so the table
// follows the member storage however that reallocates.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/json/KeyedHash.h"

namespace quorvel {

class MemberIndex {
 public:
  static constexpr std::uint32_t None = UINT32_MAX;

  // The position recorded for `name`, or None.
  template <class NameAt>
  std::uint32_t Find(std::string_view name, const NameAt& nameAt) const {
    if (slots.empty()) return None;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(name) & mask;; i = (i + 1) & mask) {
      const std::uint32_t pos = slots[i];
      if (pos == None || nameAt(pos) == name) return pos;
    }
  }

  // Records `pos` under its name unless the name is recorded already: the
  // earlier position then stays and is returned; None when `pos` was added.
  template <class NameAt>
  std::uint32_t Add(std::uint32_t pos, const NameAt& nameAt) {
    if ((count + 1) * 4 > slots.size() * 3) Grow(nameAt);
    const std::string_view name = nameAt(pos);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(name) & mask;; i = (i + 1) & mask) {
      const std::uint32_t held = slots[i];
      if (held == None) {
        slots[i] = pos;
        ++count;
        return None;
      }
      if (nameAt(held) == name) return held;
    }
  }

  // Forgets `pos`, whose member still holds its name. The entries after it
  // in the same run move back, so no probe ever crosses a deleted slot.
  template <class NameAt>
  void Remove(std::uint32_t pos, const NameAt& nameAt) {
    std::size_t hole = SlotOf(nameAt(pos), pos);
    if (hole == slots.size()) return;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t j = (hole + 1) & mask; slots[j] != None; j = (j + 1) & mask) {
      const std::size_t home = Home(nameAt(slots[j])) & mask;
      if (((j - home) & mask) >= ((j - hole) & mask)) {
        slots[hole] = slots[j];
        hole = j;
      }
    }
    slots[hole] = None;
    --count;
  }

  // The member named `name` moved from `from` to `to`.
  void Repoint(std::string_view name, std::uint32_t from, std::uint32_t to) {
    const std::size_t slot = SlotOf(name, from);
    if (slot != slots.size()) slots[slot] = to;
  }

  // Every recorded position in [first, last) moves by `delta`.
  void ShiftAll(std::uint32_t first, std::uint32_t last, std::int64_t delta) {
    for (std::uint32_t& pos : slots) {
      if (pos != None && pos >= first && pos < last) pos = static_cast<std::uint32_t>(pos + delta);
    }
  }

  void Clear() {
    slots.clear();
    count = 0;
  }

  std::size_t Slots() const { return slots.size(); }
  std::size_t HeapBytes() const { return slots.capacity() * sizeof(std::uint32_t); }

 private:
  static std::size_t Home(std::string_view name) { return static_cast<std::size_t>(KeyedHash(name)); }

  std::size_t SlotOf(std::string_view name, std::uint32_t pos) const {
    if (slots.empty()) return 0;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(name) & mask;; i = (i + 1) & mask) {
      if (slots[i] == pos) return i;
      if (slots[i] == None) return slots.size();
    }
  }

  template <class NameAt>
  void Grow(const NameAt& nameAt) {
    std::vector<std::uint32_t> grown(slots.empty() ? 32 : slots.size() * 2, None);
    const std::size_t mask = grown.size() - 1;
    for (const std::uint32_t pos : slots) {
      if (pos == None) continue;
      std::size_t i = Home(nameAt(pos)) & mask;
      while (grown[i] != None) i = (i + 1) & mask;
      grown[i] = pos;
    }
    slots = std::move(grown);
  }

  std::vector<std::uint32_t> slots;
  std::size_t count = 0;
};

}  // namespace quorvel
