// The block pool under the document's values: blocks never overlap, go
// back when freed, survive two threads and a fork; slabs share mappings, go
// back in runs, and the pool counts them right on pages of 4, 16 and 64 KiB
// and when the system refuses a call.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "document/json/storage/BlockPool.h"
#include "document/json/Json.h"
#include "document/json/storage/OrderedObject.h"
#include "document/json/storage/ValueAllocator.h"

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
  std::uniform_int_distribution<std::size_t> size(1, block_pool::Largest + 64);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t bytes = size(random);
    Held block{static_cast<unsigned char*>(block_pool::Allocate(bytes)), bytes, static_cast<unsigned char>(i)};
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.block) % block_pool::Granule, 0u);
    Fill(block);
    held.push_back(block);
    if (random() % 2 == 0) {
      const std::size_t victim = random() % held.size();
      ASSERT_TRUE(Intact(held[victim]));
      block_pool::Free(held[victim].block, held[victim].bytes);
      held[victim] = held.back();
      held.pop_back();
    }
  }
  for (const Held& block : held) {
    ASSERT_TRUE(Intact(block));
    block_pool::Free(block.block, block.bytes);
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

// A batch holds the pool for its thread: blocks, new slabs among them, come
// and go inside it, nested batches and the pool's figures too; another
// thread's block waits until the outermost batch ends.
TEST(BlockPool, ABatchHoldsThePoolForItsThread) {
  std::atomic<bool> otherDone{false};
  std::thread other;
  std::vector<void*> held;
  {
    const block_pool::Batch batch;
    for (int i = 0; i < 10000; ++i) held.push_back(block_pool::Allocate(200));  // about 30 slabs
    other = std::thread([&] {
      block_pool::Free(block_pool::Allocate(200), 200);
      otherDone = true;
    });
    {
      const block_pool::Batch nested;
      EXPECT_GT(block_pool::ResidentBytes(), held.size() * 200);
      for (void* block : held) block_pool::Free(block, 200);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(otherDone);  // it cannot have had a block yet
  }
  other.join();
  EXPECT_TRUE(otherDone);
  std::mt19937 random(17);
  Churn(random, 1000);  // and the lock is the pool's again
}

// A child forked while another thread allocates and frees finds the pool
// unlocked and whole.
TEST(BlockPool, AChildForkedWhileAnotherThreadIsInsideUsesIt) {
  std::atomic<bool> stop{false};
  std::thread busy([&] {
    while (!stop.load(std::memory_order_relaxed)) block_pool::Free(block_pool::Allocate(16), 16);
  });
  bool whole = true;
  for (int i = 0; i < 100 && whole; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(5);  // a child that hangs on the lock dies of the alarm
      for (std::size_t bytes = 1; bytes <= block_pool::Largest; bytes += block_pool::Granule) {
        block_pool::Free(block_pool::Allocate(bytes), bytes);
      }
      _exit(0);
    }
    int status = 0;
    whole = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  stop = true;
  busy.join();
  EXPECT_TRUE(whole);
}

#ifndef NDEBUG
TEST(BlockPoolDeathTest, ABlockFreedAsAnotherSizeIsCaught) {
  void* block = block_pool::Allocate(24);
  EXPECT_DEATH(block_pool::Free(block, 40), "the class its slab serves");
  block_pool::Free(block, 24);
}
#endif

// The document's JSON type on the pool in every build, the sanitizer ones
// included (where the document's own values bypass it).
template <class T>
using Pooled = BasicValueAllocator<T, true>;
using PooledJson =
    nlohmann::basic_json<OrderedObject, std::vector, std::string, bool, std::int64_t, std::uint64_t, double, Pooled>;

TEST(BlockPool, DocumentsGiveTheirBlocksBack) {
  const std::size_t before = block_pool::ResidentBytes();
  {
    PooledJson document = PooledJson::array();
    for (int i = 0; i < 100000; ++i) document.push_back({{"name", "Sir Galahad"}, {"level", i}, {"tags", {"a", "b"}}});
    EXPECT_GT(block_pool::ResidentBytes(), before + (std::size_t{16} << 20));
  }
  // At most one slab kept per class; the rest are spares or unmapped.
  EXPECT_LE(block_pool::ResidentBytes(), before + block_pool::Largest / block_pool::Granule * block_pool::SlabBytes);
  EXPECT_LE(block_pool::SpareBytes(), (block_pool::SpareSlabs + block_pool::ReturnBatch) * block_pool::SlabBytes);
}

// An address space of the test's own, inside a range of the real one, with
// pages of a given size: mappings are placed as Linux places them (at the
// hint when that range is free, else at the top of the highest free range
// that fits), and every call is counted; calls can be refused. One at a
// time.
class FakeSystem {
 public:
  static constexpr std::size_t Bytes = std::size_t{64} << 20;

  explicit FakeSystem(std::size_t pageBytes)
      : calls{&Map, &Unmap, &Advise, pageBytes}, pages(Bytes / pageBytes, false) {
    reserved = static_cast<char*>(mmap(nullptr, Bytes + block_pool::LargestPage, PROT_READ | PROT_WRITE,
                                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
    base = reserved + (block_pool::LargestPage - reinterpret_cast<std::uintptr_t>(reserved) % block_pool::LargestPage);
    current = this;
  }
  ~FakeSystem() {
    munmap(reserved, Bytes + block_pool::LargestPage);
    current = nullptr;
  }
  FakeSystem(const FakeSystem&) = delete;
  FakeSystem& operator=(const FakeSystem&) = delete;

  // Someone else's mapping.
  void Take(char* start, std::size_t bytes) { Mark(start, bytes, true); }

  // How many ranges of mapped pages there are: the lines of /proc/self/maps.
  std::size_t Regions() const {
    std::size_t regions = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) regions += pages[i] && (i == 0 || !pages[i - 1]);
    return regions;
  }

  bool Mapped(const void* at) const {
    const auto* p = static_cast<const char*>(at);
    return p >= base && p < base + Bytes && pages[static_cast<std::size_t>(p - base) / calls.pageBytes];
  }

  block_pool::System calls;
  std::size_t maps = 0, residentMaps = 0, unmaps = 0, populates = 0, givenUp = 0;
  bool refuseMaps = false, refuseUnmaps = false, noPopulate = false;

 private:
  static void* Map(void* near, std::size_t bytes, bool resident) noexcept {
    FakeSystem& self = *current;
    ++self.maps;
    self.residentMaps += resident;
    if (self.refuseMaps) return nullptr;
    const std::size_t count = (bytes + self.calls.pageBytes - 1) / self.calls.pageBytes;
    char* at = static_cast<char*>(near);
    if (at == nullptr || !self.Free(at, count)) {
      at = nullptr;
      for (std::size_t end = self.pages.size(); end >= count && at == nullptr; --end) {
        char* const start = self.base + (end - count) * self.calls.pageBytes;
        if (self.Free(start, count)) at = start;
      }
      if (at == nullptr) return nullptr;
    }
    self.Mark(at, count * self.calls.pageBytes, true);
    return at;
  }
  static bool Unmap(void* start, std::size_t bytes) noexcept {
    FakeSystem& self = *current;
    ++self.unmaps;
    if (self.refuseUnmaps) return false;
    self.Mark(static_cast<char*>(start), bytes, false);
    madvise(start, bytes, MADV_DONTNEED);  // fresh pages read as zero, as a new mapping's do
    return true;
  }
  static int Advise(void* start, std::size_t bytes, block_pool::Advice advice) noexcept {
    FakeSystem& self = *current;
    if (advice == block_pool::Advice::GiveUpPages) {
      ++self.givenUp;
      return madvise(start, bytes, MADV_DONTNEED) == 0 ? 0 : errno;
    }
    ++self.populates;
    return self.noPopulate ? EINVAL : 0;
  }

  bool Free(char* start, std::size_t count) const {
    if (start < base || reinterpret_cast<std::uintptr_t>(start) % calls.pageBytes != 0) return false;
    const std::size_t first = static_cast<std::size_t>(start - base) / calls.pageBytes;
    if (first + count > pages.size()) return false;
    for (std::size_t i = first; i < first + count; ++i) {
      if (pages[i]) return false;
    }
    return true;
  }
  void Mark(char* start, std::size_t bytes, bool mapped) {
    const std::size_t first = static_cast<std::size_t>(start - base) / calls.pageBytes;
    for (std::size_t i = first; i < first + bytes / calls.pageBytes; ++i) pages[i] = mapped;
  }

  static inline FakeSystem* current = nullptr;
  char* reserved = nullptr;
  char* base = nullptr;
  std::vector<bool> pages;
};

constexpr std::size_t Slab = block_pool::SlabBytes;
constexpr std::size_t Spares = block_pool::SpareSlabs;
constexpr std::size_t Batch = block_pool::ReturnBatch;

std::uintptr_t SlabOf(const void* block) { return reinterpret_cast<std::uintptr_t>(block) & ~(Slab - 1); }

// Blocks of `bytes` from a class with no slab in use until `slabs` slabs
// are full; the block that began one more is freed again, and that slab
// stays as the class's one with room.
std::vector<void*> FillSlabs(block_pool::Pool& pool, std::size_t bytes, std::size_t slabs) {
  std::vector<void*> held;
  std::uintptr_t slab = 0;
  for (std::size_t seen = 0;;) {
    void* const block = block_pool::Allocate(pool, bytes);
    if (SlabOf(block) != slab && ++seen > slabs) {
      block_pool::Free(pool, block, bytes);
      return held;
    }
    slab = SlabOf(block);
    held.push_back(block);
  }
}

void Release(block_pool::Pool& pool, const std::vector<void*>& held, std::size_t bytes) {
  for (void* block : held) block_pool::Free(pool, block, bytes);
}

// A pool of its own on a fake system with pages of the parameter's size.
class PoolOnPages : public ::testing::TestWithParam<std::size_t> {
 protected:
  std::size_t Page() const { return GetParam(); }
  block_pool::Holdings Measure() { return block_pool::Measure(*pool); }

  FakeSystem system{GetParam()};
  block_pool::SeparatePool pool = block_pool::NewPool(system.calls);
};

// The pages counted resident are those the blocks reached, in whole pages
// of the system's size.
TEST_P(PoolOnPages, CountsThePagesBlocksReach) {
  std::vector<void*> held;
  for (std::size_t count = 1; count <= Slab / 48 / 2; ++count) {
    held.push_back(block_pool::Allocate(*pool, 48));
    const std::size_t resident = Measure().residentBytes;
    ASSERT_EQ(resident % Page(), 0u) << count << " blocks";
    ASSERT_GE(resident, count * 48) << count << " blocks";
    ASSERT_LT(resident, count * 48 + Page() + 64) << count << " blocks";  // the head is under 64 bytes
  }
  Release(*pool, held, 48);
}

// A class's only slab, emptied in any order, is cut afresh from its start:
// its next blocks lie one after another, as the first ones did.
TEST_P(PoolOnPages, AnEmptiedSlabIsCutAfreshInAddressOrder) {
  std::vector<void*> held;
  for (int i = 0; i < 100; ++i) held.push_back(block_pool::Allocate(*pool, 64));
  const std::vector<void*> first = held;
  std::shuffle(held.begin(), held.end(), std::mt19937(5));
  Release(*pool, held, 64);
  for (std::size_t i = 0; i < first.size(); ++i) {
    void* const block = block_pool::Allocate(*pool, 64);
    ASSERT_EQ(block, first[i]) << "block " << i;
  }
  Release(*pool, first, 64);
}

// Slab after slab, each just below the last: one mapping, one call each;
// once a class has filled BulkSlabs, its next slabs are mapped resident.
// Freed, the slabs past the spares go back a batch at a time, one call for
// each run of adjacent slabs, and blocks of any size reuse the spares.
TEST_P(PoolOnPages, SlabsShareOneMappingAndGoBackInRuns) {
  constexpr std::size_t slabs = Spares + 2 * Batch + 2;
  const std::vector<void*> held = FillSlabs(*pool, 256, slabs);
  const block_pool::Holdings filled = Measure();
  EXPECT_EQ(filled.mappedSlabs, slabs + 1);
  EXPECT_EQ(system.maps, slabs + 1);
  EXPECT_EQ(system.Regions(), 1u);
  EXPECT_EQ(system.residentMaps, slabs + 1 - block_pool::BulkSlabs);
  EXPECT_EQ(filled.residentBytes, (slabs + 1) * Slab);

  const std::size_t unmapsBefore = system.unmaps;
  Release(*pool, held, 256);
  // Every full slab retired: a batch went back each time the spares
  // reached SpareSlabs + ReturnBatch.
  const std::size_t batches = (slabs - Spares) / Batch;
  const block_pool::Holdings freed = Measure();
  EXPECT_EQ(system.unmaps - unmapsBefore, batches);
  EXPECT_EQ(freed.spareSlabs, slabs - batches * Batch);
  EXPECT_EQ(freed.mappedSlabs, slabs + 1 - batches * Batch);
  EXPECT_EQ(freed.spareBytes, freed.spareSlabs * Slab);
  EXPECT_EQ(freed.residentBytes, Slab);

  // Blocks of another size take the spares before any new mapping.
  const std::size_t mapsBefore = system.maps;
  const std::vector<void*> again = FillSlabs(*pool, 96, freed.spareSlabs - 1);
  EXPECT_EQ(system.maps, mapsBefore);
  Release(*pool, again, 96);
}

// Where the place below the last slab is taken, the next slab is still
// aligned: taken where the system put it, or cut from a larger mapping.
TEST_P(PoolOnPages, TakenPlaceBelowFallsBackToAnAlignedSlab) {
  void* const first = block_pool::Allocate(*pool, 64);
  // Below the slab, one slab and a page: the next free place is unaligned
  // where a page is smaller than a slab.
  char* const taken = reinterpret_cast<char*>(SlabOf(first)) - Slab - Page();
  system.Take(taken, Slab + Page());
  const std::size_t mapsBefore = system.maps;
  void* const block = block_pool::Allocate(*pool, 512);
  EXPECT_EQ(system.maps - mapsBefore, Page() < Slab ? 2u : 1u);
  std::memset(block, 1, 512);
  EXPECT_TRUE(system.Mapped(reinterpret_cast<void*>(SlabOf(block))));
  EXPECT_LE(SlabOf(block) + Slab, reinterpret_cast<std::uintptr_t>(taken));
  block_pool::Free(*pool, block, 512);
  block_pool::Free(*pool, first, 64);
}

// A slab the system does not take back is kept: its pages but the first
// given up, counted among the spares, and taken before any new mapping.
TEST_P(PoolOnPages, SlabsTheSystemKeepsAreKeptAndCounted) {
  constexpr std::size_t slabs = Spares + Batch + 1;
  const std::vector<void*> held = FillSlabs(*pool, 256, slabs);
  system.refuseUnmaps = true;
  Release(*pool, held, 256);
  const block_pool::Holdings freed = Measure();
  EXPECT_EQ(freed.mappedSlabs, slabs + 1);
  EXPECT_EQ(freed.spareSlabs, slabs);
  const bool pagesToGiveUp = Page() < Slab;
  EXPECT_EQ(system.givenUp, pagesToGiveUp ? Batch : 0u);
  EXPECT_EQ(freed.spareBytes, (slabs - Batch) * Slab + Batch * (pagesToGiveUp ? Page() : Slab));
  EXPECT_EQ(freed.residentBytes, Slab);

  system.refuseUnmaps = false;
  const std::size_t mapsBefore = system.maps;
  const std::vector<void*> again = FillSlabs(*pool, 256, Batch);
  EXPECT_EQ(system.maps, mapsBefore);
  Release(*pool, again, 256);
}

// `count` spares with only their first page resident: in each of `count`
// classes, a full slab and a block in the next; then in each, one block of
// the full one freed, and the other, which empties its slab. Returns the
// blocks left.
std::vector<std::pair<void*, std::size_t>> PartlyResidentSpares(block_pool::Pool& pool, std::size_t count) {
  struct Class {
    std::size_t bytes;
    std::vector<void*> full;
    void* next;
  };
  std::vector<Class> classes;
  for (std::size_t bytes = block_pool::Largest; classes.size() < count; bytes -= block_pool::Granule) {
    std::vector<void*> full = FillSlabs(pool, bytes, 1);
    classes.push_back({bytes, std::move(full), block_pool::Allocate(pool, bytes)});
  }
  std::vector<std::pair<void*, std::size_t>> left;
  for (Class& c : classes) {
    block_pool::Free(pool, c.full.back(), c.bytes);
    c.full.pop_back();
    block_pool::Free(pool, c.next, c.bytes);
    for (void* block : c.full) left.emplace_back(block, c.bytes);
  }
  return left;
}

// A kernel without MADV_POPULATE_WRITE is asked once; the spares a class in
// bulk takes after that have their pages touched instead, and count whole.
TEST_P(PoolOnPages, PopulateRefusedIsAskedOnceThenPagesAreTouched) {
  for (const bool supported : {true, false}) {
    SCOPED_TRACE(supported ? "populate supported" : "populate answered EINVAL");
    system.noPopulate = !supported;
    block_pool::SeparatePool own = block_pool::NewPool(system.calls);
    constexpr std::size_t slabs = block_pool::BulkSlabs + 6;  // and one more begun
    const auto left = PartlyResidentSpares(*own, slabs + 1);
    const std::size_t residentBefore = block_pool::Measure(*own).residentBytes;
    const std::size_t populatesBefore = system.populates;
    const std::vector<void*> held = FillSlabs(*own, 256, slabs);
    const std::size_t bulk = slabs + 1 - block_pool::BulkSlabs;
    const bool partly = Page() < Slab;
    EXPECT_EQ(system.populates - populatesBefore, !partly ? 0u : supported ? bulk : 1u);
    EXPECT_EQ(block_pool::Measure(*own).residentBytes - residentBefore, (slabs + 1) * Slab);
    Release(*own, held, 256);
    for (const auto& [block, bytes] : left) block_pool::Free(*own, block, bytes);
  }
}

TEST_P(PoolOnPages, AMappingRefusedThrowsAndThePoolGoesOn) {
  system.refuseMaps = true;
  EXPECT_THROW(block_pool::Allocate(*pool, 40), std::bad_alloc);
  EXPECT_EQ(Measure().mappedSlabs, 0u);
  system.refuseMaps = false;
  void* const block = block_pool::Allocate(*pool, 40);
  EXPECT_EQ(Measure().mappedSlabs, 1u);
  block_pool::Free(*pool, block, 40);
}

INSTANTIATE_TEST_SUITE_P(Pages, PoolOnPages,
                         ::testing::Values(std::size_t{4} << 10, std::size_t{16} << 10, std::size_t{64} << 10),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::to_string(info.param >> 10) + "KiB";
                         });

}  // namespace
