// The host keeps each object as a 64-bit handle: the object's address,
// zero-extended. On 32-bit x86 an address at or above 2 GiB must survive the
// trip (a direct pointer-to-int64 cast sign-extends there), and a handle
// with high bits set names no address.

#include <sys/mman.h>

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "frame/dispatch/LiveObjects.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace {

std::int64_t ToHandle(const void* address) { return HostHandle(reinterpret_cast<ObjectHandle>(address)); }
void* FromHandle(std::int64_t handle) { return reinterpret_cast<void*>(HandleFromHost(handle)); }

TEST(Handle, AddressesRoundTripZeroExtended) {
  const std::uintptr_t addresses[] = {0x1000u, 0x7FFFF000u, 0x80000000u, 0xC0001000u, 0xFFFFF000u};
  for (std::uintptr_t address : addresses) {
    SCOPED_TRACE(address);
    void* pointer = reinterpret_cast<void*>(address);
    const std::int64_t handle = ToHandle(pointer);
    EXPECT_EQ(handle, static_cast<std::int64_t>(static_cast<std::uint64_t>(address)));
    EXPECT_GT(handle, 0);
    EXPECT_EQ(FromHandle(handle), pointer);
  }
  // High bits name no address on a 32-bit build; on 64 bits they are the
  // address.
  const std::int64_t wide = std::int64_t{1} << 40;
  EXPECT_EQ(HandleFromHost(wide), sizeof(void*) == 4 ? 0u : static_cast<ObjectHandle>(wide));
  EXPECT_EQ(HandleFromHost(-1), sizeof(void*) == 4 ? 0u : static_cast<ObjectHandle>(-1));
}

// Memory mapped at or above 2 GiB, handed out to one allocate_shared. The
// kernel takes each address below as a hint only, so nothing mapped is ever
// replaced; the first that gives memory at or above 2 GiB is kept. On
// 64 bits any address does. A 32-bit process may find the upper half of
// its address space taken at one address and free at another (the
// sanitizers' shadow, qemu's own mappings), so several are tried.
struct HighRegion {
  HighRegion() {
    // 0xB0000000 first, then every 16 MiB step of the upper 2 GiB.
    for (std::uintptr_t step = 0; step < 0x80 && !High(); ++step) {
      const std::uintptr_t hint = 0x80000000u + ((0x30u + step) % 0x80u) * 0x01000000u;
      void* got = mmap(reinterpret_cast<void*>(hint), Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
      if (got == MAP_FAILED) continue;
      base = got;
      if (!High()) {
        munmap(got, Size);
        base = nullptr;
      }
    }
  }
  ~HighRegion() {
    if (base) munmap(base, Size);
  }
  HighRegion(const HighRegion&) = delete;
  HighRegion& operator=(const HighRegion&) = delete;
  bool High() const { return base && reinterpret_cast<std::uintptr_t>(base) >= 0x80000000u; }

  static constexpr std::size_t Size = 1 << 20;
  void* base = nullptr;
};

template <typename T>
struct RegionAllocator {
  using value_type = T;
  explicit RegionAllocator(HighRegion& r) : region(&r) {}
  template <typename U>
  RegionAllocator(const RegionAllocator<U>& other) : region(other.region) {}
  T* allocate(std::size_t n) {
    if (n * sizeof(T) > HighRegion::Size) throw std::bad_alloc();
    return static_cast<T*>(region->base);
  }
  void deallocate(T*, std::size_t) {}
  template <typename U>
  bool operator==(const RegionAllocator<U>& o) const { return region == o.region; }
  template <typename U>
  bool operator!=(const RegionAllocator<U>& o) const { return region != o.region; }
  HighRegion* region;
};

TEST(Handle, ObjectAboveTwoGiBWorksThroughItsHandle) {
  HighRegion region;
  // Only a 32-bit address space with no free room above 2 GiB (a 2G/2G
  // kernel split) has none.
  if (!region.High()) GTEST_SKIP() << "no room above 2 GiB in this address space";
  auto owner = std::allocate_shared<headless::HeadlessObject>(
      RegionAllocator<headless::HeadlessObject>(region));
  ASSERT_GE(reinterpret_cast<std::uintptr_t>(owner.get()), 0x80000000u);

  const std::int64_t handle = ToHandle(owner.get());
  ASSERT_GT(handle, 0);
  auto* object = static_cast<headless::HeadlessObject*>(FromHandle(handle));
  ASSERT_EQ(object, owner.get());
  object->Parse(R"({"b":1,"a":[true]})");
  EXPECT_EQ(object->Dump(), R"({"b":1,"a":[true]})");
}

}  // namespace
