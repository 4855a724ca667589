#pragma once
// The allocator of the document's JSON type: every holder of a string,
// array or object, and the element storage of arrays and objects, comes
// from the block pool (BlockPool.h), without a per-block header. In the
// sanitizer builds they come from the global allocator instead, so that
// AddressSanitizer guards each value's bounds and lifetime and
// LeakSanitizer follows the pointers inside it (it does not scan the
// pool's mappings): block_pool::ValuesFromGlobalAllocator decides.
#include <cstddef>
#include <memory>
#include <new>

#include "document/json/storage/BlockPool.h"

namespace quorvel {

// `Pooled`: from the block pool, else from the global allocator.
template <class T, bool Pooled>
class BasicValueAllocator {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = BasicValueAllocator<U, Pooled>;
  };

  BasicValueAllocator() noexcept = default;
  template <class U>
  BasicValueAllocator(const BasicValueAllocator<U, Pooled>&) noexcept {}  // NOLINT: allocators convert implicitly

  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= block_pool::Granule, "pooled blocks are aligned to the pool's granule");
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if constexpr (Pooled) {
      return static_cast<T*>(block_pool::Allocate(count * sizeof(T)));
    } else {
      return std::allocator<T>().allocate(count);
    }
  }
  void deallocate(T* block, std::size_t count) noexcept {
    if constexpr (Pooled) {
      block_pool::Free(block, count * sizeof(T));
    } else {
      std::allocator<T>().deallocate(block, count);
    }
  }

  friend bool operator==(const BasicValueAllocator&, const BasicValueAllocator&) noexcept { return true; }
  friend bool operator!=(const BasicValueAllocator&, const BasicValueAllocator&) noexcept { return false; }
};

template <class T>
using ValueAllocator = BasicValueAllocator<T, !block_pool::ValuesFromGlobalAllocator>;

}  // namespace quorvel
