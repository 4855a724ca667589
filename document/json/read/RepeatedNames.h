#pragma once
// Finds a repeated name among the members of an object being read, for the
// reader's tree builder. Most objects repeat no name, so the first test is
// a filter: 256 bits, one set for each name seen, chosen by a cheap mix of
// the name's length and its first and last bytes. A name whose bit
// is not set yet is new, without reading any other name. A name whose bit
// is set is compared with the members, while those scans stay within a
// budget linear in the object's size; past it (many names alike at both
// ends: a text made to defeat the filter) the object's names go into the
// storage's own name index (MemberIndex.h, keyed per process so that a text
// cannot carry names chosen offline to collide), and every later name is
// found through it. Reading an object of n members stays linear in n.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/json/storage/MemberIndex.h"
#include "platform/TextEnds.h"

namespace quorvel {

class RepeatedNames {
 public:
  // The position of `name` in `members`, or -1 when it is new (the caller
  // then appends it, at members.size()).
  template <class Members>
  std::int64_t Find(const Members& members, std::string_view name) {
    const std::size_t size = members.size();
    const auto nameAt = [&members](std::uint32_t pos) { return std::string_view(members[pos].first); };
    if (!indexed) {
      const unsigned bit = FilterBit(name);
      std::uint64_t& word = filter[bit / 64];
      const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
      if ((word & mask) == 0) {
        word |= mask;
        return -1;
      }
      if (scanned + size <= ScanBudget + ScanBudgetPerMember * size) {
        scanned += size;
        for (std::size_t i = 0; i < size; ++i) {
          if (nameAt(static_cast<std::uint32_t>(i)) == name) return static_cast<std::int64_t>(i);
        }
        return -1;
      }
      for (std::size_t i = 0; i < size; ++i) index.Add(static_cast<std::uint32_t>(i), nameAt);
      indexed = true;
    }
    // The new name is recorded at the place the caller appends it to.
    const std::uint32_t earlier =
        index.Add(static_cast<std::uint32_t>(size), name, MemberIndex::HashOf(name), nameAt);
    return earlier == MemberIndex::None ? -1 : static_cast<std::int64_t>(earlier);
  }

  // The names compared in scans before the index takes over: this many,
  // and this many more for each member the object has so far.
  static constexpr std::size_t ScanBudget = 64;
  static constexpr std::size_t ScanBudgetPerMember = 4;

 private:
  // The filter's bit for `name`: its length and its two ends (TextEnds.h),
  // mixed by one multiplication.
  static unsigned FilterBit(std::string_view name) {
    const TextEnds ends = EndsOf(name.data(), name.size());
    const std::uint64_t mixed = (ends.head ^ (ends.tail << 1 | ends.tail >> 63) ^ name.size()) * 0x9E3779B97F4A7C15u;
    return static_cast<unsigned>(mixed >> 56);
  }


  std::uint64_t filter[4] = {};
  std::size_t scanned = 0;  // names compared in scans so far
  MemberIndex index;
  bool indexed = false;
};

}  // namespace quorvel
