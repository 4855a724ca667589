#pragma once
// Small blocks of memory without a per-block header, for the document's
// values. A document is mostly small blocks (the holder of each string,
// array and object, and the element storage of small arrays and objects),
// and a general allocator heads each with 8 to 16 bytes of its own and
// rounds it up: a string's 32-byte holder takes 48. Here blocks of up to
// Largest bytes are cut from 64 KiB slabs mapped from the system, in classes
// of Granule bytes, and cost their size alone; larger ones go to the global
// allocator.
//
// A slab is found from any of its blocks by alignment. Each new slab is
// mapped just below the last one, so that the system keeps a large document
// in one mapping rather than one per slab; where that place is taken, the
// slab is cut aligned from a mapping twice its size. Freed blocks are reused
// first. A slab whose blocks are all free stays for its class's next block
// if it is the class's only one with room; otherwise it is kept as a spare
// for any class. When SpareSlabs + ReturnBatch spares have gathered,
// ReturnBatch of them go back to the system together, the longest runs of
// adjacent slabs first, one call per run: a freed document goes back in
// few calls. Pages are made resident as blocks reach them, but for a class
// that has filled BulkSlabs slabs already (a large document being read):
// its next slab is made resident whole, in the call that maps it (or, for a
// spare, by MADV_POPULATE_WRITE, or by touching its pages where the kernel
// lacks that).
//
// Threads. Any thread may allocate and free, each block by one thread at a
// time; one lock orders them. In the library every value is made and freed
// on the thread that loaded it: every entry point that reaches a document
// turns other threads away first, and the registry of objects is never torn
// down, so no value dies while the process exits. The lock is for the rest
// of the pool's users (the headless host and the tests run objects on
// threads of their own, and a value of a static dies on whichever thread
// ends the process). Taken for one block, it costs an uncontended pthread
// mutex, two atomic operations in a process with threads (every game's),
// and is held only while blocks and slabs move in and out of the lists,
// never across a system call. Work on many blocks at once (reading a
// document, freeing a tree) holds it once for all of them instead (Batch):
// other threads then wait for the pool until that work ends. A process
// forked while another thread is inside the pool gets it unlocked in the
// child (pthread_atfork).
//
// Failures. A slab that cannot be mapped throws std::bad_alloc from
// Allocate. A slab the system does not take back (munmap fails, as it does
// past the system's count of mappings) is kept as a spare, its pages but
// the first given up (MADV_DONTNEED), and stays in SpareBytes; the next
// slab any class needs is taken from those first.
//
// Sanitizer builds: the document's values come from the global allocator
// instead (ValueAllocator.h), so AddressSanitizer and LeakSanitizer see
// each one; the pool itself, and its tests, run as in any build, its free
// blocks poisoned.
#include <cstddef>
#include <memory>

#include "platform/AddressSanitizer.h"

namespace quorvel::block_pool {

inline constexpr std::size_t Granule = 8;
inline constexpr std::size_t Largest = 512;
inline constexpr std::size_t SlabBytes = std::size_t{64} << 10;
inline constexpr std::size_t SpareSlabs = 64;  // 4 MiB
inline constexpr std::size_t ReturnBatch = 32;  // 2 MiB
inline constexpr std::size_t BulkSlabs = 4;

// A slab is whole pages on every system the library runs on: 4 KiB pages,
// 16 KiB (Android 15 and later), 64 KiB (some ARM kernels).
inline constexpr std::size_t LargestPage = std::size_t{64} << 10;
static_assert(SlabBytes % LargestPage == 0, "a slab must be whole pages of every page size");

// True where the document's values bypass the pool for the global
// allocator: the sanitizer builds.
#ifdef QUORVEL_ADDRESS_SANITIZER
inline constexpr bool ValuesFromGlobalAllocator = true;
#else
inline constexpr bool ValuesFromGlobalAllocator = false;
#endif

// A block of `bytes` (at least 1), aligned to Granule.
void* Allocate(std::size_t bytes);

// Gives back a block from Allocate with the same `bytes`.
void Free(void* block, std::size_t bytes) noexcept;

// While one lives, this thread holds the document's pool: its blocks are
// taken and given back without the lock each time (two atomic operations a
// block), and the lock stays held across the system calls it makes. For
// work on many blocks at once: reading a document, freeing a tree. Other
// threads wait for the pool meanwhile; in the library none touches values.
// Batches nest; they end in the order they began, on their thread.
class Batch {
 public:
  Batch() noexcept;
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};

// The bytes a block of `bytes` takes: its class, or `bytes` past Largest.
constexpr std::size_t BlockBytes(std::size_t bytes) {
  return bytes > Largest ? bytes : (bytes + Granule - 1) / Granule * Granule;
}

// The memory the pool's slabs in use take: the pages their blocks have
// reached (or that were made resident whole).
std::size_t ResidentBytes() noexcept;

// The memory the spare slabs take, beside that.
std::size_t SpareBytes() noexcept;

// For the tests of running out of memory: while set, every pooled block is
// first offered to `refuse`, and one it refuses fails as an allocation that
// found no memory (the global allocator's own failures need no help).
using Refusal = bool (*)() noexcept;
void SetRefusal(Refusal refuse) noexcept;

// The seam for tests: the system calls a pool makes and the page size it
// counts in. The library uses the real ones throughout.
enum class Advice {
  MakeResident,  // MADV_POPULATE_WRITE
  GiveUpPages,   // MADV_DONTNEED
};
struct System {
  // `bytes` of fresh memory, read-write, at `near` when that range is free
  // (else wherever the system puts it), resident whole if `resident`; null
  // when the system has none.
  void* (*map)(void* near, std::size_t bytes, bool resident) noexcept;
  // Whether the range went back.
  bool (*unmap)(void* start, std::size_t bytes) noexcept;
  // 0, or the error (errno) the system answered.
  int (*advise)(void* start, std::size_t bytes, Advice advice) noexcept;
  std::size_t pageBytes;
};
// This system's calls and page size.
const System& RealSystem() noexcept;

// The document's pool makes its calls through `system` from now on (null:
// the real ones), and forgets what it learnt of the last one. The slabs it
// holds stay; `system` must be able to unmap them, and must outlive its use.
void UseSystem(const System* system) noexcept;

// A pool apart from the document's, on a system of the test's making: the
// same code, with slabs of its own. Its slabs go back through that system
// when it goes; every block must have been freed by then.
class Pool;
struct PoolDeleter {
  void operator()(Pool* pool) const noexcept;
};
using SeparatePool = std::unique_ptr<Pool, PoolDeleter>;
SeparatePool NewPool(const System& system);

void* Allocate(Pool& pool, std::size_t bytes);
void Free(Pool& pool, void* block, std::size_t bytes) noexcept;

// What a pool holds, read at once.
struct Holdings {
  std::size_t residentBytes;  // as ResidentBytes()
  std::size_t spareBytes;     // as SpareBytes()
  std::size_t spareSlabs;     // the slabs kept empty, those the system refused included
  std::size_t mappedSlabs;    // every slab mapped and not given back
};
Holdings Measure(Pool& pool) noexcept;
Holdings Measure() noexcept;  // of the document's pool

}  // namespace quorvel::block_pool
