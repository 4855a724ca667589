#pragma once
// The member storage of the document's objects: a vector of (name, value)
// pairs kept in insertion order and searched front to back, so the first
// equal name wins and a new member always goes to the end.
//
// The names are stored non-const. A vector of pairs with a const first
// member cannot move its elements when it grows (the pair's move would have
// to copy the name and may throw), so it copies them, and copying a member
// copies its whole subtree. Here the pair moves without throwing: growing an
// object, or closing the gap left by an erased member, moves the values and
// never copies a subtree. Names cannot be changed through the document's
// interface, which hands them out as const references only.

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorvel {

template <class Key, class T, class IgnoredLess = std::less<Key>, class IgnoredAllocator = std::allocator<Key>>
struct OrderedObject : std::vector<std::pair<Key, T>> {
  using key_type = Key;
  using mapped_type = T;
  using Container = std::vector<std::pair<Key, T>>;
  using value_type = typename Container::value_type;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using key_compare = std::equal_to<>;

  OrderedObject() noexcept = default;
  template <class It>
  OrderedObject(It first, It last) : Container(first, last) {}
  OrderedObject(std::initializer_list<value_type> init) : Container(init) {}

  template <class K>
  iterator find(const K& key) {
    auto it = this->begin();
    while (it != this->end() && !(it->first == key)) ++it;
    return it;
  }

  template <class K>
  const_iterator find(const K& key) const {
    auto it = this->begin();
    while (it != this->end() && !(it->first == key)) ++it;
    return it;
  }

  template <class K>
  size_type count(const K& key) const {
    return find(key) == this->end() ? 0 : 1;
  }

  // Appends a member built from `args` unless one named `key` exists.
  template <class K, class... Args>
  std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
    static_assert(std::is_nothrow_move_constructible<value_type>::value,
                  "members must move, not copy, when an object grows");
    const iterator found = find(key);
    if (found != this->end()) return {found, false};
    Container::emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                            std::forward_as_tuple(std::forward<Args>(args)...));
    return {std::prev(this->end()), true};
  }

  template <class K>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key)).first->second;
  }

  template <class K>
  const T& operator[](const K& key) const {
    return at(key);
  }

  template <class K>
  T& at(const K& key) {
    const iterator found = find(key);
    if (found == this->end()) throw std::out_of_range("key not found");
    return found->second;
  }

  template <class K>
  const T& at(const K& key) const {
    const const_iterator found = find(key);
    if (found == this->end()) throw std::out_of_range("key not found");
    return found->second;
  }

  // Removes the first member named `key`; the rest keep their order.
  template <class K, class = std::enable_if_t<!std::is_convertible<K, const_iterator>::value>>
  size_type erase(const K& key) {
    const iterator found = find(key);
    if (found == this->end()) return 0;
    Container::erase(found);
    return 1;
  }

  iterator erase(iterator pos) { return Container::erase(pos); }
  iterator erase(iterator first, iterator last) { return Container::erase(first, last); }

  std::pair<iterator, bool> insert(value_type&& value) {
    return emplace(std::move(value.first), std::move(value.second));
  }

  std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }

  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }
};

}  // namespace quorvel
