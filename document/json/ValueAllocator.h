#pragma once
// The allocator of the document's JSON type: every holder of a string,
// array or object, and the element storage of arrays and objects, comes
// from the block pool (BlockPool.h), without a per-block header.
#include <cstddef>
#include <new>

#include "document/json/BlockPool.h"

namespace quorvel {

template <class T>
class ValueAllocator {
 public:
  using value_type = T;

  ValueAllocator() noexcept = default;
  template <class U>
  ValueAllocator(const ValueAllocator<U>&) noexcept {}  // NOLINT: allocators convert implicitly

  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= BlockPool::Granule, "pooled blocks are aligned to the pool's granule");
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(BlockPool::Allocate(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept { BlockPool::Free(block, count * sizeof(T)); }

  friend bool operator==(const ValueAllocator&, const ValueAllocator&) noexcept { return true; }
  friend bool operator!=(const ValueAllocator&, const ValueAllocator&) noexcept { return false; }
};

}  // namespace quorvel
