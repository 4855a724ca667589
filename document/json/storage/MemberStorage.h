#pragma once
// The contiguous storage of an object's members (OrderedObject.h): a
// vector whose size and capacity are 32-bit counts, so that with the
// object's index pointer the object's holder is 24 bytes on a 64-bit
// machine instead of 32 (an object holder is one of the document's most
// frequent blocks). The member index numbers members with 32 bits too.
// Members must move without throwing; growing moves them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quorvel {

template <class T, class Allocator>
class MemberStorage {
  using Traits = std::allocator_traits<Allocator>;

 public:
  using value_type = T;
  using allocator_type = Allocator;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using iterator = T*;
  using const_iterator = const T*;

  MemberStorage() noexcept = default;
  template <class It>
  MemberStorage(It first, It last) {
    try {
      if constexpr (std::is_base_of<std::forward_iterator_tag,
                                    typename std::iterator_traits<It>::iterator_category>::value) {
        reserve(static_cast<size_type>(std::distance(first, last)));
      }
      for (; first != last; ++first) emplace_back(*first);
    } catch (...) {
      Release();
      throw;
    }
  }
  MemberStorage(std::initializer_list<T> init) : MemberStorage(init.begin(), init.end()) {}
  MemberStorage(const MemberStorage&) = delete;
  MemberStorage& operator=(const MemberStorage&) = delete;
  MemberStorage(MemberStorage&& other) noexcept : data(other.data), count(other.count), room(other.room) {
    other.data = nullptr;
    other.count = other.room = 0;
  }
  MemberStorage& operator=(MemberStorage&& other) noexcept {
    if (this != &other) {
      Release();
      data = std::exchange(other.data, nullptr);
      count = std::exchange(other.count, 0);
      room = std::exchange(other.room, 0);
    }
    return *this;
  }
  ~MemberStorage() { Release(); }

  iterator begin() noexcept { return data; }
  const_iterator begin() const noexcept { return data; }
  iterator end() noexcept { return data + count; }
  const_iterator end() const noexcept { return data + count; }
  const_iterator cbegin() const noexcept { return data; }
  const_iterator cend() const noexcept { return data + count; }
  size_type size() const noexcept { return count; }
  size_type capacity() const noexcept { return room; }
  static constexpr size_type max_size() noexcept { return UINT32_MAX; }
  bool empty() const noexcept { return count == 0; }
  T& operator[](size_type i) noexcept { return data[i]; }
  const T& operator[](size_type i) const noexcept { return data[i]; }
  T& back() noexcept { return data[count - 1]; }
  const T& back() const noexcept { return data[count - 1]; }

  void reserve(size_type wanted) {
    if (wanted > max_size()) throw std::length_error("an object cannot hold more members");
    if (wanted > room) MoveTo(wanted, nullptr);
  }

  void shrink_to_fit() {
    if (room == count) return;
    try {
      MoveTo(count, nullptr);
    } catch (const std::bad_alloc&) {
      // Keeps its room: shrinking is only a request.
    }
  }

  // Constructs the new member before anything moves, so `args` may name a
  // member of this storage.
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (count < room) {
      ::new (static_cast<void*>(data + count)) T(std::forward<Args>(args)...);
    } else {
      if (room == max_size()) throw std::length_error("an object cannot hold more members");
      const size_type grown = room == 0 ? 1 : std::min<size_type>(size_type{room} * 2, max_size());
      MoveTo(grown, [&](T* slot) { ::new (static_cast<void*>(slot)) T(std::forward<Args>(args)...); });
    }
    return data[count++];
  }

  void pop_back() noexcept { data[--count].~T(); }

  iterator erase(const_iterator at) noexcept { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) noexcept {
    T* const from = data + (first - data);
    T* const to = data + (last - data);
    T* const newEnd = std::move(to, end(), from);
    std::destroy(newEnd, end());
    count = static_cast<std::uint32_t>(newEnd - data);
    return from;
  }

  void clear() noexcept {
    std::destroy(begin(), end());
    count = 0;
  }

  void swap(MemberStorage& other) noexcept {
    std::swap(data, other.data);
    std::swap(count, other.count);
    std::swap(room, other.room);
  }

 private:
  // Moves the members to storage for `wanted`, where `placeNew` (if any)
  // first constructs the member that goes after them.
  template <class PlaceNew>
  void MoveTo(size_type wanted, PlaceNew placeNew) {
    static_assert(std::is_nothrow_move_constructible<T>::value, "members must move without throwing");
    Allocator allocator;
    T* const moved = Traits::allocate(allocator, wanted);
    if constexpr (!std::is_same<PlaceNew, std::nullptr_t>::value) {
      try {
        placeNew(moved + count);
      } catch (...) {
        Traits::deallocate(allocator, moved, wanted);
        throw;
      }
    }
    std::uninitialized_move(begin(), end(), moved);
    std::destroy(begin(), end());
    if (data != nullptr) Traits::deallocate(allocator, data, room);
    data = moved;
    room = static_cast<std::uint32_t>(wanted);
  }

  void Release() noexcept {
    if (data == nullptr) return;
    std::destroy(begin(), end());
    Allocator allocator;
    Traits::deallocate(allocator, data, room);
    data = nullptr;
    count = room = 0;
  }

  T* data = nullptr;
  std::uint32_t count = 0;
  std::uint32_t room = 0;
};

}  // namespace quorvel
