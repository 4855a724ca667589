#pragma once
// The well-formed sequences of standard UTF-8, by their first byte. The text
// codec (platform/TextCodec.cpp) and the JSON writer
// (document/json/write/JsonWriter.cpp) both check sequences by this one table.
#include <array>
#include <cstdint>

namespace quorvel {

// A sequence's length (0: no multi-byte sequence starts with this byte, ASCII
// included) and the range of its second byte, which rules out overlong
// forms, surrogates and code points above U+10FFFF. Every later byte is a
// continuation byte, 0x80 to 0xBF.
struct Utf8Lead {
  std::uint8_t length;
  std::uint8_t low;
  std::uint8_t high;
};

inline constexpr std::array<Utf8Lead, 256> Utf8Leads = [] {
  std::array<Utf8Lead, 256> leads{};
  for (int b = 0xC2; b <= 0xDF; ++b) leads[b] = {2, 0x80, 0xBF};
  for (int b = 0xE0; b <= 0xEF; ++b) leads[b] = {3, 0x80, 0xBF};
  leads[0xE0] = {3, 0xA0, 0xBF};
  leads[0xED] = {3, 0x80, 0x9F};
  for (int b = 0xF0; b <= 0xF4; ++b) leads[b] = {4, 0x80, 0xBF};
  leads[0xF0] = {4, 0x90, 0xBF};
  leads[0xF4] = {4, 0x80, 0x8F};
  return leads;
}();

}  // namespace quorvel
