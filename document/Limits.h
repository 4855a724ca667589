#pragma once
// How deep a document may nest. Serialising, copying and comparing values
// recurse once per level, so an unbounded depth lets a hostile text or path
// overflow the game's stack. 512 levels is far beyond any real save or
// server reply, and small enough for every recursive operation to stay well
// inside a 1 MiB thread stack, sanitizer builds included.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

inline constexpr std::size_t MaxNestingDepth = 512;

// How many elements one step of a path walk may add to an array. Naming an
// index past the end fills the gap with nulls; without a bound, a path such
// as /list/4000000000 would try to allocate the whole gap and take the game
// down with it.
inline constexpr std::size_t MaxArrayGrowth = 1u << 20;

// Thrown where depth would grow past the limit. It derives from the JSON
// library's exception base, so every member reports it the way it reports
// the library's own errors.
class NestingTooDeep : public nlohmann::ordered_json::exception {
 public:
  NestingTooDeep() : exception(0, "JSON nesting deeper than 512 levels is not supported") {}
};

// Thrown where a walk would grow an array by more than MaxArrayGrowth.
class ArrayGrowthTooLarge : public nlohmann::ordered_json::exception {
 public:
  explicit ArrayGrowthTooLarge(const std::string& token)
      : exception(0, ("array index " + token + " is too far past the end of the array").c_str()) {}
};

// The number of nested arrays and objects in `value` (0 for a scalar).
template <class Json>
std::size_t NestingDepth(const Json& value) {
  if (!value.is_structured()) return 0;
  std::size_t deepest = 0;
  for (const auto& child : value) {
    const std::size_t d = NestingDepth(child);
    if (d > deepest) deepest = d;
  }
  return deepest + 1;
}
