#pragma once
// The member storage of the document's objects: (name, value) pairs kept in
// insertion order, where the first equal name wins and a new member always
// goes to the end.
//
// The pairs live in a vector and their names are stored non-const. A
// vector of pairs with a const first member cannot move its elements when
// it grows (the pair's move would have to copy the name and may throw), so
// it copies them, and copying a member copies its whole subtree. Here the
// pair moves without throwing: growing an object, or closing the gap left
// by an erased member, moves the values and never copies a subtree. Names
// cannot be changed through the document's interface, which hands them out
// as const references only; code that reaches the storage itself must not
// assign a name in place either (the index below would miss it).
//
// Small objects are searched front to back and cost one pointer beyond the
// vector. Once an object has IndexFrom members, a lookup attaches a
// `Large` state: a name index (MemberIndex.h, 8 bytes a slot, between 9
// and 18 bytes a member as it fills and grows) and a dead prefix. The
// index records members by position and covers the members up to
// `indexedEnd`; members appended past it (by emplace_back, which the
// document parser uses) are indexed on the next lookup, and a lookup that
// cannot index them scans them. Erasing closes the gap from
// the nearer end: a member near the front is erased by moving the members
// before it one place back, which leaves a moved-from pair in the dead
// prefix; the prefix is dropped once it is as long as the live members.
// So erasing members in insertion order, or in reverse, costs constant
// time amortised. Iterators and pointers to members are invalidated by
// any erase of the same object (a vector's erase keeps those before the
// erased member; this storage does not once it is large).
//
// The index is built lazily by lookups, also by const ones: one object
// must not be searched from two threads at once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "document/json/storage/MemberIndex.h"
#include "document/json/storage/MemberStorage.h"

namespace quorvel {

template <class Key, class T, class IgnoredLess = std::less<Key>, class Allocator = std::allocator<std::pair<Key, T>>>
class OrderedObject {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<Key, T>;
  using Storage = MemberStorage<value_type, typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>>;
  // The positional view (size, [i], emplace_back, back) the document parser
  // builds objects through: the object itself.
  using Container = OrderedObject;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;
  using size_type = typename Storage::size_type;
  using difference_type = typename Storage::difference_type;
  using reference = value_type&;
  using const_reference = const value_type&;
  using pointer = value_type*;
  using const_pointer = const value_type*;
  using allocator_type = typename Storage::allocator_type;
  using key_compare = std::equal_to<>;

  // Objects are indexed from MemberIndex's size on; an indexed object keeps
  // its index until it shrinks below half of it.
  static constexpr size_type IndexFrom = MemberIndex::IndexFrom;
  static constexpr size_type IndexUntil = IndexFrom / 2;

  OrderedObject() noexcept = default;
  template <class It>
  OrderedObject(It first, It last) : members(first, last) {}
  OrderedObject(std::initializer_list<value_type> init) : members(init) {}
  OrderedObject(const OrderedObject& other) : members(other.begin(), other.end()) {}
  OrderedObject(OrderedObject&& other) noexcept : members(std::move(other.members)), large(std::move(other.large)) {
    other.members.clear();
  }
  OrderedObject& operator=(const OrderedObject& other) {
    if (this != &other) {
      OrderedObject copy(other);
      swap(copy);
    }
    return *this;
  }
  OrderedObject& operator=(OrderedObject&& other) noexcept {
    if (this != &other) {
      members = std::move(other.members);
      large = std::move(other.large);
      other.members.clear();
    }
    return *this;
  }
  ~OrderedObject() = default;

  // -- the sequence ----------------------------------------------------------

  iterator begin() noexcept { return members.begin() + Front(); }
  const_iterator begin() const noexcept { return members.begin() + Front(); }
  const_iterator cbegin() const noexcept { return begin(); }
  iterator end() noexcept { return members.end(); }
  const_iterator end() const noexcept { return members.end(); }
  const_iterator cend() const noexcept { return end(); }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  size_type size() const noexcept { return members.size() - Front(); }
  bool empty() const noexcept { return size() == 0; }
  size_type max_size() const noexcept { return members.max_size(); }
  size_type capacity() const noexcept { return members.capacity() - Front(); }
  void reserve(size_type count) { members.reserve(Front() + count); }
  void shrink_to_fit() {
    DropDeadPrefix();
    members.shrink_to_fit();
  }

  value_type& operator[](size_type i) { return members[Front() + i]; }
  const value_type& operator[](size_type i) const { return members[Front() + i]; }
  value_type& front() { return *begin(); }
  const value_type& front() const { return *begin(); }
  value_type& back() { return members.back(); }
  const value_type& back() const { return members.back(); }

  // Appends without looking for the name: the caller knows it is new.
  template <class... Args>
  value_type& emplace_back(Args&&... args) {
    static_assert(std::is_nothrow_move_constructible<value_type>::value,
                  "members must move, not copy, when an object grows");
    members.emplace_back(std::forward<Args>(args)...);
    return members.back();
  }
  void push_back(const value_type& member) { emplace_back(member); }
  void push_back(value_type&& member) { emplace_back(std::move(member)); }
  void pop_back() { erase(std::prev(end())); }

  void clear() noexcept {
    members.clear();
    large.reset();
  }

  void swap(OrderedObject& other) noexcept {
    members.swap(other.members);
    large.swap(other.large);
  }
  friend void swap(OrderedObject& a, OrderedObject& b) noexcept { a.swap(b); }

  friend bool operator==(const OrderedObject& a, const OrderedObject& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator!=(const OrderedObject& a, const OrderedObject& b) { return !(a == b); }
  friend bool operator<(const OrderedObject& a, const OrderedObject& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator>(const OrderedObject& a, const OrderedObject& b) { return b < a; }
  friend bool operator<=(const OrderedObject& a, const OrderedObject& b) { return !(b < a); }
  friend bool operator>=(const OrderedObject& a, const OrderedObject& b) { return !(a < b); }

  // -- by name ---------------------------------------------------------------

  template <class K>
  iterator find(const K& key) {
    return members.begin() + static_cast<difference_type>(Locate(key));
  }

  template <class K>
  const_iterator find(const K& key) const {
    return members.begin() + static_cast<difference_type>(Locate(key));
  }

  template <class K>
  size_type count(const K& key) const {
    return Locate(key) == members.size() ? 0 : 1;
  }

  // Appends a member built from `args` unless one named `key` exists.
  template <class K, class... Args>
  std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
    HashSeen seen;
    const size_type found = Locate(key, &seen);
    if (found != members.size()) return {members.begin() + static_cast<difference_type>(found), false};
    // With the index complete, the new member goes in under the hash the
    // search just took; otherwise the tail is indexed as after any append.
    const bool addSeen = seen.taken && large->indexedEnd == members.size();
    emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                 std::forward_as_tuple(std::forward<Args>(args)...));
    if (addSeen) {
      AddLast(seen.hash);
    } else if (large) {
      IndexTail();
    }
    return {std::prev(members.end()), true};
  }

  template <class K, class = std::enable_if_t<!std::is_integral<std::decay_t<K>>::value>>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key)).first->second;
  }

  template <class K, class = std::enable_if_t<!std::is_integral<std::decay_t<K>>::value>>
  const T& operator[](const K& key) const {
    return at(key);
  }

  template <class K>
  T& at(const K& key) {
    const iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }

  template <class K>
  const T& at(const K& key) const {
    const const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }

  // Removes the first member named `key`; the rest keep their order.
  template <class K, class = std::enable_if_t<!std::is_convertible<K, const_iterator>::value>>
  size_type erase(const K& key) {
    const size_type found = Locate(key);
    if (found == members.size()) return 0;
    EraseAt(found);
    return 1;
  }

  iterator erase(const_iterator pos) { return EraseAt(static_cast<size_type>(pos - members.cbegin())); }

  iterator erase(const_iterator first, const_iterator last) {
    const auto from = static_cast<difference_type>(first - cbegin());
    if (first == last) return begin() + from;
    if (!large) return members.erase(first, last);
    members.erase(first, last);
    Reindex();
    return begin() + from;
  }

  std::pair<iterator, bool> insert(value_type&& value) {
    return emplace(std::move(value.first), std::move(value.second));
  }

  std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }

  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }

  // The heap the index takes beyond the members (0 for a small object).
  std::size_t IndexBytes() const noexcept { return large ? sizeof(Large) + large->index.HeapBytes() : 0; }
  bool Indexed() const noexcept { return large != nullptr; }

 private:
  struct Large {
    size_type front = 0;       // moved-from members before the first live one
    size_type indexedEnd = 0;  // the index covers the positions before this
    bool duplicates = false;   // a name occurs twice (only a range or list constructor lets it)
    MemberIndex index;
  };

  size_type Front() const noexcept { return large ? large->front : 0; }

  auto NameAt() const {
    return [this](std::uint32_t pos) { return std::string_view(members[pos].first); };
  }

  // The hash a search through the index took, for the insert that follows.
  struct HashSeen {
    bool taken = false;
    std::uint32_t hash = 0;
  };

  // The position of the first member named `key`, or members.size().
  template <class K>
  size_type Locate(const K& key, HashSeen* seen = nullptr) const {
    size_type from = Front();
    if constexpr (std::is_convertible<const K&, std::string_view>::value) {
      if (!large && members.size() >= IndexFrom) Attach();
      if (large) {
        IndexTail();
        const std::string_view name(key);
        const std::uint32_t hash = MemberIndex::HashOf(name);
        if (seen != nullptr) *seen = {true, hash};
        const std::uint32_t found = large->index.Find(name, hash, NameAt());
        if (found != MemberIndex::None) return found;
        from = large->indexedEnd;
      }
    }
    for (; from < members.size(); ++from) {
      if (SameName(members[from].first, key)) return from;
    }
    return members.size();
  }

  // Names compare by length and last byte before their bytes: most names
  // a scan passes differ there, and no call is made for them.
  template <class K>
  static bool SameName(const Key& name, const K& key) {
    if constexpr (std::is_convertible<const K&, std::string_view>::value) {
      const std::string_view other(key);
      if (name.size() != other.size()) return false;
      return other.empty() ||
             (name.back() == other.back() && std::memcmp(name.data(), other.data(), other.size()) == 0);
    } else {
      return name == key;
    }
  }

  void Attach() const {
    try {
      large = std::make_unique<Large>();
    } catch (const std::bad_alloc&) {
      // Stays unindexed: lookups scan.
    }
  }

  // Indexes the members appended since the last lookup. Out of memory, the
  // rest stays past indexedEnd, where lookups scan.
  void IndexTail() const {
    Large& state = *large;
    try {
      for (; state.indexedEnd < members.size(); ++state.indexedEnd) {
        if (state.index.Add(static_cast<std::uint32_t>(state.indexedEnd), NameAt()) != MemberIndex::None) {
          state.duplicates = true;
        }
      }
    } catch (const std::bad_alloc&) {
    }
  }

  // Indexes the member just appended, whose name's hash is `hash`, when
  // the index covered every member before it.
  void AddLast(std::uint32_t hash) {
    Large& state = *large;
    const auto pos = static_cast<std::uint32_t>(members.size() - 1);
    try {
      if (state.index.Add(pos, members.back().first, hash, NameAt()) != MemberIndex::None) state.duplicates = true;
      state.indexedEnd = members.size();
    } catch (const std::bad_alloc&) {
    }
  }

  void Reindex() {
    Large& state = *large;
    state.index.Clear();
    state.duplicates = false;
    state.indexedEnd = state.front;
    IndexTail();
    ShrinkIfSmall();
  }

  iterator EraseAt(size_type pos) {
    if (!large) return members.erase(members.begin() + static_cast<difference_type>(pos));
    Large& state = *large;
    const size_type live = pos - state.front;  // the position among the live members
    const bool exact = !state.duplicates && state.indexedEnd == members.size();
    if (exact) state.index.Remove(static_cast<std::uint32_t>(pos), MemberIndex::HashOf(members[pos].first));
    const auto at = members.begin() + static_cast<difference_type>(pos);
    if (live < size() / 2) {
      // Nearer the front: the members before it move one place back.
      std::move_backward(members.begin() + static_cast<difference_type>(state.front), at, std::next(at));
      members[state.front] = value_type();
      if (exact) Shift(state.front, pos, +1);
      ++state.front;
    } else {
      std::move(std::next(at), members.end(), at);
      members.pop_back();
      if (exact) Shift(pos + 1, members.size() + 1, -1);
    }
    if (!exact) {
      Reindex();
    } else {
      state.indexedEnd = members.size();
      if (state.front >= IndexFrom && state.front >= size()) DropDeadPrefix();
      ShrinkIfSmall();
    }
    return begin() + static_cast<difference_type>(live);
  }

  // The members that were at [first, last) are now `delta` places further.
  void Shift(size_type first, size_type last, int delta) {
    MemberIndex& index = large->index;
    const size_type moved = last - first;
    if (moved * 16 >= index.Slots()) {
      index.ShiftAll(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last), delta);
      return;
    }
    // Few moved: each is found by its name, the one moving into a place
    // after the one leaving it, so no two share a position on the way.
    for (size_type k = 0; k < moved; ++k) {
      const size_type old = delta > 0 ? last - 1 - k : first + k;
      const size_type now = old + static_cast<size_type>(static_cast<difference_type>(delta));
      index.Repoint(MemberIndex::HashOf(members[now].first), static_cast<std::uint32_t>(old),
                    static_cast<std::uint32_t>(now));
    }
  }

  void DropDeadPrefix() {
    if (!large || large->front == 0) return;
    Large& state = *large;
    const size_type dead = state.front;
    members.erase(members.begin(), members.begin() + static_cast<difference_type>(dead));
    state.front = 0;
    state.index.ShiftAll(static_cast<std::uint32_t>(dead), UINT32_MAX, -static_cast<std::int64_t>(dead));
    state.indexedEnd -= std::min(state.indexedEnd, dead);
  }

  void ShrinkIfSmall() {
    if (size() >= IndexUntil) return;
    DropDeadPrefix();
    large.reset();
  }

  Storage members;
  mutable std::unique_ptr<Large> large;
};

}  // namespace quorvel
