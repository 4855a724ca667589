#include "document/json/BlockPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_POISON_BLOCKS 1
#endif
#endif
#ifdef QUORVEL_POISON_BLOCKS
#include <sanitizer/asan_interface.h>
#define QUORVEL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QUORVEL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QUORVEL_POISON(p, n) ((void)(p), (void)(n))
#define QUORVEL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace quorvel::BlockPool {

namespace {

constexpr std::size_t SlabBytes = std::size_t{64} << 10;
constexpr std::size_t Classes = Largest / Granule;

struct FreeBlock {
  FreeBlock* next;
};

// The head of a slab; its blocks follow, all of one class.
struct Slab {
  Slab* prev = nullptr;  // in its class's list of slabs with room
  Slab* next = nullptr;
  FreeBlock* freed = nullptr;  // blocks given back, reused first
  char* fresh = nullptr;       // the first block never handed out
  char* reached = nullptr;     // how far blocks have ever reached: the pages touched
  std::size_t blockBytes = 0;
  std::size_t inUse = 0;

  char* End() { return reinterpret_cast<char*>(this) + SlabBytes; }
  bool HasRoom() { return freed != nullptr || fresh + blockBytes <= End(); }
};

constexpr std::size_t HeadBytes = (sizeof(Slab) + Granule - 1) / Granule * Granule;
static_assert(HeadBytes + Largest <= SlabBytes);

// Constant-initialised and trivially destroyed, as is the lock: values
// freed while the process exits still find both.
Slab* withRoom[Classes];  // per class, a list of its slabs with room

// Held for a handful of instructions, and nearly always by the one thread
// that runs the game's events.
class SpinLock {
 public:
  void lock() noexcept {
    while (taken.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() noexcept { taken.clear(std::memory_order_release); }

 private:
  std::atomic_flag taken = ATOMIC_FLAG_INIT;
};

SpinLock lock;
std::atomic<Refusal> refusal{nullptr};

// Emptied slabs kept for any class's next slab (linked by `next`), up to
// SpareSlabs of them: a document freed and another built (a game loading
// its save again) reuses their pages instead of mapping and touching new
// ones. Past that, emptied slabs go back to the system.
constexpr std::size_t SpareSlabs = 64;  // 4 MiB
Slab* spare = nullptr;
std::size_t spareCount = 0;

void Link(Slab*& head, Slab* slab) {
  slab->prev = nullptr;
  slab->next = head;
  if (head != nullptr) head->prev = slab;
  head = slab;
}

void Unlink(Slab*& head, Slab* slab) {
  if (slab->prev != nullptr) {
    slab->prev->next = slab->next;
  } else {
    head = slab->next;
  }
  if (slab->next != nullptr) slab->next->prev = slab->prev;
  slab->prev = slab->next = nullptr;
}

// Slabs are mapped from the system, not taken from the global allocator:
// an aligned block from the allocator leaves a gap beside it that its
// later blocks fill only in part. A mapping costs no memory until its pages
// are touched, and blocks are handed out in order of address, so a slab
// holds in memory about as much as it has handed out.
// Read on first use: a value may be made while the program's statics are
// still being initialised.
std::size_t PageBytes() {
  static const std::size_t bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return bytes;
}
std::size_t touchedPages = 0;  // of every slab, spares included
std::size_t sparePages = 0;

std::size_t PagesUpTo(const Slab* slab, const char* reached) {
  const std::size_t page = PageBytes();
  return static_cast<std::size_t>(reached - reinterpret_cast<const char*>(slab) + page - 1) / page;
}

// Moves `slab->reached` up to `to`, counting the pages.
void Reach(Slab* slab, char* to) {
  if (to <= slab->reached) return;
  touchedPages += PagesUpTo(slab, to) - PagesUpTo(slab, slab->reached);
  slab->reached = to;
}

// Per class, how many of its slabs are full: a class that has filled
// BulkSlabs of them is being filled in bulk (a large document being read),
// and its next slab is made resident whole, in one call rather than a page
// fault per page. A small document never gets there, so no slab of its
// stands resident beyond the blocks it holds.
constexpr std::size_t BulkSlabs = 4;
std::size_t fullSlabs[Classes];

void Populate(Slab* slab) noexcept {
#ifdef MADV_POPULATE_WRITE
  if (slab->reached < slab->End() && madvise(slab, SlabBytes, MADV_POPULATE_WRITE) == 0) Reach(slab, slab->End());
#else
  (void)slab;  // the system has no such call: pages are touched one by one
#endif
}

void* MapSlab() {
  // Twice the size, then the unaligned ends are given back.
  void* mapped = mmap(nullptr, 2 * SlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* const first = static_cast<char*>(mapped);
  char* const slab = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(first) + SlabBytes - 1) & ~(SlabBytes - 1));
  if (slab != first) munmap(first, static_cast<std::size_t>(slab - first));
  char* const tail = slab + SlabBytes;
  if (tail != first + 2 * SlabBytes) munmap(tail, static_cast<std::size_t>(first + 2 * SlabBytes - tail));
  return slab;
}

// The class of a pooled block of `bytes`: blocks of (index + 1) * Granule.
std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / Granule; }

// A slab for class `index`: a spare one, or a new mapping.
Slab* NewSlab(std::size_t index) {
  Slab* slab = spare;
  if (slab != nullptr) {
    spare = slab->next;
    --spareCount;
    sparePages -= PagesUpTo(slab, slab->reached);
    char* const reached = slab->reached;
    *slab = Slab();
    slab->reached = reached;
  } else {
    slab = new (MapSlab()) Slab;
    slab->reached = reinterpret_cast<char*>(slab);
    QUORVEL_POISON(reinterpret_cast<char*>(slab) + HeadBytes, SlabBytes - HeadBytes);
  }
  slab->blockBytes = (index + 1) * Granule;
  slab->fresh = reinterpret_cast<char*>(slab) + HeadBytes;
  Reach(slab, slab->fresh);
  if (fullSlabs[index] >= BulkSlabs) Populate(slab);
  return slab;
}

// Keeps an emptied slab as a spare, or gives it back to the system.
void RetireSlab(Slab* slab) noexcept {
  if (spareCount < SpareSlabs) {
    slab->next = spare;
    spare = slab;
    ++spareCount;
    sparePages += PagesUpTo(slab, slab->reached);
    return;
  }
  touchedPages -= PagesUpTo(slab, slab->reached);
  QUORVEL_UNPOISON(slab, SlabBytes);
  slab->~Slab();
  munmap(slab, SlabBytes);
}

}  // namespace

void* Allocate(std::size_t bytes) {
  if (bytes > Largest) return ::operator new(bytes);
  if (const Refusal refuse = refusal.load(std::memory_order_relaxed); refuse != nullptr && refuse()) {
    throw std::bad_alloc();
  }
  const std::size_t index = ClassOf(bytes);
  const std::lock_guard<SpinLock> hold(lock);
  Slab*& head = withRoom[index];
  if (head == nullptr) Link(head, NewSlab(index));
  Slab* const slab = head;
  const std::size_t blockBytes = slab->blockBytes;
  void* block;
  if (slab->freed != nullptr) {
    QUORVEL_UNPOISON(slab->freed, blockBytes);
    block = slab->freed;
    slab->freed = slab->freed->next;
  } else {
    block = slab->fresh;
    slab->fresh += blockBytes;
    Reach(slab, slab->fresh);
    QUORVEL_UNPOISON(block, blockBytes);
  }
  ++slab->inUse;
  if (!slab->HasRoom()) {
    Unlink(head, slab);
    ++fullSlabs[index];
  }
  return block;
}

void Free(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes > Largest) {
    ::operator delete(block);
    return;
  }
  const std::size_t index = ClassOf(bytes);
  Slab* const slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(SlabBytes - 1));
  const std::lock_guard<SpinLock> hold(lock);
  Slab*& head = withRoom[index];
  const bool wasFull = !slab->HasRoom();  // and so out of its class's list
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = slab->freed;
  slab->freed = freed;
  QUORVEL_POISON(block, slab->blockBytes);
  --slab->inUse;
  if (wasFull) {
    Link(head, slab);
    --fullSlabs[index];
  }
  // An empty slab is retired unless it is its class's only one with room.
  if (slab->inUse == 0 && (slab->prev != nullptr || slab->next != nullptr)) {
    Unlink(head, slab);
    RetireSlab(slab);
  }
}

std::size_t ResidentBytes() noexcept {
  const std::lock_guard<SpinLock> hold(lock);
  return (touchedPages - sparePages) * PageBytes();
}

std::size_t SpareBytes() noexcept {
  const std::lock_guard<SpinLock> hold(lock);
  return sparePages * PageBytes();
}

void SetRefusal(Refusal refuse) noexcept { refusal.store(refuse, std::memory_order_relaxed); }

}  // namespace quorvel::BlockPool
