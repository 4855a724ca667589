#pragma once
// The name index of a large object: an open-addressing table of member
// positions, probed linearly from the name's hash (KeyedHash.h). A slot
// holds a position and 32 bits of its name's hash, 8 bytes. Names are read
// from the members themselves through the `nameAt` callable the lookups
// take, so the table follows the member storage however that reallocates;
// the stored hash bits keep them from reading a member whose hash differs.
// A probe therefore reads slots, which lie side by side, and touches a
// member only where the hash bits match (in practice the one it looks for).
// The table grows, and closes the gap a removal leaves, from the stored
// hash bits alone without reading any name.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/json/storage/KeyedHash.h"

namespace quorvel {

class MemberIndex {
 public:
  static constexpr std::uint32_t None = UINT32_MAX;

  // Below this many members a scan is as fast as a hash: objects, and the
  // parsers' objects under construction, are indexed from this size on.
  static constexpr std::size_t IndexFrom = 16;

  // The 32 hash bits a slot keeps (and the home slot's bits among them).
  static std::uint32_t HashOf(std::string_view name) { return static_cast<std::uint32_t>(KeyedHash(name)); }

  // Up to 7 of 8 slots are used: a probe reads 8 slots to a cache line and
  // skips on the hash bits, so a fuller table costs little time and keeps
  // the index at 8/7 to 16/7 slots a member.
  static constexpr std::size_t FillEighths = 7;

  // The position recorded for `name` (whose HashOf is `hash`), or None.
  template <class NameAt>
  std::uint32_t Find(std::string_view name, std::uint32_t hash, const NameAt& nameAt) const {
    if (slots.empty()) return None;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots[i];
      if (slot.pos == None) return None;
      if (slot.hash == hash && nameAt(slot.pos) == name) return slot.pos;
    }
  }

  // Records `pos` under its name unless the name is recorded already: the
  // earlier position then stays and is returned; None when `pos` was added.
  template <class NameAt>
  std::uint32_t Add(std::uint32_t pos, const NameAt& nameAt) {
    const std::string_view name = nameAt(pos);
    return Add(pos, name, HashOf(name), nameAt);
  }

  // The same for a member whose name and hash the caller has at hand.
  template <class NameAt>
  std::uint32_t Add(std::uint32_t pos, std::string_view name, std::uint32_t hash, const NameAt& nameAt) {
    if ((count + 1) * 8 > slots.size() * FillEighths) Grow();
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots[i];
      if (slot.pos == None) {
        slot = {pos, hash};
        ++count;
        return None;
      }
      if (slot.hash == hash && nameAt(slot.pos) == name) return slot.pos;
    }
  }

  // Forgets `pos`, whose name hashes to `hash`. The entries after it in the
  // same run move back, so no probe ever crosses a deleted slot.
  void Remove(std::uint32_t pos, std::uint32_t hash) {
    std::size_t hole = SlotOf(hash, pos);
    if (hole == slots.size()) return;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t j = (hole + 1) & mask; slots[j].pos != None; j = (j + 1) & mask) {
      const std::size_t home = slots[j].hash & mask;
      if (((j - home) & mask) >= ((j - hole) & mask)) {
        slots[hole] = slots[j];
        hole = j;
      }
    }
    slots[hole].pos = None;
    --count;
  }

  // The member whose name hashes to `hash` moved from `from` to `to`.
  void Repoint(std::uint32_t hash, std::uint32_t from, std::uint32_t to) {
    const std::size_t slot = SlotOf(hash, from);
    if (slot != slots.size()) slots[slot].pos = to;
  }

  // Every recorded position in [first, last) moves by `delta`.
  void ShiftAll(std::uint32_t first, std::uint32_t last, std::int64_t delta) {
    for (Slot& slot : slots) {
      if (slot.pos != None && slot.pos >= first && slot.pos < last) {
        slot.pos = static_cast<std::uint32_t>(slot.pos + delta);
      }
    }
  }

  void Clear() {
    slots.clear();
    count = 0;
  }

  std::size_t Slots() const { return slots.size(); }
  std::size_t HeapBytes() const { return slots.capacity() * sizeof(Slot); }

 private:
  struct Slot {
    std::uint32_t pos;
    std::uint32_t hash;
  };
  static constexpr Slot Empty{None, 0};

  std::size_t SlotOf(std::uint32_t hash, std::uint32_t pos) const {
    if (slots.empty()) return 0;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      if (slots[i].pos == pos) return i;
      if (slots[i].pos == None) return slots.size();
    }
  }

  void Grow() {
    std::vector<Slot> grown(slots.empty() ? 32 : slots.size() * 2, Empty);
    const std::size_t mask = grown.size() - 1;
    for (const Slot& slot : slots) {
      if (slot.pos == None) continue;
      std::size_t i = slot.hash & mask;
      while (grown[i].pos != None) i = (i + 1) & mask;
      grown[i] = slot;
    }
    slots = std::move(grown);
  }

  std::vector<Slot> slots;
  std::size_t count = 0;
};

}  // namespace quorvel
