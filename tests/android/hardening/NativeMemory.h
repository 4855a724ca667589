#pragma once
// The bytes the process has allocated from the C heap right now: the
// sanitizer allocator's count under AddressSanitizer, glibc's otherwise.

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_UNDER_ASAN 1
#endif

#ifdef QUORVEL_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace hardening {

inline std::size_t AllocatedBytes() {
#ifdef QUORVEL_UNDER_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace hardening
