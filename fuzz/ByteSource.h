#pragma once
// Hands out the bytes of one fuzz input as small decisions, numbers and
// texts. Once the input is used up every read gives zero or the empty text,
// so a harness always finishes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace quorvel::fuzzing {

class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  bool Empty() const { return next >= size; }

  std::uint8_t Byte() { return next < size ? data[next++] : 0; }

  // A value in [0, count), count > 0.
  unsigned Pick(unsigned count) { return Byte() % count; }

  template <typename T>
  T Raw() {
    unsigned char bytes[sizeof(T)] = {};
    for (unsigned char& b : bytes) b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  // Up to `most` bytes, ended early by a 0 byte (not included).
  std::string Text(std::size_t most) {
    std::string out;
    while (out.size() < most && !Empty()) {
      const std::uint8_t b = Byte();
      if (b == 0) break;
      out.push_back(static_cast<char>(b));
    }
    return out;
  }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next = 0;
};

}  // namespace quorvel::fuzzing
