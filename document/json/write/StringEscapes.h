#pragma once
// How the JSON library escapes the bytes of a string when it dumps one, for
// the two places that follow it: the measuring of a text (JsonText.cpp) and
// our writer (JsonWriter.cpp).
#include <array>
#include <cstdint>

namespace quorvel {

// The letter of each ASCII byte's escape: 0 for a byte written as it is, a
// letter written after a backslash ('"', '\\', b, t, n, f, r), or 'u' for
// \u00XX with lower-case hex (the other control characters). Every byte
// from 0x80 up (multi-byte UTF-8) is written as it is.
inline constexpr std::array<char, 128> AsciiEscape = [] {
  std::array<char, 128> escape{};
  for (int c = 0; c < 0x20; ++c) escape[c] = 'u';
  escape['\b'] = 'b';
  escape['\t'] = 't';
  escape['\n'] = 'n';
  escape['\f'] = 'f';
  escape['\r'] = 'r';
  escape['"'] = '"';
  escape['\\'] = '\\';
  return escape;
}();

inline constexpr std::uint64_t EveryByte = 0x0101010101010101u;
inline constexpr std::uint64_t HighBits = 0x8080808080808080u;

// The high bit of every byte of `word` that the escaping may change: below
// 0x20, '"' or '\\'. A byte above a flagged one may be flagged as well, but
// the lowest flagged byte always is one of them.
inline std::uint64_t EscapedBytes(std::uint64_t word) {
  const auto zeroByte = [](std::uint64_t x) { return (x - EveryByte) & ~x & HighBits; };
  const std::uint64_t control = (word - EveryByte * 0x20) & ~word & HighBits;
  return control | zeroByte(word ^ (EveryByte * '"')) | zeroByte(word ^ (EveryByte * '\\'));
}

}  // namespace quorvel
