// The block pool under the document's values, and the member storage of its
// objects: blocks never overlap, go back when freed, and survive two
// threads; members survive growth, erasure and a copy of one of their own.
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/BlockPool.h"
#include "document/json/Json.h"
#include "document/json/MemberStorage.h"
#include "document/json/ValueAllocator.h"

using namespace quorvel;

namespace {

struct Held {
  unsigned char* block;
  std::size_t bytes;
  unsigned char mark;
};

void Fill(const Held& held) { std::memset(held.block, held.mark, held.bytes); }

bool Intact(const Held& held) {
  for (std::size_t i = 0; i < held.bytes; ++i) {
    if (held.block[i] != held.mark) return false;
  }
  return true;
}

// Allocates `count` blocks of sizes drawn by `random`, frees about half of
// them in between, and checks that no block overwrote another.
void Churn(std::mt19937& random, std::size_t count) {
  std::vector<Held> held;
  std::uniform_int_distribution<std::size_t> size(1, BlockPool::Largest + 64);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t bytes = size(random);
    Held block{static_cast<unsigned char*>(BlockPool::Allocate(bytes)), bytes, static_cast<unsigned char>(i)};
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.block) % BlockPool::Granule, 0u);
    Fill(block);
    held.push_back(block);
    if (random() % 2 == 0) {
      const std::size_t victim = random() % held.size();
      ASSERT_TRUE(Intact(held[victim]));
      BlockPool::Free(held[victim].block, held[victim].bytes);
      held[victim] = held.back();
      held.pop_back();
    }
  }
  for (const Held& block : held) {
    ASSERT_TRUE(Intact(block));
    BlockPool::Free(block.block, block.bytes);
  }
}

TEST(BlockPool, BlocksOfEverySizeStayApart) {
  std::mt19937 random(7);
  Churn(random, 200000);
}

TEST(BlockPool, TwoThreadsShareIt) {
  std::thread other([] {
    std::mt19937 random(11);
    Churn(random, 100000);
  });
  std::mt19937 random(13);
  Churn(random, 100000);
  other.join();
}

constexpr std::size_t SlabBytes = std::size_t{64} << 10;
constexpr std::size_t SpareSlabs = 64;

// Emptied slabs are kept as spares up to a bound, the rest go back, and
// blocks of any size reuse the spares before new pages are touched.
TEST(BlockPool, EmptiedSlabsAreKeptAsSparesUpToABoundAndReused) {
  const std::size_t before = BlockPool::ResidentBytes();
  const auto fill = [](std::size_t bytes, std::size_t slabs) {
    std::vector<void*> held(slabs * SlabBytes / bytes);
    for (void*& block : held) block = BlockPool::Allocate(bytes);
    return held;
  };
  const auto release = [](const std::vector<void*>& held, std::size_t bytes) {
    for (void* block : held) BlockPool::Free(block, bytes);
  };
  std::vector<void*> held = fill(48, 2 * SpareSlabs);
  EXPECT_GE(BlockPool::ResidentBytes(), before + held.size() * 48);
  release(held, 48);
  EXPECT_LE(BlockPool::ResidentBytes(), before + SlabBytes);
  EXPECT_EQ(BlockPool::SpareBytes(), SpareSlabs * SlabBytes);

  held = fill(96, SpareSlabs / 2);
  EXPECT_LE(BlockPool::SpareBytes(), (SpareSlabs / 2 + 1) * SlabBytes);
  release(held, 96);
  EXPECT_LE(BlockPool::SpareBytes(), SpareSlabs * SlabBytes);
}

TEST(BlockPool, DocumentsGiveTheirBlocksBack) {
  const std::size_t before = BlockPool::ResidentBytes();
  {
    Json document = Json::array();
    for (int i = 0; i < 100000; ++i) document.push_back({{"name", "Sir Galahad"}, {"level", i}, {"tags", {"a", "b"}}});
    EXPECT_GT(BlockPool::ResidentBytes(), before + (std::size_t{16} << 20));
  }
  // At most one slab kept per class; the rest are spares or unmapped.
  EXPECT_LE(BlockPool::ResidentBytes(), before + BlockPool::Largest / BlockPool::Granule * SlabBytes);
  EXPECT_LE(BlockPool::SpareBytes(), SpareSlabs * SlabBytes);
}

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
