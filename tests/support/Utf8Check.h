#pragma once
// Whether a byte string is well-formed UTF-8 (shortest forms, no
// surrogates, nothing above U+10FFFF).

#include <cstddef>
#include <string>

namespace quorvel::utf8 {

inline bool IsWellFormedUtf8(const std::string& s) {
  // Lead byte range, continuation bytes that follow, allowed range of the first of them.
  struct Lead {
    unsigned char first, last;
    std::size_t extra;
    unsigned char low, high;
  };
  static constexpr Lead Leads[] = {
      {0x00, 0x7F, 0, 0, 0},       {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF},
      {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF},
      {0xF0, 0xF0, 3, 0x90, 0xBF}, {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
  };
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const Lead* lead = nullptr;
    for (const Lead& l : Leads)
      if (b >= l.first && b <= l.last) lead = &l;
    if (lead == nullptr || s.size() - i <= lead->extra) return false;
    for (std::size_t k = 1; k <= lead->extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      const unsigned char low = k == 1 ? lead->low : 0x80;
      const unsigned char high = k == 1 ? lead->high : 0xBF;
      if (c < low || c > high) return false;
    }
    i += lead->extra + 1;
  }
  return true;
}

}  // namespace quorvel::utf8
