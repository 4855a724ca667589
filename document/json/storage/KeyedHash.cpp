/*
 * Hashes a byte string to 64 bits under a two-word key. The one-argument overload passes on the
 * process key, which is drawn once and then shared by every such call. The other mixes the key
 * into four state words, absorbs the input eight bytes at a time, then a closing word, and folds
 * the state after three more rounds.
 */
#include "document/json/storage/KeyedHash.h"

#include <chrono>
#include <cstring>
#include <random>

namespace quorvel {

namespace {

// From the system's random source; where it cannot be opened, from the clock
// and an address (weaker, but still unknown to a text prepared offline).
HashKey DrawKey() {
  try {
    std::random_device source;
    auto word = [&source] { return (std::uint64_t{source()} << 32) ^ source(); };
    return {word(), word()};
  } catch (...) {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    static const int anchor = 0;
    return {now * 0x9E3779B97F4A7C15ull, reinterpret_cast<std::uintptr_t>(&anchor) ^ (now >> 17)};
  }
}

const HashKey& ProcessKey() {
  // A function-local static is initialised once even when threads race here. The key must not
  // change afterwards, since hash bits stored earlier would stop matching.
  static const HashKey key = DrawKey();
  return key;
}

// `b` must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void Round() {
    v0 += v1;
    v1 = Rotl(v1, 13);
    v1 ^= v0;
    v0 = Rotl(v0, 32);
    v2 += v3;
    v3 = Rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = Rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = Rotl(v1, 17);
    v1 ^= v2;
    v2 = Rotl(v2, 32);
  }

  void Absorb(std::uint64_t m) {
    v3 ^= m;
    Round();
    v0 ^= m;
  }
};

std::uint64_t LoadLittleEndian(const unsigned char* p, std::size_t n) {
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < n; ++i) m |= std::uint64_t{p[i]} << (8 * i);
  return m;
}

}  // namespace

std::uint64_t KeyedHash(std::string_view bytes) { return KeyedHash(bytes, ProcessKey()); }

std::uint64_t KeyedHash(std::string_view bytes, const HashKey& key) {
  SipState s{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull, key.k0 ^ 0x6c7967656e657261ull,
             key.k1 ^ 0x7465646279746573ull};
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole = bytes.size() & ~std::size_t{7};
  for (std::size_t i = 0; i < whole; i += 8) {
    // Copied because `p + i` need not be aligned for a 64-bit read.
    std::uint64_t m;
    std::memcpy(&m, p + i, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    m = __builtin_bswap64(m);
#endif
    s.Absorb(m);
  }
  // Absorbed even when no bytes are left over. The tail is at most 7 bytes, so it never reaches
  // the top byte, which holds the length modulo 256: 13 bytes give one whole word, then 5 tail
  // bytes under a 13.
  s.Absorb((std::uint64_t{bytes.size()} << 56) | LoadLittleEndian(p + whole, bytes.size() - whole));
  s.v2 ^= 0xff;
  s.Round();
  s.Round();
  s.Round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace quorvel
