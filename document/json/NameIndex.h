#pragma once
// Open-addressing index of an object's member positions, keyed by name, for
// the parser's objects under construction. Positions survive the member
// vector's reallocation; names are compared against the members themselves.
// The hash is keyed per process (KeyedHash.h): the names come from untrusted
// texts, and with an unkeyed hash a text can carry names chosen offline to
// share their low bits, which turns every probe into a walk along one run.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/json/KeyedHash.h"

namespace quorvel {

class NameIndex {
 public:
  // The position of `name` in `members`, or -1 after recording `next` as its
  // position when it is new.
  template <class Members>
  std::int64_t FindOrAdd(const Members& members, std::string_view name, std::uint32_t next) {
    if ((count + 1) * 4 > slots.size() * 3) Grow(members);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(name) & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = slots[i];
      if (slot == Empty) {
        slots[i] = next;
        ++count;
        return -1;
      }
      if (std::string_view(members[slot].first) == name) return slot;
    }
  }

 private:
  static constexpr std::uint32_t Empty = UINT32_MAX;
  static std::size_t Home(std::string_view name) { return static_cast<std::size_t>(KeyedHash(name)); }

  template <class Members>
  void Grow(const Members& members) {
    std::vector<std::uint32_t> old = std::move(slots);
    slots.assign(old.empty() ? 16 : old.size() * 2, Empty);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t pos : old) {
      if (pos == Empty) continue;
      std::size_t i = Home(members[pos].first) & mask;
      while (slots[i] != Empty) i = (i + 1) & mask;
      slots[i] = pos;
    }
  }

  std::vector<std::uint32_t> slots;
  std::size_t count = 0;
};

// Finds a repeated name among the members of an object being read: by a
// scan while the object has few members (as the member storage does), then
// through a NameIndex built once it has IndexFrom, so reading an object of
// n members stays linear in n.
class RepeatedNames {
 public:
  static constexpr std::size_t IndexFrom = 16;

  // The position of `name` in `members`, or -1 when it is new (the caller
  // then appends it, at members.size()).
  template <class Members>
  std::int64_t Find(const Members& members, std::string_view name) {
    const std::size_t size = members.size();
    if (!indexed && size < IndexFrom) {
      for (std::size_t i = 0; i < size; ++i) {
        if (std::string_view(members[i].first) == name) return static_cast<std::int64_t>(i);
      }
      return -1;
    }
    if (!indexed) {
      for (std::size_t i = 0; i < size; ++i) index.FindOrAdd(members, members[i].first, static_cast<std::uint32_t>(i));
      indexed = true;
    }
    return index.FindOrAdd(members, name, static_cast<std::uint32_t>(size));
  }

 private:
  NameIndex index;
  bool indexed = false;
};

}  // namespace quorvel
