#pragma once
// Texts shaped to cost memory: shared by the headless limit tests and the
// same checks in the real VM.
#include <cstddef>
#include <string>

namespace hostile {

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

}  // namespace hostile
