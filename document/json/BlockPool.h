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
// A slab is found from any of its blocks by alignment. Freed blocks are
// reused first. A slab whose blocks are all free stays for its class's next
// block if it is the class's only one with room; otherwise it is kept as a
// spare for any class, up to 4 MiB of spares, or unmapped. Pages are made
// resident as blocks reach them, but for a class that has filled several
// slabs already (a large document being read): its next slab is made
// resident whole, in one call instead of a fault per page.
// Thread-safe (one lock). Memory that runs out throws std::bad_alloc.
#include <cstddef>

namespace quorvel::BlockPool {

inline constexpr std::size_t Granule = 8;
inline constexpr std::size_t Largest = 512;

// A block of `bytes` (at least 1), aligned to Granule.
void* Allocate(std::size_t bytes);

// Gives back a block from Allocate with the same `bytes`.
void Free(void* block, std::size_t bytes) noexcept;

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

}  // namespace quorvel::BlockPool
