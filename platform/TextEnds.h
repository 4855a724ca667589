#pragma once
// The two ends of a text read as two words, without a loop: for texts whose
// lengths vary from one to the next (names, keys, paths), a loop over their
// bytes costs a mispredicted branch at its end each time, these reads only
// the choice of width.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorvel {

// The first and the last eight bytes of a text of 8 bytes or more; four
// each of one of 4 to 7; the first and middle bytes, and the last, of a
// shorter one; zeros elsewhere. For a text of up to 16 bytes the two words
// hold every byte of it.
struct TextEnds {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
};

inline TextEnds EndsOf(const char* bytes, std::size_t size) {
  TextEnds ends;
  if (size >= 8) {
    std::memcpy(&ends.head, bytes, 8);
    std::memcpy(&ends.tail, bytes + size - 8, 8);
  } else if (size >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, bytes, 4);
    std::memcpy(&tail, bytes + size - 4, 4);
    ends = {head, tail};
  } else if (size > 0) {
    const auto byte = [bytes](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(bytes[i])}; };
    ends = {byte(0) | byte(size / 2) << 8, byte(size - 1)};
  }
  return ends;
}

}  // namespace quorvel
