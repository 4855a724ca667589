#pragma once
// Makes the process's allocations fail on demand, for the tests of running
// out of memory. Linking FailingAllocations.cpp into an executable (or a
// library) replaces every global allocation function there: plain, array,
// nothrow and aligned. While armed, the allocations of the arming thread
// are counted, and the chosen one fails: a throwing form throws
// std::bad_alloc, a nothrow form gives null. Other threads, and everything
// while disarmed, allocate as usual.
#include <cstddef>

namespace quorvel::out_of_memory {

enum class Failure {
  None,        // count only
  Transient,   // the chosen allocation fails, the ones after it succeed
  Persistent,  // the chosen one and every one after it fail, as when memory is exhausted
};

// From now on, on this thread, allocation number `nth` (1 for the next one)
// fails as `failure` says.
void ArmAllocationFailure(std::size_t nth, Failure failure);

// Ends the failing; returns the number of allocations made since arming.
std::size_t DisarmAllocationFailure();

// Counts one allocation made other than through the global functions (a
// block of the document's pool, RefusedBlocks.cpp); whether it is to fail.
bool TakeAllocation() noexcept;

// Whether an allocation has failed since arming.
bool AllocationFailed();

// Arms on construction, disarms when it goes.
class FailingAllocations {
 public:
  FailingAllocations(std::size_t nth, Failure failure) { ArmAllocationFailure(nth, failure); }
  ~FailingAllocations() { DisarmAllocationFailure(); }
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace quorvel::out_of_memory
