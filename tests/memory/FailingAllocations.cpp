/*
 * Each form of operator new here goes through Allocate or AllocateAligned, which ask ShouldFail
 * before taking memory from the C heap. The throwing forms pass the result through OrThrow, while
 * the nothrow forms hand a null straight back. Arming, counting and disarming work on one
 * thread-local state, so a thread that has not armed is neither counted nor failed.
 */
#include "tests/memory/FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace quorvel::out_of_memory {

namespace {

// The arming thread's state. Plain data: reading it allocates nothing.
struct State {
  bool armed = false;
  Failure failure = Failure::None;
  std::size_t nth = 0;
  std::size_t made = 0;  // allocations asked for since arming
  bool failed = false;
};
thread_local State state;

// Counts one allocation; whether it is to fail.
bool ShouldFail() noexcept {
  if (!state.armed) return false;
  // Counted before the comparison, so the first allocation after arming is number 1. With nth 3,
  // Transient fails only the third, Persistent the third, fourth and so on.
  ++state.made;
  const bool fail = state.failure == Failure::Transient    ? state.made == state.nth
                    : state.failure == Failure::Persistent ? state.made >= state.nth
                                                           : false;
  if (fail) state.failed = true;
  return fail;
}

void* Allocate(std::size_t size) noexcept {
  if (ShouldFail()) return nullptr;
  // malloc(0) may return null, which OrThrow would turn into a bad_alloc nobody armed; asking for
  // one byte avoids that.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (ShouldFail()) return nullptr;
  const auto align = static_cast<std::size_t>(alignment);
  void* p = nullptr;
  // posix_memalign rejects alignments below the size of a pointer, so a request for 2 is raised to
  // 8 on a 64-bit platform.
  if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) != 0) return nullptr;
  return p;
}

void* OrThrow(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

bool TakeAllocation() noexcept { return ShouldFail(); }

// Replaces the whole state, so the count and the failed flag of an earlier arming do not carry
// over.
void ArmAllocationFailure(std::size_t nth, Failure failure) { state = State{true, failure, nth, 0, false}; }

std::size_t DisarmAllocationFailure() {
  // Clears only this flag: the count and AllocationFailed stay readable until the next arming.
  state.armed = false;
  return state.made;
}

bool AllocationFailed() { return state.failed; }

}  // namespace quorvel::out_of_memory

using quorvel::out_of_memory::Allocate;
using quorvel::out_of_memory::AllocateAligned;
using quorvel::out_of_memory::OrThrow;

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return OrThrow(AllocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return OrThrow(AllocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}

// Memory from malloc and posix_memalign alike is released by free, so every delete form can ignore
// size and alignment. None touches the count, so frees while armed do not shift which allocation
// fails.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
