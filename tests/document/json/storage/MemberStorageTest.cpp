// The member storage of the document's objects: members survive growth,
// erasure, a copy of one of their own taken as the storage grows, copies
// and moves; a size past its 32-bit counts is refused.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Json.h"
#include "document/json/storage/MemberStorage.h"
#include "document/json/storage/ValueAllocator.h"

using namespace quorvel;

namespace {

using Member = std::pair<std::string, Json>;
using Members = MemberStorage<Member, ValueAllocator<Member>>;

std::vector<std::string> Names(const Members& members) {
  std::vector<std::string> names;
  for (const Member& member : members) names.push_back(member.first);
  return names;
}

TEST(MemberStorage, KeepsMembersThroughGrowthAndErasure) {
  Members members;
  for (int i = 0; i < 5; ++i) members.emplace_back("a name too long to be stored inline " + std::to_string(i), i);
  EXPECT_EQ(members.size(), 5u);
  EXPECT_GE(members.capacity(), 5u);
  // A copy of a member of its own, taken as the storage grows.
  while (members.size() < members.capacity()) members.emplace_back("pad", 0);
  members.emplace_back(members[0]);
  EXPECT_EQ(members.back().first, "a name too long to be stored inline 0");
  EXPECT_EQ(members.back().second, 0);

  members.erase(members.begin() + 1, members.begin() + 3);
  EXPECT_EQ(members[1].first, "a name too long to be stored inline 3");
  members.erase(members.begin());
  members.pop_back();
  members.shrink_to_fit();
  EXPECT_EQ(members.capacity(), members.size());
  EXPECT_EQ(Names(members).front(), "a name too long to be stored inline 3");

  Members copied(members.begin(), members.end());
  EXPECT_EQ(Names(copied), Names(members));
  Members moved(std::move(copied));
  EXPECT_TRUE(copied.empty());
  EXPECT_EQ(Names(moved), Names(members));
  if (Members::max_size() < SIZE_MAX) {
    EXPECT_THROW(members.reserve(Members::max_size() + std::size_t{1}), std::length_error);
  }
}

}  // namespace
