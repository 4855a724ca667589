#pragma once
// The bytes the process has allocated from the C heap right now, large
// mapped blocks included: the sanitizer allocator's count under
// AddressSanitizer, the C library's otherwise (glibc's mallinfo2; bionic's
// mallinfo, whose fields are already size_t, and older C libraries'). And
// the process's peak resident memory.

#include <cstddef>

#include "platform/AddressSanitizer.h"

#ifdef QUORVEL_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include <sys/resource.h>

namespace quorvel::heap {

inline std::size_t AllocatedBytes() {
#if defined(QUORVEL_ADDRESS_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  const struct mallinfo info = mallinfo();
  return static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd);
#endif
}

// The most memory the process has held resident so far, in KiB.
inline long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace quorvel::heap
