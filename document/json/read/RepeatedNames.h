#pragma once
// Finds a repeated name among the members of an object being read, for the
// parsers' tree builders: by a scan while the object has few members (as
// the member storage does), then through the storage's own name index
// (MemberIndex.h, keyed per process so that a text cannot carry names
// chosen offline to collide), built once the object has IndexFrom members,
// so reading an object of n members stays linear in n.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/json/storage/MemberIndex.h"

namespace quorvel {

class RepeatedNames {
 public:
  // The position of `name` in `members`, or -1 when it is new (the caller
  // then appends it, at members.size()).
  template <class Members>
  std::int64_t Find(const Members& members, std::string_view name) {
    const std::size_t size = members.size();
    if (!indexed && size < MemberIndex::IndexFrom) {
      for (std::size_t i = 0; i < size; ++i) {
        if (std::string_view(members[i].first) == name) return static_cast<std::int64_t>(i);
      }
      return -1;
    }
    const auto nameAt = [&members](std::uint32_t pos) { return std::string_view(members[pos].first); };
    if (!indexed) {
      for (std::size_t i = 0; i < size; ++i) index.Add(static_cast<std::uint32_t>(i), nameAt);
      indexed = true;
    }
    // The new name is recorded at the place the caller appends it to.
    const std::uint32_t earlier =
        index.Add(static_cast<std::uint32_t>(size), name, MemberIndex::HashOf(name), nameAt);
    return earlier == MemberIndex::None ? -1 : static_cast<std::int64_t>(earlier);
  }

 private:
  MemberIndex index;
  bool indexed = false;
};

}  // namespace quorvel
