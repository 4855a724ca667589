#pragma once
// Texts shaped to cost memory: shared by the headless limit tests and the
// same checks in the real VM.
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel::hostile {

inline std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Levels of the pretty-print bomb and the numbers on each level.
inline constexpr std::size_t BombLevels = 512;
inline constexpr std::size_t BombNumbers = 80;

// 512 nested arrays, each but the innermost (empty) one holding 80 zeros
// before the next: 82 KB of text, 2.7 GB written at indent 256.
inline std::string PrettyPrintBomb() {
  const std::string level = "[" + Repeat("0,", BombNumbers);
  return Repeat(level, BombLevels - 1) + "[]" + std::string(BombLevels - 1, ']');
}

// The length of the bomb written at `indent`. Each level's array: "[\n",
// 81 entries each on a line indented one step more, 80 of them "0" and
// ",\n", then "\n", its own indentation and "]". Some 2^54 bytes at the
// largest indent, well inside 64 bits.
inline std::uint64_t PrettyPrintBombSize(std::uint64_t indent) {
  std::uint64_t size = 2;  // the innermost []
  for (std::uint64_t level = 0; level + 1 < BombLevels; ++level) {
    size += 2 + (BombNumbers + 1) * indent * (level + 1) + BombNumbers * 3 + 1 + indent * level + 1;
  }
  return size;
}

}  // namespace quorvel::hostile
