#pragma once
// How deep a document may nest. Serialising, copying and comparing values
// recurse once per level, so an unbounded depth lets a hostile text or path
// overflow the game's stack. 512 levels is far beyond any real save or
// server reply, and small enough for every recursive operation to stay well
// inside a 1 MiB thread stack, sanitizer builds included.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace quorvel {

inline constexpr std::size_t MaxNestingDepth = 512;

// How many array elements one path walk may add, all its steps together.
// Naming an index past the end fills the gap with nulls; without a bound, a
// path such as /list/4000000000, or many steps of a million each, would try
// to allocate the whole gap and take the game down with it. The walk is
// refused before it creates anything: memory that runs out half-way through
// would leave a broken document behind.
inline constexpr std::size_t MaxArrayGrowth = 1u << 20;

// The longest JSON text expression 34 and the object and array member texts
// hand to the host, in bytes. The text is held about three times on its way
// out (the written text, the return buffer, the VM's conversion) and once
// more, at up to two bytes a character, as the VM's string, so 64 MiB stays
// within what a 32-bit phone's VM can hold, while a 10 MB save written with
// an indent of 2 (23 MB; 34 MB at 4) fits with room to spare. Depth times
// indent grows faster than the document: some 40 KB nested 512 deep can
// write 2.7 GB at indent 256.
inline constexpr std::uint64_t MaxTextSize = std::uint64_t{64} << 20;

// Thrown where depth would grow past the limit. It derives from the JSON
// library's exception base, so every member reports it the way it reports
// the library's own errors.
class NestingTooDeep : public nlohmann::ordered_json::exception {
 public:
  NestingTooDeep() : exception(0, "JSON nesting deeper than 512 levels is not supported") {}
};

// Thrown where a walk would add more than MaxArrayGrowth array elements:
// by one index alone, or by this index together with the walk's earlier
// steps.
class ArrayGrowthTooLarge : public nlohmann::ordered_json::exception {
 public:
  enum class Reach { OneStep, WholeWalk };
  ArrayGrowthTooLarge(const std::string& token, Reach reach)
      : exception(0, Text(token, reach).c_str()) {}

 private:
  static std::string Text(const std::string& token, Reach reach) {
    if (reach == Reach::OneStep) return "array index " + token + " is too far past the end of the array";
    return "array index " + token + " would make the path add more than " + std::to_string(MaxArrayGrowth) +
           " array elements";
  }
};

}  // namespace quorvel
