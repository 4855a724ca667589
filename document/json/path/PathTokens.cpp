#include "document/json/path/PathTokens.h"

#include <algorithm>
#include <limits>

namespace quorvel {

std::string PathTokens::Next() {
  const std::string_view raw = NextRaw();
  std::string token;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '~' && i + 1 < raw.size()) {
      token += raw[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      token += raw[i];
    }
  }
  return token;
}

bool AllDigits(const std::string& token) {
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ArrayToken ReadArrayToken(const std::string& token) {
  if (token == "-") return {ArrayToken::Kind::Append, 0};
  const bool index = !token.empty() && AllDigits(token) && (token[0] != '0' || token.size() == 1);
  if (!index) return {ArrayToken::Kind::Refused, 0};
  // The library reads the index as an unsigned long long and refuses one of
  // size_type's maximum and above: 2^64 - 1 on 64 bits. The same bound is
  // kept on 32 bits, where every index from 2^32 - 1 on is past the growth
  // limit anyway.
  constexpr std::uint64_t refusedFrom = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (const char c : token) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (refusedFrom - digit) / 10) return {ArrayToken::Kind::Refused, 0};
    value = value * 10 + digit;
  }
  if (value >= refusedFrom) return {ArrayToken::Kind::Refused, 0};
  return {ArrayToken::Kind::Index, value};
}

}  // namespace quorvel
